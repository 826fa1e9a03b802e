// An object that follows waypoints with the eased motion of the moving platforms, carrying
// nothing: it waits for Play under manual control and for its start delay, fixes its path in
// world space when it sets off, and pauses at each waypoint. A path that neither loops nor
// closes ends at its last point for good (the mover removes itself there).
#pragma once
#include <memory>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class SimplePathedMoving : public rt::Component {
public:
    bool use = true;
    bool manualControl = false;
    bool _manualControl = false;
    float delayOnStart = 0;
    std::shared_ptr<rt::AudioClip> soundWhenMoveNextTarget;
    float playSoundWhenPlayerInRange = 8;
    std::vector<rt::Vec3> localWaypoints;
    std::vector<rt::Vec3> globalWaypoints;
    float speed = 1;
    bool cyclic = false;
    bool loop = false;
    float waitTime = 0.5f;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    bool isPlaying = false;

    void start() override;
    void lateUpdate() override;

    void Play() { _manualControl = false; }
    void Init(float _delay, float _speed, std::vector<rt::Vec3> _localWaypoints, bool _loop);
    float Ease(float x) const;
    // This frame's displacement along the path (zero while waiting at a point).
    rt::Vec3 CalculatePlatformMovement();

    static void describe(rt::ComponentClass<SimplePathedMoving>& c) {
        c.field("use", &SimplePathedMoving::use)
            .field("manualControl", &SimplePathedMoving::manualControl)
            .field("_manualControl", &SimplePathedMoving::_manualControl)
            .field("delayOnStart", &SimplePathedMoving::delayOnStart)
            .field("soundWhenMoveNextTarget", &SimplePathedMoving::soundWhenMoveNextTarget)
            .field("playSoundWhenPlayerInRange", &SimplePathedMoving::playSoundWhenPlayerInRange)
            .field("localWaypoints", &SimplePathedMoving::localWaypoints)
            .field("globalWaypoints", &SimplePathedMoving::globalWaypoints)
            .field("speed", &SimplePathedMoving::speed)
            .field("cyclic", &SimplePathedMoving::cyclic)
            .field("loop", &SimplePathedMoving::loop)
            .field("waitTime", &SimplePathedMoving::waitTime)
            .field("easeAmount", &SimplePathedMoving::easeAmount)
            .field("fromWaypointIndex", &SimplePathedMoving::fromWaypointIndex)
            .field("percentBetweenWaypoints", &SimplePathedMoving::percentBetweenWaypoints)
            .field("nextMoveTime", &SimplePathedMoving::nextMoveTime)
            .field("isPlaying", &SimplePathedMoving::isPlaying);
        c.op("Play", &SimplePathedMoving::Play);
    }

private:
    rt::Routine startCo();
    int toWaypointIndex_ = 0;
    bool finished_ = false;
};
