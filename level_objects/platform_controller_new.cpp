/*
 * Drives a platform by waypoints or by a followed object, and carries its passengers. start
 * gathers the points, makes them world positions and schedules Play, which releases isStop. Each
 * lateUpdate works out a displacement, searches for passengers with it, and applies it only if the
 * platform is released and, where moveWhenPlayer asks for it, ridden. Reversals pause the turning
 * done by Look and may play a sound; finishing the path disables the component.
 */
#include "level_objects/platform_controller_new.hpp"

#include <cmath>

#include "level_objects/waypoint_path.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/time/time.hpp"

namespace {
const char* const kTooFewWaypoints = "field 'localWaypoints' needs at least 2 waypoints; the platform stays where it is";
// Turning pauses this long after a reversal, so the platform does not spin through the
// half-turn that the reversed facing adds.
constexpr float kLookPauseAfterReverse = 0.1f;
}  // namespace

void PlatformControllerNEW::start() {
    PassengerCarrier::start();
    allowMoving = autoMove;
    if (Paths) {
        objectLocalWaypoints.clear();
        for (rt::Transform* child : Paths->transform().children())
            if (child->gameObject().activeSelf()) objectLocalWaypoints.emplace_back(&child->gameObject());
    }
    // Two or more point objects replace localWaypoints. Their local positions are used, so for
    // children of Paths it does not matter where Paths itself stands. Empty references are
    // skipped, which is why the count is checked again below.
    if (objectLocalWaypoints.size() >= 2) {
        localWaypoints.clear();
        for (const rt::Ref<rt::GameObject>& point : objectLocalWaypoints)
            if (point) localWaypoints.push_back(point->transform().localPosition());
    } else if (Paths) {
        log().warning("PlatformControllerNEW on '" + gameObject().path() + "': field 'Paths' has fewer than 2 active " +
                      "children; the waypoints of field 'localWaypoints' are used");
    }
    if (localWaypoints.size() < 2 && !followTarget)
        log().warning("PlatformControllerNEW on '" + gameObject().path() + "': " + kTooFewWaypoints);
    const rt::Vec3 origin = transform().position();
    globalWaypoints.clear();
    for (const rt::Vec3& p : localWaypoints) globalWaypoints.push_back(p + origin);
    if (drawLine) showPathLine();
    invoke("Play", delayStart);
}

void PlatformControllerNEW::showPathLine() {
    if (!lineRen) {
        log().warning("PlatformControllerNEW on '" + gameObject().path() +
                      "': field 'drawLine' is set but field 'lineRen' is empty; no path line is shown");
        return;
    }
    if (lineRen->positionCount() > 0) return;
    const rt::Vec3 depth = transform().forward() * offsetLineZ;
    std::vector<rt::Vec3> points;
    for (const rt::Vec3& p : globalWaypoints) points.push_back(p + depth);
    // The points are world positions; read as local ones they would be shifted by the renderer's
    // own transform.
    lineRen->useWorldSpace = true;
    lineRen->setWidth(lineWidth);
    lineRen->setPositions(std::move(points));
}

void PlatformControllerNEW::checkFields(std::vector<std::string>& problems) const {
    // Waypoints from Paths are known only when the level runs.
    if (localWaypoints.size() < 2 && !followTarget && !Paths && objectLocalWaypoints.size() < 2)
        problems.emplace_back(kTooFewWaypoints);
}

void PlatformControllerNEW::Play() {
    if (isManualControl) return;
    isStop = false;
    nextMoveTime = static_cast<float>(time().time()) + waitTime;
}

float PlatformControllerNEW::Ease(float x) const { return waypoint_path::Ease(x, easeAmount); }

void PlatformControllerNEW::lateUpdate() {
    if (!allowMoving) return;
    UpdateRaycastOrigins();
    // The percentage is saved because the displacement must be computed before it is known whether
    // it may be used: isStanding comes from a passenger search that needs the displacement.
    // Putting the old value back keeps progress from running on while the platform is held.
    oldPercent = percentBetweenWaypoints;
    const rt::Vec3 velocity = CalculatePlatformMovement();
    CalculatePassengerMovement(velocity);
    if (!isStop && (!moveWhenPlayer || isStanding)) carry(velocity);
    else percentBetweenWaypoints = oldPercent;
    if (lookAtNextPoint) Look();
}

rt::Vec3 PlatformControllerNEW::CalculatePlatformMovement() {
    const rt::Vec3 here = transform().position();
    // The whole gap is closed in one frame, ignoring speed, easing and waits: from (1, 0) to a
    // target at (4, 2) the displacement is (3, 2).
    if (followTarget) return followTarget->transform().position() - here;
    const float now = static_cast<float>(time().time());
    if (now < nextMoveTime || globalWaypoints.size() < 2) return {};

    const waypoint_path::Step step =
        waypoint_path::advance(globalWaypoints, {fromWaypointIndex, toWaypointIndex, percentBetweenWaypoints}, here,
                               time().deltaTime(), speed, easeAmount);
    if (step.reached) {
        switch (waypoint_path::arrive(globalWaypoints, fromWaypointIndex, cyclic, isLoop)) {
        case waypoint_path::Arrival::Finished:
            // Disabling stops later frames; the step returned below still reaches lateUpdate, so
            // the last stretch to the end point can be carried.
            isFinishedWays = true;
            setEnabled(false);
            break;
        case waypoint_path::Arrival::Reversed:
            if (ASource) {
                ASource->clip = soundEndPoint;
                ASource->volume = 1;
                ASource->play();
            }
            lookTempStop = true;
            isReverseMoving = !isReverseMoving;
            invoke("AllowLookAgain", kLookPauseAfterReverse);
            break;
        case waypoint_path::Arrival::Continue:
            break;
        }
        nextMoveTime = now + waitTime;
    }
    return step.position - here;
}

void PlatformControllerNEW::Look() {
    const auto n = static_cast<int>(globalWaypoints.size());
    if (lookTempStop || fromWaypointIndex >= n || toWaypointIndex >= n) return;
    const rt::Vec3 from = globalWaypoints[static_cast<std::size_t>(fromWaypointIndex)];
    const rt::Vec3 to = globalWaypoints[static_cast<std::size_t>(toWaypointIndex)];
    if (from == to) return;
    const rt::Vec3 direction = (to - from).normalized();
    const float angle = std::atan2(direction.y, direction.x) * rt::kRad2Deg;
    const rt::Vec3 euler = transform().eulerAngles();
    // speedLook is the share of the turn taken per frame: from 0 towards 90, 0.5 gives 45 and 1
    // the full 90. With 1 and no offset, a way back to the left has angle 180, and the reversed
    // half-turn makes it 360, the same facing as on the way right.
    const float z = rt::lerp(euler.z, angle, speedLook);
    transform().setEulerAngles({euler.x, euler.y, z + (isReverseMoving ? 180.0f : 0.0f) + lookAtOffset});
}

RT_REGISTER_COMPONENT(PlatformControllerNEW);
