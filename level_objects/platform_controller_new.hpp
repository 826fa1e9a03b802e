// The main moving platform: travels along waypoints (children of `Paths` or a list) with
// easing and waits, as a closed loop, back and forth, or once; optionally only while ridden,
// turning towards its travel, or following another object; carries its passengers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "level_objects/passenger_carrier.hpp"
#include "contracts/ilistener.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/render/material.hpp"
#include "runtime/reflect/component_class.hpp"

// Two flags gate the work in lateUpdate: without allowMoving nothing is done at all, while isStop
// still lets the passenger search and the turning run but keeps the platform in place. isStop has
// several writers (Play, the IListener callbacks and PlatformControllerSwitcher), and the last one
// to write it wins.
class PlatformControllerNEW : public PassengerCarrier, public IListener {
public:
    // Moves only in frames whose passenger search found something; anything the search finds
    // counts, not just the player.
    bool moveWhenPlayer = false;
    // Copied to allowMoving by start; changing it later does not affect movement.
    bool autoMove = true;
    bool isLoop = true;
    bool lookAtNextPoint = false;
    float lookAtOffset = 0;
    // Share of the remaining turn taken per frame, not degrees per second; 1 turns at once.
    float speedLook = 1;
    bool isReverseMoving = false;
    // When set, waypoints, speed and waits are ignored and the platform keeps to this object's
    // position.
    rt::Ref<rt::GameObject> followTarget;
    // Seconds from start to Play. waitTime is added to it: 2 and the default wait of 1 let the
    // first leg begin after about 3.
    float delayStart = 0;
    rt::Ref<rt::GameObject> Paths;
    // Refilled from the active children of Paths when that is set; with fewer than 2 entries
    // localWaypoints is used as it stands.
    std::vector<rt::Ref<rt::GameObject>> objectLocalWaypoints;
    // Offsets from where the platform stands in start, not world positions.
    std::vector<rt::Vec3> localWaypoints;
    // Computed once in start, so moving the point objects later does not change the path.
    std::vector<rt::Vec3> globalWaypoints;
    float speed = 3;
    bool cyclic = false;
    float waitTime = 1;
    float easeAmount = 0;
    std::shared_ptr<rt::AudioClip> soundEndPoint;
    rt::Ref<rt::AudioSource> ASource;
    // The path shown as a line: a line renderer the data gives, which the platform fills with
    // its waypoints once when it prepares its path, unless the data already gave it points.
    bool drawLine = false;
    float lineWidth = 0.2f;
    std::shared_ptr<rt::Material> lineMat;
    // Shift along the platform's forward axis, applied to the drawn line and not to the travelled
    // path.
    float offsetLineZ = -1;
    rt::Ref<rt::LineRenderer> lineRen;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    bool isFinishedWays = false;
    bool allowMoving = false;
    bool isStop = true;
    // Makes Play return without releasing isStop, so it has to be set before the delayed call
    // comes.
    bool isManualControl = false;
    float oldPercent = 0;
    int toWaypointIndex = 0;
    // Holds Look back after a reversal until AllowLookAgain clears it.
    bool lookTempStop = false;

    void start() override;
    void lateUpdate() override;
    void checkFields(std::vector<std::string>& problems) const override;

    void Play();
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }
    float Ease(float x) const;
    rt::Vec3 CalculatePlatformMovement();
    void Look();
    void AllowLookAgain() { lookTempStop = false; }

    static void describe(rt::ComponentClass<PlatformControllerNEW>& c) {
        c.inherit<PassengerCarrier>();
        c.field("moveWhenPlayer", &PlatformControllerNEW::moveWhenPlayer)
            .field("autoMove", &PlatformControllerNEW::autoMove)
            .field("isLoop", &PlatformControllerNEW::isLoop)
            .field("lookAtNextPoint", &PlatformControllerNEW::lookAtNextPoint)
            .field("lookAtOffset", &PlatformControllerNEW::lookAtOffset)
            .field("speedLook", &PlatformControllerNEW::speedLook)
            .field("isReverseMoving", &PlatformControllerNEW::isReverseMoving)
            .field("followTarget", &PlatformControllerNEW::followTarget)
            .field("delayStart", &PlatformControllerNEW::delayStart)
            .field("Paths", &PlatformControllerNEW::Paths)
            .field("objectLocalWaypoints", &PlatformControllerNEW::objectLocalWaypoints)
            .field("localWaypoints", &PlatformControllerNEW::localWaypoints)
            .field("globalWaypoints", &PlatformControllerNEW::globalWaypoints)
            .field("speed", &PlatformControllerNEW::speed)
            .field("cyclic", &PlatformControllerNEW::cyclic)
            .field("waitTime", &PlatformControllerNEW::waitTime)
            .field("easeAmount", &PlatformControllerNEW::easeAmount)
            .field("soundEndPoint", &PlatformControllerNEW::soundEndPoint)
            .field("ASource", &PlatformControllerNEW::ASource)
            .field("drawLine", &PlatformControllerNEW::drawLine)
            .field("lineWidth", &PlatformControllerNEW::lineWidth)
            .field("lineMat", &PlatformControllerNEW::lineMat)
            .field("offsetLineZ", &PlatformControllerNEW::offsetLineZ)
            .field("lineRen", &PlatformControllerNEW::lineRen)
            .field("fromWaypointIndex", &PlatformControllerNEW::fromWaypointIndex)
            .field("percentBetweenWaypoints", &PlatformControllerNEW::percentBetweenWaypoints)
            .field("nextMoveTime", &PlatformControllerNEW::nextMoveTime)
            .field("isFinishedWays", &PlatformControllerNEW::isFinishedWays)
            .field("allowMoving", &PlatformControllerNEW::allowMoving)
            .field("isStop", &PlatformControllerNEW::isStop)
            .field("isManualControl", &PlatformControllerNEW::isManualControl)
            .field("oldPercent", &PlatformControllerNEW::oldPercent)
            .field("toWaypointIndex", &PlatformControllerNEW::toWaypointIndex)
            .field("lookTempStop", &PlatformControllerNEW::lookTempStop);
        // start and CalculatePlatformMovement schedule Play and AllowLookAgain by these names, so
        // a renamed entry needs the same change there.
        c.op("Play", &PlatformControllerNEW::Play)
            .op("AllowLookAgain", &PlatformControllerNEW::AllowLookAgain)
            .op("IOnStopMovingOn", &PlatformControllerNEW::IOnStopMovingOn)
            .op("IOnStopMovingOff", &PlatformControllerNEW::IOnStopMovingOff);
    }

private:
    // Needs globalWaypoints filled, so start calls it after building them.
    void showPathLine();
};
