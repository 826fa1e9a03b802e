// A falling block (often spiked): the player standing on it or passing beneath it makes it
// shake for `fallingDelay` seconds and then fall, carrying what rides on it, until it breaks on
// the ground. It comes back `delayRespawn` seconds after it was set off (AfterTime) or when the
// player respawns (PlayerDead).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "level_objects/passenger_carrier.hpp"
#include "contracts/ilistener.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

// isWorked and isMoving together give the phase: neither set means waiting for the player,
// isWorked alone means set off but not yet falling, and both mean falling. isStop pauses the last
// two without changing the phase.
class StandFallingSpikedObject : public PassengerCarrier, public IListener {
public:
    enum class RespawnType : std::int32_t { PlayerDead = 0, AfterTime = 1 };

    RespawnType respawnType = RespawnType::PlayerDead;
    // Seconds from being set off to coming back; read only under AfterTime.
    float delayRespawn = 1;
    // Overwritten by start and RespawnPos with oriPos and a point 100 below it, so a path set in
    // the data does not last.
    std::vector<rt::Vec3> globalWaypoints;
    float speed = 1;
    // When set, the turn at the far end is skipped, and with it the switch-off that isLoop
    // controls.
    bool cyclic = false;
    // Matters when cyclic is off: set, the block travels back after reaching the far end; clear,
    // the component disables itself there.
    bool isLoop = false;
    // Seconds of rest after a waypoint is reached.
    float waitTime = 0;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    // Game time before which the block does not move; 0 means no rest is pending.
    float nextMoveTime = 0;
    rt::Ref<rt::GameObject> destroyFX;
    bool isMoving = false;
    // Zero or less gives no shake time.
    float fallingDelay = 1;
    // Both distances are inclusive and measured between positions: with the defaults, a player 2
    // to the side and 4 below sets the block off, while one 6 below does not.
    float detectPlayerDistanceX = 3;
    float detectPlayerDistanceY = 5;
    std::shared_ptr<rt::AudioClip> soundFalling, soundDestroy;
    // Read from the transform at start; it is both the top of the fall and the place the block
    // returns to.
    rt::Vec3 oriPos;
    bool isWorked = false;
    // Does not block detection: a player can still set the block off, and the routine then waits
    // for this to clear before it shakes.
    bool isStop = false;

    void start() override;
    void update() override;

    // Does nothing once the block has been set off, until RespawnPos clears isWorked.
    void Work();
    void RespawnPos();
    float Ease(float x) const;
    rt::Vec3 CalculatePlatformMovement();
    // Runs whatever respawnType is; that setting only decides whether Work schedules a timed
    // return as well.
    void IOnRespawn() override { RespawnPos(); }
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

    static void describe(rt::ComponentClass<StandFallingSpikedObject>& c) {
        c.inherit<PassengerCarrier>();
        c.field("respawnType", &StandFallingSpikedObject::respawnType)
            .field("delayRespawn", &StandFallingSpikedObject::delayRespawn)
            .field("globalWaypoints", &StandFallingSpikedObject::globalWaypoints)
            .field("speed", &StandFallingSpikedObject::speed)
            .field("cyclic", &StandFallingSpikedObject::cyclic)
            .field("isLoop", &StandFallingSpikedObject::isLoop)
            .field("waitTime", &StandFallingSpikedObject::waitTime)
            .field("easeAmount", &StandFallingSpikedObject::easeAmount)
            .field("fromWaypointIndex", &StandFallingSpikedObject::fromWaypointIndex)
            .field("percentBetweenWaypoints", &StandFallingSpikedObject::percentBetweenWaypoints)
            .field("nextMoveTime", &StandFallingSpikedObject::nextMoveTime)
            .field("destroyFX", &StandFallingSpikedObject::destroyFX)
            .field("isMoving", &StandFallingSpikedObject::isMoving)
            .field("fallingDelay", &StandFallingSpikedObject::fallingDelay)
            .field("detectPlayerDistanceX", &StandFallingSpikedObject::detectPlayerDistanceX)
            .field("detectPlayerDistanceY", &StandFallingSpikedObject::detectPlayerDistanceY)
            .field("soundFalling", &StandFallingSpikedObject::soundFalling)
            .field("soundDestroy", &StandFallingSpikedObject::soundDestroy)
            .field("oriPos", &StandFallingSpikedObject::oriPos)
            .field("isWorked", &StandFallingSpikedObject::isWorked)
            .field("isStop", &StandFallingSpikedObject::isStop);
        c.op("Work", &StandFallingSpikedObject::Work)
            .op("RespawnPos", &StandFallingSpikedObject::RespawnPos)
            .op("IOnRespawn", &StandFallingSpikedObject::IOnRespawn)
            .op("IOnStopMovingOn", &StandFallingSpikedObject::IOnStopMovingOn)
            .op("IOnStopMovingOff", &StandFallingSpikedObject::IOnStopMovingOff);
    }

private:
    // Goes into the path step along with fromWaypointIndex and percentBetweenWaypoints, but is not
    // among the described fields.
    int toWaypointIndex_ = 0;
    rt::Ref<rt::Animator> anim_;
    rt::Routine WorkCo();
    // Breaks on the ground below, if there is any; true when it broke.
    bool breakOnGround();
};

// The names follow the order of the enumerators, so a new one needs its name at the matching
// place.
RT_ENUM_NAMES(StandFallingSpikedObject::RespawnType, "PlayerDead", "AfterTime");
