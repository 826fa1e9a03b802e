/*
 * Moves an owner's progress along one segment per call and decides what follows at the path's end.
 * advance reports a reached waypoint and leaves the index unwrapped, because arrive compares that
 * raw index with the last one.
 */
#include "level_objects/waypoint_path.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/math/mathf.hpp"

namespace waypoint_path {

// With easeAmount 1 the exponent is 2: x = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1, and x =
// 0.5 stays 0.5.
float Ease(float x, float easeAmount) {
    const float a = easeAmount + 1;
    const float xa = std::pow(x, a);
    const float denominator = xa + std::pow(1 - x, a);
    // Only a negative easing amount can make both terms vanish; it then means no easing.
    return denominator > 0 ? xa / denominator : x;
}

// State is passed by value, but its members are references, so the changes land in the owner's
// fields.
Step advance(const std::vector<rt::Vec3>& waypoints, State s, rt::Vec3 current, float deltaTime, float speed,
             float easeAmount) {
    const int n = static_cast<int>(waypoints.size());
    if (n < 2) return {current, false};
    // The double modulo also wraps negative indices: with four points, 4 becomes 0 and -1 becomes
    // 3.
    s.fromWaypointIndex = ((s.fromWaypointIndex % n) + n) % n;
    s.toWaypointIndex = (s.fromWaypointIndex + 1) % n;
    const rt::Vec3 from = waypoints[static_cast<std::size_t>(s.fromWaypointIndex)];
    const rt::Vec3 to = waypoints[static_cast<std::size_t>(s.toWaypointIndex)];
    const float distance = rt::Vec3::distance(from, to);
    if (distance > 0) s.percentBetweenWaypoints += deltaTime * speed / distance;
    else s.percentBetweenWaypoints = 1;
    // Overshoot is dropped, so a fast mover stops on the waypoint for that frame.
    s.percentBetweenWaypoints = rt::clamp01(s.percentBetweenWaypoints);
    const float eased = Ease(s.percentBetweenWaypoints, easeAmount);
    Step step{rt::Vec3::lerp(from, to, eased), false};
    if (s.percentBetweenWaypoints >= 1) {
        s.percentBetweenWaypoints = 0;
        ++s.fromWaypointIndex;
        step.reached = true;
    }
    return step;
}

Arrival arrive(std::vector<rt::Vec3>& waypoints, int& fromWaypointIndex, bool cyclic, bool isLoop) {
    const int last = static_cast<int>(waypoints.size()) - 1;
    if (!isLoop && fromWaypointIndex >= last) return Arrival::Finished;
    if (!cyclic && fromWaypointIndex >= last) {
        fromWaypointIndex = 0;
        // Reversing keeps the object in place: at C of A, B, C the list becomes C, B, A, and index
        // 0 is again C.
        std::reverse(waypoints.begin(), waypoints.end());
        return Arrival::Reversed;
    }
    return Arrival::Continue;
}

}  // namespace waypoint_path
