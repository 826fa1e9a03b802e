// The collision controller of every kinematic body (player, enemies, bosses, bouncing bullets,
// falling objects): each frame its owner hands Move a desired displacement; Move shortens it at
// walls, floors and ceilings, walks it up and down slopes, lets it through one-way platforms,
// moves the object and reports what was touched in `collisions`.
#pragma once
#include "movement/raycast_controller.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"

class Controller2D : public RaycastController {
public:
    // What the last Move touched. Owners read it for grounding, wall contact and landings.
    struct CollisionInfo {
        bool above = false, below = false;
        bool left = false, right = false;
        // The last blocking hit of the sideways or vertical pass (kept across moves).
        rt::RaycastHit ClosestHit;
        // Objects of the last downward / upward blocking hit: kept until the next vertical block,
        // so an owner in the air still knows what it last stood on.
        rt::Ref<rt::GameObject> hitBelowObj;
        rt::Ref<rt::GameObject> hitAboveObj;
        // What blocks on each side in this move, else none.
        rt::Ref<rt::GameObject> hitLeft;
        rt::Ref<rt::GameObject> hitRight;
        bool climbingSlope = false;
        bool descendingSlope = false;
        float slopeAngle = 0, slopeAngleOld = 0;  // degrees; 0 when not on a slope
        // The displacement asked for, before any correction.
        rt::Vec3 velocityOld;
        // +1 or -1: the side the sideways rays look to, even while standing still.
        int faceDir = 0;
        bool fallingThroughPlatform = false;

        // Clears the per-move contacts; keeps what must outlive one move (faceDir, the
        // one-way-platform flag, the last vertical hit objects, ClosestHit, velocityOld).
        void Reset();

        static void describe(rt::Fields<CollisionInfo>& f) {
            f.field("above", &CollisionInfo::above)
                .field("below", &CollisionInfo::below)
                .field("left", &CollisionInfo::left)
                .field("right", &CollisionInfo::right)
                .field("hitBelowObj", &CollisionInfo::hitBelowObj)
                .field("hitAboveObj", &CollisionInfo::hitAboveObj)
                .field("hitLeft", &CollisionInfo::hitLeft)
                .field("hitRight", &CollisionInfo::hitRight)
                .field("climbingSlope", &CollisionInfo::climbingSlope)
                .field("descendingSlope", &CollisionInfo::descendingSlope)
                .field("slopeAngle", &CollisionInfo::slopeAngle)
                .field("slopeAngleOld", &CollisionInfo::slopeAngleOld)
                .field("velocityOld", &CollisionInfo::velocityOld)
                .field("faceDir", &CollisionInfo::faceDir)
                .field("fallingThroughPlatform", &CollisionInfo::fallingThroughPlatform);
        }
    };

    // Steepest slope climbed (degrees); steeper ones are walls.
    float maxClimbAngle = 80;
    // Steepest slope the body sticks to while moving down it (degrees).
    float maxDescendAngle = 80;
    // Length of the downward probe of isGrounedAhead.
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    // Input given to the last Move; y of exactly -1 drops the body through one-way platforms.
    rt::Vec2 playerInput;
    // When false Move casts no sideways or vertical rays (dead enemies fall through the level);
    // slopes are still followed downward.
    bool HandlePhysic = true;

    void start() override;

    void Move(rt::Vec3 velocity, bool standingOnPlatform);
    // Resolves and applies one frame's displacement (world units; z passes through untouched).
    // `standingOnPlatform` reports `below` whatever the rays found (a carrying platform).
    void Move(rt::Vec3 velocity, rt::Vec2 input, bool standingOnPlatform);
    // For scripts and tests: Move((x, y, 0), false).
    void MoveBy(float x, float y);
    // Ground within checkGroundAheadLength below the front bottom corner (corners of the last Move).
    bool isGrounedAhead(bool isFacingRight);
    void ResetFallingThroughPlatform();

    static void describe(rt::ComponentClass<Controller2D>& c) {
        c.inherit<RaycastController>();
        c.field("maxClimbAngle", &Controller2D::maxClimbAngle)
            .field("maxDescendAngle", &Controller2D::maxDescendAngle)
            .field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
            .field("collisions", &Controller2D::collisions)
            .field("playerInput", &Controller2D::playerInput)
            .field("HandlePhysic", &Controller2D::HandlePhysic);
        c.op("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
        c.op("MoveBy", &Controller2D::MoveBy);
        c.op("isGrounedAhead", &Controller2D::isGrounedAhead);
    }

private:
    // Gathers once what this move's rays can reach (see RaycastController::beginBatch).
    void beginMoveBatch(rt::Vec3 velocity);
    // Each takes the displacement and corrects it in place.
    void HorizontalCollisions(rt::Vec3& velocity);
    void VerticalCollisions(rt::Vec3& velocity);
    void ClimbSlope(rt::Vec3& velocity, float slopeAngle);
    void DescendSlope(rt::Vec3& velocity);
};
