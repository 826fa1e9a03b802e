// A player trigger that wakes dormant obstacles: at creation every target's scripts are switched
// off (and the target hidden, unless disableTargetOnStart is false); the player's first touch
// shows the targets and switches their scripts back on.
#pragma once
#include <vector>

#include "level_objects/trigger_event.hpp"
#include "runtime/core/game_object.hpp"

class TriggerObstacles : public TriggerEvent {
public:
    std::vector<rt::Ref<rt::GameObject>> targets;
    bool disableTargetOnStart = true;
    std::vector<rt::Ref<rt::Component>> listMono;
    bool isWorked = false;

    void awake() override;
    void OnContactPlayer() override;

    static void describe(rt::ComponentClass<TriggerObstacles>& c) {
        c.inherit<TriggerEvent>();
        c.field("targets", &TriggerObstacles::targets)
            .field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart)
            .field("listMono", &TriggerObstacles::listMono)
            .field("isWorked", &TriggerObstacles::isWorked);
    }
};
