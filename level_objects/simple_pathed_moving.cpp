/*
 * Setting off goes through startCo, which sits out the manual wait and the delay, builds
 * globalWaypoints and only then raises isPlaying. From there lateUpdate asks
 * CalculatePlatformMovement for each frame's displacement and applies it. The end of a one-way
 * path is passed back through finished_, on which lateUpdate removes the component.
 */
#include "level_objects/simple_pathed_moving.hpp"

#include <algorithm>

#include "level_objects/trap_player.hpp"
#include "level_objects/waypoint_path.hpp"
#include "contracts/player_character.hpp"
#include "runtime/time/time.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "services/sound_manager.hpp"

void SimplePathedMoving::start() {
    if (!use) {
        engine().destroy(this);
        return;
    }
    _manualControl = manualControl;
    startRoutine(startCo(), "startCo");
}

rt::Routine SimplePathedMoving::startCo() {
    while (_manualControl) co_await rt::waitSeconds(0.1f);
    if (delayOnStart > 0) co_await rt::waitSeconds(delayOnStart);
    // With fewer than two points there is no segment to follow, so isPlaying stays false and the
    // object keeps still.
    if (localWaypoints.size() < 2) co_return;
    const rt::Vec3 here = transform().position();
    globalWaypoints.clear();
    // Waypoints are offsets from where the object stands now, after the waits: at (3, 1) the
    // waypoint (2, 0) becomes (5, 1).
    for (const rt::Vec3& p : localWaypoints) globalWaypoints.push_back(p + here);
    isPlaying = true;
}

void SimplePathedMoving::Init(float _delay, float _speed, std::vector<rt::Vec3> _localWaypoints, bool _loop) {
    delayOnStart = _delay;
    speed = _speed;
    localWaypoints = std::move(_localWaypoints);
    loop = _loop;
}

float SimplePathedMoving::Ease(float x) const { return waypoint_path::Ease(x, easeAmount); }

rt::Vec3 SimplePathedMoving::CalculatePlatformMovement() {
    if (time().time() < nextMoveTime) return {};
    const rt::Vec3 here = transform().position();
    const waypoint_path::Step step = waypoint_path::advance(
        globalWaypoints, {fromWaypointIndex, toWaypointIndex_, percentBetweenWaypoints}, here, time().deltaTime(),
        speed, easeAmount);
    if (step.reached) {
        if (PlayerCharacter* p = traps::levelPlayer()) {
            const rt::Vec3 d = p->transform().position() - here;
            if (rt::Vec2{d.x, d.y}.length() < playSoundWhenPlayerInRange) SoundManager::PlaySfx(soundWhenMoveNextTarget);
        }
        const int last = static_cast<int>(globalWaypoints.size()) - 1;
        // The way back is the same list reversed: on reaching C, the path A B C becomes C B A, and
        // index 0 is again the point it stands on.
        if (!cyclic && fromWaypointIndex >= last) {
            finished_ = !loop;
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = static_cast<float>(time().time()) + waitTime;
    }
    return step.position - here;
}

void SimplePathedMoving::lateUpdate() {
    if (!isPlaying) return;
    const rt::Vec3 move = CalculatePlatformMovement();
    // Along its own axes, as the object is turned.
    if (move.x != 0 || move.y != 0 || move.z != 0) transform().translate(transform().transformDirection(move));
    // Tested after the move, so that the last step onto the end point is still made.
    if (finished_) {
        // The object stays where the path ended.
        isPlaying = false;
        engine().destroy(this);
    }
}

RT_REGISTER_COMPONENT(SimplePathedMoving);
