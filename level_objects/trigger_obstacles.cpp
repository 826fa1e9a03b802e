/*
 * Puts a group of objects to sleep and wakes them on the first contact; listMono carries the
 * switched-off scripts from awake to OnContactPlayer.
 */
#include "level_objects/trigger_obstacles.hpp"

#include "runtime/core/class_info.hpp"

void TriggerObstacles::awake() {
    listMono.clear();
    for (const rt::Ref<rt::GameObject>& target : targets) {
        if (!target) continue;
        for (rt::Component* c : target->components()) {
            // Skipping itself keeps this trigger enabled when its own object is among the targets.
            if (!c->classInfo().script || c == this) continue;
            c->setEnabled(false);
            listMono.emplace_back(c);
        }
        target->setActive(!disableTargetOnStart);
    }
    isWorked = false;
}

void TriggerObstacles::OnContactPlayer() {
    if (isWorked) return;
    for (const rt::Ref<rt::GameObject>& target : targets)
        if (target) target->setActive(true);
    for (const rt::Ref<rt::Component>& c : listMono)
        if (c) c->setEnabled(true);
    isWorked = true;
}

RT_REGISTER_COMPONENT(TriggerObstacles);
