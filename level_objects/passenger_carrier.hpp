// Base of the objects that move by code and carry what rides on them (the moving platforms, the
// falling block): the search for passengers by three ray passes from the box, and moving them
// through their own collision controllers before or after the carrier moves, so that they
// still collide with walls while carried.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "movement/controller_2d.hpp"
#include "movement/raycast_controller.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class PassengerCarrier : public RaycastController {
public:
    struct PassengerMovement {
        rt::Ref<rt::GameObject> transform;
        // Displacement for this frame.
        rt::Vec3 velocity;
        // The passenger is on top of the carrier.
        bool standingOnPlatform = false;
        // Moved before the carrier itself moves (pushed objects, riders of a rising carrier).
        bool moveBeforePlatform = false;

        static void describe(rt::Fields<PassengerMovement>& f) {
            f.field("transform", &PassengerMovement::transform)
                .field("velocity", &PassengerMovement::velocity)
                .field("standingOnPlatform", &PassengerMovement::standingOnPlatform)
                .field("moveBeforePlatform", &PassengerMovement::moveBeforePlatform);
        }
    };

    // Layers whose objects are carried or pushed.
    rt::LayerMask passengerMask = 0;
    // Rebuilt every frame by CalculatePassengerMovement.
    std::vector<PassengerMovement> passengerMovement;
    // Set when the latest search found anything.
    bool isStanding = false;

    // Fills passengerMovement for this frame's displacement; returns isStanding.
    bool CalculatePassengerMovement(rt::Vec3 velocity);
    // Moves the passengers whose record says they move before (true) or after (false) the carrier.
    void MovePassengers(bool beforeMovePlatform);

    static void describe(rt::ComponentClass<PassengerCarrier>& c) {
        c.inherit<RaycastController>();
        c.field("passengerMask", &PassengerCarrier::passengerMask)
            .field("passengerMovement", &PassengerCarrier::passengerMovement)
            .field("isStanding", &PassengerCarrier::isStanding);
    }

protected:
    // One frame of a carrier: passengers before, the carrier by `velocity`, passengers after.
    // The carrier's colliders are brought up to date in the physics at once, so that the riders
    // moved after it (and everything else moving later this frame) see it where it now is.
    void carry(rt::Vec3 velocity);

private:
    struct Cached {
        rt::Ref<rt::GameObject> object;
        rt::Ref<Controller2D> controller;
    };
    // The passengers' collision controllers by object, looked up once per passenger.
    std::unordered_map<std::int32_t, Cached> passengerDictionary_;
    std::unordered_set<std::int32_t> handled_;
    bool warnedNoController_ = false;

    // The first hit of a ray that is not the carrier itself.
    const rt::RaycastHit* firstHit(rt::Vec2 origin, rt::Vec2 direction, float length);
    void record(const rt::RaycastHit& hit, rt::Vec3 velocity, bool standing, bool before);
};
