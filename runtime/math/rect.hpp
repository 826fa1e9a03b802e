// Axis-aligned rectangles (2D, by corner and size) and bounds (3D, by centre and extents).
#pragma once
#include "runtime/math/vec.hpp"

namespace rt {

// Sizes are not normalised: with a zero or negative width or height, contains is false for every
// point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static constexpr Rect minMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // The upper edges are excluded, so of two rectangles sharing the edge x = 1 just the right one
    // contains a point on it.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons mean that rectangles which merely touch do not overlap.
    constexpr bool overlaps(const Rect& o) const {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Unlike Rect, a box includes all its faces, so one of zero size still contains its centre.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size
    constexpr Bounds() = default;
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    // The corners are not sorted; mn must not exceed mx on any axis, or the extents turn negative.
    void setMinMax(Vec3 mn, Vec3 mx) { center = (mn + mx) * 0.5f; extents = (mx - mn) * 0.5f; }
    // amount is added to the full size, so expand(2) moves each face out by 1.
    void expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }
    void encapsulate(Vec3 p);
    void encapsulate(const Bounds& b);
    constexpr bool contains(Vec3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y && p.z >= center.z - extents.z && p.z <= center.z + extents.z;
    }
    // Boxes that share just a face, edge or corner count as intersecting.
    constexpr bool intersects(const Bounds& o) const {
        return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y && max().y >= o.min().y &&
               min().z <= o.max().z && max().z >= o.min().z;
    }
    Vec3 closestPoint(Vec3 p) const;
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace rt
