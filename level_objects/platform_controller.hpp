// The plain moving platform: back and forth (or round a closed loop) along its waypoints with
// easing and a wait at each, carrying its passengers, from the first frame and without end.
#pragma once
#include <string>
#include <vector>

#include "level_objects/passenger_carrier.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class PlatformController : public PassengerCarrier {
public:
    std::vector<rt::Vec3> localWaypoints;
    std::vector<rt::Vec3> globalWaypoints;
    float speed = 0;
    bool cyclic = false;
    float waitTime = 0;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;

    void start() override;
    void update() override;
    void checkFields(std::vector<std::string>& problems) const override;

    float Ease(float x) const;
    rt::Vec3 CalculatePlatformMovement();

    static void describe(rt::ComponentClass<PlatformController>& c) {
        c.inherit<PassengerCarrier>();
        c.field("localWaypoints", &PlatformController::localWaypoints)
            .field("globalWaypoints", &PlatformController::globalWaypoints)
            .field("speed", &PlatformController::speed)
            .field("cyclic", &PlatformController::cyclic)
            .field("waitTime", &PlatformController::waitTime)
            .field("easeAmount", &PlatformController::easeAmount)
            .field("fromWaypointIndex", &PlatformController::fromWaypointIndex)
            .field("percentBetweenWaypoints", &PlatformController::percentBetweenWaypoints)
            .field("nextMoveTime", &PlatformController::nextMoveTime);
    }

private:
    int toWaypointIndex_ = 0;
};
