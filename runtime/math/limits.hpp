// How far from the origin data and scripts may place or size anything. Far beyond any level,
// and small enough that the physics' sums and squares of such numbers stay finite in single
// precision; a value outside (or not a number at all) is a data error, never a world value.
#pragma once
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/math/vec.hpp"

namespace rt::limits {

inline constexpr float kMaxWorldCoordinate = 1e6f;

inline bool withinWorld(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxWorldCoordinate; }
inline bool withinWorld(Vec2 v) { return withinWorld(v.x) && withinWorld(v.y); }
inline bool withinWorld(Vec3 v) { return withinWorld(v.x) && withinWorld(v.y) && withinWorld(v.z); }

// a + b held at the ends of int instead of overflowing: counts read from the store or data may
// already stand at the largest value.
inline int addClamped(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// "must be a finite number within ±1000000 world units"
inline std::string worldRangeText() { return "must be a finite number within \u00b11000000 world units"; }

}  // namespace rt::limits

namespace rt {

// A number as a message shows it: "0", "-1", "2.5", "1e+39".
inline std::string numberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace rt
