/*
 * Builds the whole row of spears at start, polls for the player, and on the first hit hands the
 * row to a routine that launches the spears in order. The stages share spearList, filled before
 * polling begins, and triggered_, which keeps the routine from being started twice.
 */
#include "level_objects/spear_trap.hpp"

#include "level_objects/simple_pathed_moving.hpp"
#include "contracts/level_controller.hpp"
#include "runtime/log/log.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"

void SpearTrap::checkFields(std::vector<std::string>& problems) const {
    if (!spearObj) problems.push_back("spearObj: no spear template");
}

void SpearTrap::start() {
    spearList.clear();
    if (!spearObj) {
        log().error("SpearTrap on \"" + gameObject().name() + "\": spearObj is not set");
        return;
    }
    const rt::Vec3 here = transform().position();
    const float side = arrangeToRight ? 1.0f : -1.0f;
    for (int i = 0; i < numberOfSpear; ++i) {
        // With the default spacing of 0.3 and arrangeToRight off, the spear at index 2 stands 0.6
        // to the left, plus offset.x, which is not mirrored.
        rt::Vec3 at{here.x + side * widthOfSpear * static_cast<float>(i) + offset.x, here.y + offset.y, here.z};
        if (i == 0) at.y += kFirstSpearRaise;
        spearList.emplace_back(engine().instantiate(*spearObj, at, spearObj->transform().rotation(), &transform()));
    }
    invokeRepeating("CheckPlayer", 0, kCheckPeriod);
}

void SpearTrap::CheckPlayer() {
    if (triggered_) return;
    auto* physics = engine().system<rt::Physics>();
    // Without a level controller the mask is 0 and the check is left for the next period.
    const rt::LayerMask playerLayer = LevelController::current() ? LevelController::current()->playerLayer : 0;
    if (!physics || playerLayer == 0) return;
    const rt::Vec3 c = transform().position() + checkOffset;
    if (!physics->boxCast({c.x, c.y}, checkSize, 0, {1, 0}, 0, playerLayer)) return;
    triggered_ = true;
    cancelInvoke("CheckPlayer");
    startRoutine(WorkCo(), "WorkCo");
}

rt::Routine SpearTrap::WorkCo() {
    for (std::size_t i = 0; i < spearList.size(); ++i) {
        SoundManager::PlaySfx(sound);
        // A spear that is gone by its turn is skipped, but its sound and pause still take place.
        if (rt::GameObject* spear = spearList[i].get()) {
            auto* mover = spear->addComponent<SimplePathedMoving>();
            mover->delayOnStart = 0;
            mover->loop = false;
            mover->speed = speed;
            mover->localWaypoints = localWaypoints;
        }
        // With the defaults the launches come at about 0, 0.5, 0.6, 0.7 and 0.8 seconds.
        co_await rt::waitSeconds(i == 0 ? delayWarning : delayPerSpear);
    }
}

RT_REGISTER_COMPONENT(SpearTrap);
