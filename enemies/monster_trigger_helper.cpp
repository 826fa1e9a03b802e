/*
 * A delayed hide and the player's entry share the isWorked flag: once the player has entered, a
 * hide still pending does nothing. The entry shows the monsters first, then frees the bodies
 * through a coroutine.
 */
#include "enemies/monster_trigger_helper.hpp"

#include "player/player.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"

void MonsterTriggerHelper::start() {
    for (const rt::Ref<rt::Body>& b : rigidbodyObjs)
        if (b) b->setKinematic(true);
    invoke("HideMonsters", kHideDelay);
}

void MonsterTriggerHelper::HideMonsters() {
    // The player may already have set them free.
    if (isWorked) return;
    for (const rt::Ref<rt::GameObject>& m : Monsters)
        if (m) m->setActive(false);
}

void MonsterTriggerHelper::onTriggerEnter(rt::Collider& other) {
    if (isWorked || !other.gameObject().getComponent<Player>()) return;
    isWorked = true;
    for (const rt::Ref<rt::GameObject>& m : Monsters)
        if (m) m->setActive(true);
    startRoutine(ReleaseCo(), "ReleaseCo");
}

rt::Routine MonsterTriggerHelper::ReleaseCo() {
    for (const rt::Ref<rt::Body>& b : rigidbodyObjs) {
        if (!b) continue;
        b->setKinematic(false);
        // The wait follows each release, so with a delay of 0.1 the third body drops about 0.2
        // seconds after the first. Empty entries cost no wait.
        co_await rt::waitSeconds(delayActiveRigidbody);
    }
}

RT_REGISTER_COMPONENT(MonsterTriggerHelper);
