// A pulley: two platforms hung on one rope. Weight on one side (the player standing there, or
// a crate) lowers it and raises the other until the rising side reaches its limit; with no
// weight both drift back to their start heights. The two TruckleTriggers report the weight.
// The sides it moves are usually anchors that carrying platforms follow (PlatformControllerNEW
// with followTarget), so that riders go up and down with them.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class TruckleController : public rt::Component {
public:
    rt::Ref<rt::GameObject> firstPlatform;   // the left one
    rt::Ref<rt::GameObject> secondPlatform;  // the right one
    // How high each side may rise.
    rt::Ref<rt::GameObject> limitLeftPoint;
    rt::Ref<rt::GameObject> limitRightPoint;
    float speedHasPlayer = 2;
    float speedNoPlayer = 1;
    rt::Vec3 originalLeftPoint;
    rt::Vec3 originalRightPoint;
    bool isPlayerStand = false;
    bool isPlayerStandOnRight = false;
    bool isLimited = false;
    bool isObjectStandingOn = false;

    void start() override;
    void update() override;

    // The state changes a trigger makes when weight arrives on a side or leaves.
    void PlayerStandOn(bool isRight, bool isObjectStand);
    void PlayerLeave();

    static void describe(rt::ComponentClass<TruckleController>& c) {
        c.field("firstPlatform", &TruckleController::firstPlatform)
            .field("secondPlatform", &TruckleController::secondPlatform)
            .field("limitLeftPoint", &TruckleController::limitLeftPoint)
            .field("limitRightPoint", &TruckleController::limitRightPoint)
            .field("speedHasPlayer", &TruckleController::speedHasPlayer)
            .field("speedNoPlayer", &TruckleController::speedNoPlayer)
            .field("originalLeftPoint", &TruckleController::originalLeftPoint)
            .field("originalRightPoint", &TruckleController::originalRightPoint)
            .field("isPlayerStand", &TruckleController::isPlayerStand)
            .field("isPlayerStandOnRight", &TruckleController::isPlayerStandOnRight)
            .field("isLimited", &TruckleController::isLimited)
            .field("isObjectStandingOn", &TruckleController::isObjectStandingOn);
        c.op("PlayerStandOn", &TruckleController::PlayerStandOn).op("PlayerLeave", &TruckleController::PlayerLeave);
    }

private:
    bool ready_ = false;
    // Moves the left platform by dy and the right one by -dy.
    void shift(float dy);
};
