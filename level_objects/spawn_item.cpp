/*
 * Draws each velocity axis on its own and schedules the removal even when there is no body to
 * launch.
 */
#include "level_objects/spawn_item.hpp"

#include "runtime/core/engine.hpp"

void SpawnItem::start() {
    rig = gameObject().getComponent<rt::Body>();
    if (rig) rig->velocity = rt::Vec2(random().range(minForce.x, maxForce.x), random().range(minForce.y, maxForce.y));
    engine().destroy(&gameObject(), timeToLive);
}

RT_REGISTER_COMPONENT(SpawnItem);
