// Travel along a list of world-space waypoints with eased progress: the one path walker shared
// by the moving platforms, the falling block and the simple movers. The owner keeps the path
// state in its own fields (they are its tuning and dump values); these functions advance it.
#pragma once
#include <vector>

#include "runtime/math/vec.hpp"

namespace waypoint_path {

// x^a / (x^a + (1 - x)^a) with a = easeAmount + 1: constant speed at 0, slow at both ends above.
float Ease(float x, float easeAmount);

// The path state an owner keeps.
struct State {
    int& fromWaypointIndex;
    int& toWaypointIndex;
    float& percentBetweenWaypoints;
};

struct Step {
    // Where the object belongs after this frame's advance.
    rt::Vec3 position;
    // A waypoint was reached this frame: progress is back at 0 and fromWaypointIndex is the
    // next one (not yet wrapped).
    bool reached = false;
};

// Advances the progress by deltaTime * speed over the segment's length and returns the eased
// position. Needs at least two waypoints (fewer give `current` back unchanged). A segment of
// zero length is crossed at once.
Step advance(const std::vector<rt::Vec3>& waypoints, State state, rt::Vec3 current, float deltaTime, float speed,
             float easeAmount);

enum class Arrival { Continue, Finished, Reversed };

// What reaching a waypoint means at the end of a path: a one-pass path (isLoop false) is
// Finished at its last point; an open path that loops (cyclic false) turns back: the index goes
// to 0 and the waypoints are reversed in place; otherwise travel continues (a closed loop wraps
// to the first point on the next advance).
Arrival arrive(std::vector<rt::Vec3>& waypoints, int& fromWaypointIndex, bool cyclic, bool isLoop);

}  // namespace waypoint_path
