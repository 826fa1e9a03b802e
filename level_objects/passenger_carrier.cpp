/*
 * Moves a platform together with the bodies it pushes or bears. CalculatePassengerMovement casts
 * rays from the box and fills passengerMovement, with at most one entry per object; carry then
 * applies the list in two halves around the platform's own step. CalculatePassengerMovement has to
 * run first with the same velocity, because carry works from whatever list the last search left.
 */
#include "level_objects/passenger_carrier.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/physics.hpp"

namespace {
// Riders are looked for this far above the top: twice the skin, so that a rider resting on
// the carrier (its bottom at the box top, the ray starting a skin below) is found.
constexpr float kRiderProbe = 2 * RaycastController::skinWidth;
}  // namespace

// Returns the first hit that ignored does not reject, or null; the callers read it before their
// next cast.
const rt::RaycastHit* PassengerCarrier::firstHit(rt::Vec2 origin, rt::Vec2 direction, float length) {
    for (const rt::RaycastHit& hit : castAll(origin, direction, length, passengerMask))
        if (!ignored(hit)) return &hit;
    return nullptr;
}

void PassengerCarrier::record(const rt::RaycastHit& hit, rt::Vec3 velocity, bool standing, bool before) {
    rt::GameObject* obj = hit.gameObject();
    // Several rays can hit one body, so the first record wins; without this it would be moved once
    // per ray. The order of the three searches below therefore decides which push a body gets.
    if (!obj || !handled_.insert(obj->instanceId()).second) return;
    passengerMovement.push_back({obj, velocity, standing, before});
    isStanding = true;
}

bool PassengerCarrier::CalculatePassengerMovement(rt::Vec3 velocity) {
    handled_.clear();
    passengerMovement.clear();
    isStanding = false;
    // A carrier at rest carries nothing this frame (riders stand on it by themselves).
    if (passengerMask == 0 || velocity == rt::Vec3{} || !canCast()) return false;

    const float dirX = rt::sign(velocity.x);
    const float dirY = rt::sign(velocity.y);
    const RaycastOrigins& o = raycastOrigins;
    // One look around the box for every ray of this search.
    const float reach = std::fabs(velocity.x) + std::fabs(velocity.y) + 2 * kRiderProbe;
    // endBatch must follow on the same path, so the early returns stand above this call. The
    // margin covers the longest ray: one velocity axis plus a skin, or the rider probe of two
    // skins.
    beginBatch({o.bottomLeft.x - reach, o.bottomLeft.y - reach}, {o.topRight.x + reach, o.topRight.y + reach},
               passengerMask);

    if (velocity.y != 0) {
        const float rayLength = std::fabs(velocity.y) + skinWidth;
        for (int i = 0; i < verticalRayCount; ++i) {
            rt::Vec2 origin = dirY == -1 ? o.bottomLeft : o.topLeft;
            origin.x += verticalRaySpacing * static_cast<float>(i);
            const rt::RaycastHit* hit = firstHit(origin, {0, dirY}, rayLength);
            if (!hit || hit->distance == 0) continue;
            const float pushX = dirY == 1 ? velocity.x : 0;
            // The body moves by what is left once the gap closes: with velocity.y = 0.5 and a hit
            // at skinWidth + 0.2, pushY is 0.5 - 0.2 = 0.3.
            const float pushY = velocity.y - (hit->distance - skinWidth) * dirY;
            record(*hit, {pushX, pushY, 0}, dirY == 1, true);
        }
    }

    if (velocity.x != 0) {
        const float rayLength = std::fabs(velocity.x) + skinWidth;
        for (int i = 0; i < horizontalRayCount; ++i) {
            rt::Vec2 origin = dirX == -1 ? o.bottomLeft : o.bottomRight;
            origin.y += horizontalRaySpacing * static_cast<float>(i);
            const rt::RaycastHit* hit = firstHit(origin, {dirX, 0}, rayLength);
            if (!hit || hit->distance == 0) continue;
            // The sign works leftward too: velocity.x = -0.5 and a gap of 0.1 give -0.5 + 0.1 =
            // -0.4.
            const float pushX = velocity.x - (hit->distance - skinWidth) * dirX;
            record(*hit, {pushX, -skinWidth, 0}, false, true);
        }
    }

    // Riders of a platform going down or sideways move after it, with its full velocity. A rising
    // platform needs no such search, as its riders are met by the upward rays of the first one.
    if (dirY == -1 || (velocity.y == 0 && velocity.x != 0)) {
        for (int i = 0; i < verticalRayCount; ++i) {
            rt::Vec2 origin = o.topLeft;
            origin.x += verticalRaySpacing * static_cast<float>(i);
            const rt::RaycastHit* hit = firstHit(origin, {0, 1}, kRiderProbe);
            if (!hit || hit->distance == 0) continue;
            record(*hit, {velocity.x, velocity.y, 0}, true, false);
        }
    }
    endBatch();
    return isStanding;
}

void PassengerCarrier::MovePassengers(bool beforeMovePlatform) {
    for (const PassengerMovement& p : passengerMovement) {
        rt::GameObject* obj = p.transform.get();
        if (!obj) continue;
        auto it = passengerDictionary_.find(obj->instanceId());
        // An id whose cached object no longer matches gets a fresh lookup, so a stale controller
        // is not moved.
        if (it == passengerDictionary_.end() || it->second.object.get() != obj)
            it = passengerDictionary_.insert_or_assign(obj->instanceId(), Cached{obj, obj->getComponent<Controller2D>()})
                     .first;
        if (p.moveBeforePlatform != beforeMovePlatform) continue;
        Controller2D* controller = it->second.controller.get();
        if (!controller) {
            // The layers of passengerMask are meant for bodies with a collision controller.
            if (!warnedNoController_) {
                warnedNoController_ = true;
                log().warning(typeName() + " on '" + gameObject().path() + "': passenger '" + obj->path() +
                              "' has no Controller2D, so it is not carried (field 'passengerMask')");
            }
            continue;
        }
        controller->Move(p.velocity, p.standingOnPlatform);
    }
}

void PassengerCarrier::carry(rt::Vec3 velocity) {
    // A carrier waiting at a waypoint writes nothing, so the physics has nothing to sync.
    if (velocity == rt::Vec3{}) return;
    MovePassengers(true);
    transform().translate(velocity);
    // The physics must know the platform's new position before the second half, whose riders move
    // next to it.
    if (rt::Physics* physics = engine().system<rt::Physics>()) physics->syncTransform(gameObject());
    MovePassengers(false);
}

RT_REGISTER_COMPONENT(PassengerCarrier);
