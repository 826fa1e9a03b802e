/*
 * Slides a platform along its waypoints and takes its passengers with it. start fixes the path in
 * world space from the place where the platform stands. Each update then turns elapsed time into
 * one displacement, hands it to the passenger search and only then to carry, which relies on the
 * records that search has just rebuilt.
 */
#include "level_objects/platform_controller.hpp"

#include "level_objects/waypoint_path.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/time/time.hpp"

namespace {
const char* const kTooFewWaypoints = "field 'localWaypoints' needs at least 2 waypoints; the platform stays where it is";
}

void PlatformController::checkFields(std::vector<std::string>& problems) const {
    if (localWaypoints.size() < 2) problems.emplace_back(kTooFewWaypoints);
}

void PlatformController::start() {
    PassengerCarrier::start();
    if (localWaypoints.size() < 2) log().warning("PlatformController on '" + gameObject().path() + "': " + kTooFewWaypoints);
    const rt::Vec3 origin = transform().position();
    globalWaypoints.clear();
    // Offsets count from the starting place: standing at (5, 2, 0), an offset of (3, 0, 0) becomes
    // (8, 2, 0) and stays there as the platform moves.
    for (const rt::Vec3& p : localWaypoints) globalWaypoints.push_back(p + origin);
}

float PlatformController::Ease(float x) const { return waypoint_path::Ease(x, easeAmount); }

void PlatformController::update() {
    UpdateRaycastOrigins();
    const rt::Vec3 velocity = CalculatePlatformMovement();
    CalculatePassengerMovement(velocity);
    carry(velocity);
}

rt::Vec3 PlatformController::CalculatePlatformMovement() {
    const rt::Vec3 here = transform().position();
    const float now = static_cast<float>(time().time());
    if (now < nextMoveTime || globalWaypoints.size() < 2) return {};
    const waypoint_path::Step step =
        waypoint_path::advance(globalWaypoints, {fromWaypointIndex, toWaypointIndex_, percentBetweenWaypoints}, here,
                               time().deltaTime(), speed, easeAmount);
    if (step.reached) {
        waypoint_path::arrive(globalWaypoints, fromWaypointIndex, cyclic, true);
        // Arriving at 10 with waitTime 2 gives zero displacement until 12.
        nextMoveTime = now + waitTime;
    }
    return step.position - here;
}

RT_REGISTER_COMPONENT(PlatformController);
