/*
 * Moves two platforms in opposite directions by equal amounts. PlayerStandOn and PlayerLeave only
 * set flags; update reads them each frame and moves the pair through shift. isLimited parks the
 * motion once an end is reached, and both of those calls clear it so that the next change of
 * weight starts the pulley again.
 */
#include "level_objects/truckle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/time/time.hpp"

void TruckleController::start() {
    for (auto [ref, name] : {std::pair{&firstPlatform, "firstPlatform"}, std::pair{&secondPlatform, "secondPlatform"},
                             std::pair{&limitLeftPoint, "limitLeftPoint"}, std::pair{&limitRightPoint, "limitRightPoint"}})
        if (!*ref)
            log().error("TruckleController on '" + gameObject().path() + "': field '" + name +
                        "' is empty; the pulley does not move");
    // update dereferences these references unchecked, so one empty field keeps the whole pulley
    // still.
    ready_ = firstPlatform && secondPlatform && limitLeftPoint && limitRightPoint;
    if (!ready_) return;
    originalLeftPoint = firstPlatform->transform().position();
    originalRightPoint = secondPlatform->transform().position();
}

void TruckleController::PlayerStandOn(bool isRight, bool isObjectStand) {
    // The first weight holds the pulley: a report from the other side is ignored until PlayerLeave
    // clears the flag.
    if (isPlayerStand) return;
    isObjectStandingOn = isObjectStand;
    isPlayerStand = true;
    isPlayerStandOnRight = isRight;
    isLimited = false;
}

void TruckleController::PlayerLeave() {
    isPlayerStand = false;
    isLimited = false;
    isObjectStandingOn = false;
}

void TruckleController::shift(float dy) {
    firstPlatform->transform().translate({0, dy, 0});
    secondPlatform->transform().translate({0, -dy, 0});
    // Bodies moving later this frame stand on the sides where they now are.
    if (rt::Physics* physics = engine().system<rt::Physics>()) {
        physics->syncTransform(*firstPlatform);
        physics->syncTransform(*secondPlatform);
    }
}

void TruckleController::update() {
    if (!ready_ || isLimited) return;
    const float left = firstPlatform->transform().position().y;
    if (isPlayerStand) {
        const PlayerCharacter* player = PlayerCharacter::current();
        const bool playerGrounded = player && player->isGrounded();
        // A player in mid-jump still counts as standing here, so the platforms pause where they
        // are instead of drifting back. A crate needs no such check.
        if (!playerGrounded && !isObjectStandingOn) return;
        // The rising side stops exactly at its limit: the last step is only what is left.
        const float step = speedHasPlayer * time().deltaTime();
        const float room = isPlayerStandOnRight
                               ? limitLeftPoint->transform().position().y - left
                               : limitRightPoint->transform().position().y - secondPlatform->transform().position().y;
        // With speedHasPlayer 2 and a frame of 0.02 s the step is 0.04; if only 0.03 is left, the
        // side moves 0.03 and stops. A side already above its limit has negative room, which
        // becomes a move of 0.
        const float move = std::min(step, std::max(room, 0.0f));
        if (move > 0) shift(isPlayerStandOnRight ? move : -move);
        // The exact comparison is sound because std::min hands back room itself when room is the
        // smaller value.
        if (move == room || room <= 0) isLimited = true;
        return;
    }
    // Back to the start heights, and exactly there: the last step is only what is left.
    const float gap = left - originalLeftPoint.y;
    // The left height alone decides, since shift keeps the right side's offset equal and opposite.
    if (gap == 0) return;
    const float step = std::min(speedNoPlayer * time().deltaTime(), std::fabs(gap));
    shift(gap > 0 ? -step : step);
    // Parks the pair after the last step, so a rounding remainder in the height cannot start
    // another correction.
    if (step == std::fabs(gap)) isLimited = true;
}

RT_REGISTER_COMPONENT(TruckleController);
