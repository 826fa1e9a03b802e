/*
 * Takes a block through waiting, shaking, falling, breaking and coming back. Until isWorked is
 * set, update looks for the player and calls Work, whose routine sets isMoving once the shake is
 * over. From then on update moves the block with its passengers and probes for ground. RespawnPos
 * puts position, path and flags back so that the cycle can run again.
 */
#include "level_objects/stand_falling_spiked_object.hpp"

#include <algorithm>
#include <cmath>

#include "level_objects/waypoint_path.hpp"
#include "contracts/player_character.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/transform.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/time/time.hpp"
#include "services/sound_manager.hpp"

namespace {
// How far the block falls at most.
constexpr float kFallDepth = 100;
// The ground probe: a circle this big, this far below the block's position.
constexpr float kGroundProbeRadius = 0.2f;
constexpr float kGroundProbeDepth = 1;
}  // namespace

void StandFallingSpikedObject::start() {
    PassengerCarrier::start();
    anim_ = gameObject().getComponent<rt::Animator>();
    oriPos = transform().position();
    globalWaypoints = {oriPos, oriPos + rt::Vec3{0, -kFallDepth, 0}};
}

void StandFallingSpikedObject::update() {
    const PlayerCharacter* player = PlayerCharacter::current();
    if (!isWorked && player && player->controller) {
        const Controller2D::CollisionInfo& col = player->controller->collisions;
        const rt::Collider* ground = col.ClosestHit.collider.get();
        // Standing needs the player's closest hit to be this very object, not just some ground
        // below.
        const bool standing = col.below && ground && &ground->gameObject() == &gameObject();
        const rt::Vec3 me = transform().position();
        const rt::Vec3 them = player->transform().position();
        const bool underneath = std::fabs(me.x - them.x) <= detectPlayerDistanceX &&
                                std::fabs(me.y - them.y) <= detectPlayerDistanceY && me.y > them.y;
        if (standing || underneath) Work();
    }
    // Detection above runs even while isStop is set; only the movement below is held.
    if (!isWorked || isStop || !isMoving) return;

    UpdateRaycastOrigins();
    const rt::Vec3 velocity = CalculatePlatformMovement();
    // The passengers are worked out from the same displacement that carry then receives, so both
    // calls must get one value from one frame.
    CalculatePassengerMovement(velocity);
    carry(velocity);
    breakOnGround();
}

void StandFallingSpikedObject::Work() {
    if (isWorked) return;
    startRoutine(WorkCo(), "WorkCo");
    // The delay runs from the trigger and so includes the shake: with fallingDelay 1 and
    // delayRespawn 3, about 2 seconds remain for the fall.
    if (respawnType == RespawnType::AfterTime) invoke("RespawnPos", delayRespawn);
}

rt::Routine StandFallingSpikedObject::WorkCo() {
    isWorked = true;
    while (isStop) co_await rt::nextFrame();
    if (anim_) anim_->setTrigger("shake");
    // Counted down by hand so that time spent under isStop does not use up the delay: stopped for
    // 2 seconds halfway through a delay of 1, the block still has 0.5 seconds left to shake.
    for (float left = fallingDelay; left > 0;) {
        co_await rt::nextFrame();
        if (!isStop) left -= time().deltaTime();
    }
    isMoving = true;
    SoundManager::PlaySfx(soundFalling);
}

float StandFallingSpikedObject::Ease(float x) const { return waypoint_path::Ease(x, easeAmount); }

// Returns this frame's displacement instead of setting the transform, so that update can work out
// the passengers before carrying them. The result is zero while the block rests at a waypoint.
rt::Vec3 StandFallingSpikedObject::CalculatePlatformMovement() {
    const rt::Vec3 here = transform().position();
    const float now = static_cast<float>(time().time());
    if (now < nextMoveTime) return {};
    const waypoint_path::Step step =
        waypoint_path::advance(globalWaypoints, {fromWaypointIndex, toWaypointIndex_, percentBetweenWaypoints}, here,
                               time().deltaTime(), speed, easeAmount);
    if (step.reached) {
        // The far end of a fall is turned back (a block set to loop rises again) or ends it.
        if (!cyclic && fromWaypointIndex >= static_cast<int>(globalWaypoints.size()) - 1) {
            fromWaypointIndex = 0;
            // Reversed, the list starts at the bottom, so index 0 with isLoop set means a leg from
            // there back up to oriPos.
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
            if (!isLoop) setEnabled(false);
        }
        nextMoveTime = now + waitTime;
    }
    return step.position - here;
}

bool StandFallingSpikedObject::breakOnGround() {
    rt::Physics* physics = engine().system<rt::Physics>();
    if (!physics) return false;
    const rt::Vec3 p = transform().position();
    // With a radius of 0.2 the circle covers heights from 0.8 to 1.2 below the block's position.
    const rt::Vec2 centre{p.x, p.y - kGroundProbeDepth};
    const rt::Settings& settings = engine().assets().settings();
    std::vector<rt::Collider*> found;
    for (const char* layerName : {"Ground", "Platform"}) {
        const std::optional<int> layer = settings.layer(layerName);
        if (!layer) continue;
        // The mask is a single bit: layer 8, for example, gives 256. Platform is searched only
        // when Ground gives no hits.
        found = physics->overlapCircleAll(centre, kGroundProbeRadius, rt::LayerMask{1} << *layer);
        if (!found.empty()) break;
    }
    for (rt::Collider* c : found) {
        // The block itself and others of its kind do not count as ground, so one falling block
        // does not break on another.
        if (&c->gameObject() == &gameObject() || c->gameObject().getComponent<StandFallingSpikedObject>()) continue;
        if (destroyFX) engine().instantiate(*destroyFX, p);
        SoundManager::PlaySfx(soundDestroy);
        stopAllRoutines();
        // Deactivated rather than destroyed, so that RespawnPos can bring the same object back.
        gameObject().setActive(false);
        return true;
    }
    return false;
}

void StandFallingSpikedObject::RespawnPos() {
    // A shake still under way must end here, or its routine would set isMoving after the reset.
    stopAllRoutines();
    transform().setPosition(oriPos);
    percentBetweenWaypoints = 0;
    fromWaypointIndex = 0;
    // Built anew because a finished fall can leave the list reversed, with the bottom first.
    globalWaypoints = {oriPos, oriPos + rt::Vec3{0, -kFallDepth, 0}};
    isWorked = false;
    isMoving = false;
    // Drops any rest left over from the last waypoint, which would otherwise hold up the next
    // fall.
    nextMoveTime = 0;
    // A block whose fall ran out (it switched itself off) works again too.
    setEnabled(true);
    gameObject().setActive(true);
    if (anim_) anim_->setTrigger("reset");
}

RT_REGISTER_COMPONENT(StandFallingSpikedObject);
