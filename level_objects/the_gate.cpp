/*
 * Takes a gate from waiting to open in one routine, CheckPlayerCo, started whenever the component
 * is enabled. The routine polls with playerFound, lets OpenGate settle the lock and spend the key,
 * then slides the door toward a height measured from oriGatePos, which awake has to record first.
 */
#include "level_objects/the_gate.hpp"

#include "contracts/level_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"

void TheGate::awake() {
    // Recorded once, so a routine restarted midway keeps its target: a door already up 1 of 3
    // units has 2 left to go, not 3.
    if (gate) oriGatePos = gate->transform().position();
}

namespace {
constexpr const char* kNoDoor = "field 'gate' is empty: the gate has no door to open";
}

void TheGate::checkFields(std::vector<std::string>& problems) const {
    if (!gate) problems.emplace_back(kNoDoor);
}

void TheGate::start() {
    if (!gate) log().warning("TheGate on '" + gameObject().path() + "': " + kNoDoor);
    if (statusDoorSr) statusDoorSr->sprite = isLocked ? lockedSprite : openImage;
    // Hides the prompt whatever state the scene left it in.
    showPrompt(false);
}

void TheGate::onEnable() {
    // Ends any earlier run so that two routines do not poll or move the door together.
    stopAllRoutines();
    startRoutine(CheckPlayerCo(), "CheckPlayerCo");
}

void TheGate::showPrompt(bool on) const {
    if (buttonTrigger) buttonTrigger->setActive(on);
}

bool TheGate::playerFound() const {
    rt::Physics* physics = engine().system<rt::Physics>();
    LevelController* gm = LevelController::current();
    // Without a level controller there is no player layer to search, so the gate finds nobody.
    if (!physics || !gm) return false;
    const rt::Vec3 p = transform().position();
    return physics->overlapCircle({p.x, p.y}, checkingRadius, gm->playerLayer) != nullptr;
}

void TheGate::say(const FloatingTextParameter& message) const {
    // Through the level controller's floating text, which copies the scene's own template.
    if (LevelController* gm = LevelController::current()) {
        const rt::Vec3 p = transform().position();
        gm->ShowFloatingText(message.message,
                             rt::Vec3{p.x + message.localTextOffset.x, p.y + message.localTextOffset.y, p.z},
                             message.textColor);
    }
}

bool TheGate::OpenGate() {
    // An unlocked gate opens without using a key and without the unlock sound or message.
    if (!isLocked) return true;
    LevelController* gm = LevelController::current();
    if (gm && gm->isHasKey()) {
        // The key badge shows the key going.
        gm->setIsHasKey(false);
        // Kept after the key is spent, so a later call returns at the first test instead of asking
        // for another key.
        isLocked = false;
        if (statusDoorSr) statusDoorSr->sprite = openImage;
        SoundManager::PlaySfx(soundUnlock);
        say(unlockMessage);
        return true;
    }
    SoundManager::PlaySfx(soundLocked);
    say(lockMessage);
    return false;
}

rt::Routine TheGate::CheckPlayerCo() {
    co_await rt::waitSeconds(kCheckPeriod);
    for (;;) {
        if (playerFound()) {
            showPrompt(true);
            // Leaves the polling loop, so the player need not stay near for the door to open.
            if (OpenGate()) break;
            // Locked: said once; wait for the player to leave before saying it again.
            while (playerFound()) co_await rt::waitSeconds(kCheckPeriod);
            showPrompt(false);
        }
        co_await rt::waitSeconds(kCheckPeriod);
    }
    showPrompt(false);
    co_await rt::waitSeconds(kOpenDelay);
    SoundManager::PlaySfx(soundOpen);
    if (gate) {
        const rt::Vec3 to = oriGatePos + rt::Vec3{0, moveY, 0};
        // Tested again each frame, because the door may be destroyed during the slide.
        while (gate) {
            const rt::Vec3 at = gate->transform().position();
            const rt::Vec3 d = to - at;
            const float left = d.length();
            if (left < 0.01f) break;
            const float step = speed * time().deltaTime();
            // At speed 2 and a frame of 0.02 seconds the door moves 0.04. A step at least as long
            // as the distance left lands exactly on the target instead of passing it.
            gate->transform().setPosition(step >= left ? to : at + d * (step / left));
            co_await rt::nextFrame();
        }
    }
    showPrompt(false);
}

RT_REGISTER_COMPONENT(TheGate);
