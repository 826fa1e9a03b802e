// Everything that can be hurt (the player, enemies, bosses, breakable and pushable objects)
// takes damage through this one entry: the amount, a 2D push, who caused it and where it hit.
#pragma once
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"

class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;

    // A hit that must kill whatever it reaches passes 2147483647.
    virtual void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) = 0;
};
