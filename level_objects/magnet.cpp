/*
 * Runs a timed pull on coins. ActiveMagnet starts workCo, which holds isWorking true for the given
 * time; while it is true, update keeps the trigger on the player and onTriggerStay adds Star
 * components to the coins inside.
 */
#include "level_objects/magnet.hpp"

#include "level_objects/star.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"

rt::Ref<Magnet> Magnet::Instance;

void Magnet::awake() {
    Instance = this;
    if (icon) icon->setActive(false);
}

void Magnet::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Magnet::ActiveMagnet(float timeUse) {
    // An earlier countdown must stop first, or it would end the new one: 10 s taken at second 0
    // and again at second 6 last until 16, not 10.
    stopAllRoutines();
    startRoutine(workCo(timeUse), "workCo");
}

rt::Routine Magnet::workCo(float timeUse) {
    if (icon) icon->setActive(true);
    isWorking = true;
    // Places the trigger at once instead of waiting for the next update.
    keepOnPlayer();
    co_await rt::waitSeconds(timeUse);
    isWorking = false;
    if (icon) icon->setActive(false);
}

void Magnet::update() {
    if (isWorking) keepOnPlayer();
}

void Magnet::keepOnPlayer() {
    const PlayerCharacter* player = PlayerCharacter::current();
    if (!player) return;
    rt::Vec3 at = player->centerPoint ? player->centerPoint->transform().position() : player->transform().position();
    at.z = transform().position().z;
    transform().setPosition(at);
}

void Magnet::onTriggerStay(rt::Collider& other) {
    if (!isWorking || other.gameObject().tag() != "Coin") return;
    // One more pull for every step the coin spends inside.
    other.gameObject().addComponent<Star>();
}

RT_REGISTER_COMPONENT(Magnet);
