// Called every frame on the components of the object that the player or a falling crate
// stands on, so that platforms and switches can react to weight.
#pragma once
#include "runtime/core/game_object.hpp"

class IStandOnEvent {
public:
    virtual ~IStandOnEvent() = default;

    virtual void StandOnEvent(rt::GameObject* instigator) = 0;
};

// Tells the first component of `ground` that reacts to weight that `instigator` stands on it;
// false when none does.
bool StandOn(rt::GameObject& ground, rt::GameObject* instigator);
