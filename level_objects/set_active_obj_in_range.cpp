#include "level_objects/set_active_obj_in_range.hpp"

#include "level_play/game_manager.hpp"
#include "player/player.hpp"
#include "runtime/core/game_object.hpp"

void SetActiveObjInRange::start() {
    if (!listObjects.empty()) return;
    // The direct children: an object's own children follow it through the hierarchy, and one of
    // them kept hidden by the level stays hidden.
    rt::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) listObjects.emplace_back(&t.child(i)->gameObject());
}

void SetActiveObjInRange::IPlay() { startChecking(); }

void SetActiveObjInRange::IGameOver() { cancelInvoke("CheckDistance"); }

// The player is back at a checkpoint: the objects around it come back to life.
void SetActiveObjInRange::IOnRespawn() { startChecking(); }

void SetActiveObjInRange::startChecking() {
    if (!isInvoking("CheckDistance")) invokeRepeating("CheckDistance", 0, kPeriod);
}

void SetActiveObjInRange::CheckDistance() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->State != GameManager::GameState::Playing || !gm->Player) return;
    const rt::Vec3 p = gm->Player->transform().position();
    const float reach2 = distanceActiveContainer * distanceActiveContainer;
    for (const rt::Ref<rt::GameObject>& ref : listObjects) {
        rt::GameObject* o = ref.get();
        if (!o) continue;
        const rt::Vec3 q = o->transform().position();
        const float dx = q.x - p.x, dy = q.y - p.y;
        const bool near = dx * dx + dy * dy < reach2;
        if (o->activeSelf() != near) o->setActive(near);
    }
}

RT_REGISTER_COMPONENT(SetActiveObjInRange);
