#include "runtime/physics/polygon_decompose.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rt::detail {

namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turn at b on the way a -> b -> c, relative to the edge lengths so that the tolerance does not
// depend on the polygon's size.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 u = b - a, v = c - b;
    float scale = std::sqrt(u.sqrLength() * v.sqrLength());
    return scale > 0 ? cross(u, v) / scale : 0.0f;
}

constexpr float kStraight = 1e-5f;  // |sin| of a turn below this is a straight line

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

// Drops repeated points and points on a straight line between their neighbours (including
// zero-width spikes): they add corners without adding shape.
std::vector<Vec2> cleaned(std::vector<Vec2> p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            std::size_t n = p.size();
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if ((b - a).sqrLength() < 1e-12f || std::fabs(turn(a, b, c)) < kStraight) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
    return p;
}

bool insideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle: inside when left of (or on) every edge.
    const float eps = -1e-7f;
    return cross(b - a, p - a) >= eps * (b - a).length() && cross(c - b, p - b) >= eps * (c - b).length() &&
           cross(a - c, p - c) >= eps * (a - c).length();
}

// Whether two edges cross or touch, ends shared by neighbours aside.
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r on pq, given collinear
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
           (d4 == 0 && onSegment(c, d, b));
}

bool crossesItself(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

using Loop = std::vector<int>;  // indices into the cleaned outline, counter-clockwise

// A hull or any convex loop cut into fans of at most maxVertices corners.
void splitConvex(const std::vector<Vec2>& loop, int maxVertices, std::vector<std::vector<Vec2>>& out) {
    const int n = static_cast<int>(loop.size());
    if (n < 3) return;
    int start = 1;
    while (start < n - 1) {
        int end = std::min(n - 1, start + maxVertices - 2);
        std::vector<Vec2> piece{loop[0]};
        for (int i = start; i <= end; ++i) piece.push_back(loop[static_cast<std::size_t>(i)]);
        out.push_back(std::move(piece));
        start = end;
    }
}

// Merges loop b into loop a across a shared edge when the result is convex and small enough.
bool tryMerge(const std::vector<Vec2>& pts, const Loop& a, const Loop& b, int maxVertices, Loop& merged) {
    const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
    for (int i = 0; i < na; ++i) {
        int u = a[static_cast<std::size_t>(i)], v = a[static_cast<std::size_t>((i + 1) % na)];
        for (int j = 0; j < nb; ++j) {
            if (b[static_cast<std::size_t>(j)] != v || b[static_cast<std::size_t>((j + 1) % nb)] != u) continue;
            // a without its edge u->v: v ... u; then b from u round to v, skipping the ends.
            Loop m;
            for (int k = 0; k < na; ++k) m.push_back(a[static_cast<std::size_t>((i + 1 + k) % na)]);
            for (int k = 2; k < nb; ++k) m.push_back(b[static_cast<std::size_t>((j + k) % nb)]);
            // Convex everywhere (only the two junctions can fail); straight corners are dropped.
            Loop kept;
            const int nm = static_cast<int>(m.size());
            for (int k = 0; k < nm; ++k) {
                Vec2 p = pts[static_cast<std::size_t>(m[static_cast<std::size_t>((k + nm - 1) % nm)])];
                Vec2 q = pts[static_cast<std::size_t>(m[static_cast<std::size_t>(k)])];
                Vec2 r = pts[static_cast<std::size_t>(m[static_cast<std::size_t>((k + 1) % nm)])];
                float t = turn(p, q, r);
                if (t < -kStraight) return false;
                if (t > kStraight) kept.push_back(m[static_cast<std::size_t>(k)]);
            }
            if (static_cast<int>(kept.size()) > maxVertices || kept.size() < 3) return false;
            merged = std::move(kept);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Vec2> convexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    // Andrew's monotone chain.
    std::vector<Vec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 1] - h[k - 2], p[i - 1] - h[k - 2]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

PolygonPieces decomposePolygon(const std::vector<Vec2>& outline, int maxVertices) {
    PolygonPieces result;
    for (Vec2 v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            result.problem = "a point is not a finite number";
            return result;
        }
    }
    std::vector<Vec2> pts = cleaned(outline);
    if (pts.size() < 3) {
        result.problem = "needs at least 3 distinct points that are not all on one line";
        return result;
    }
    if (crossesItself(pts)) {
        result.problem = "the outline crosses itself; its convex hull is used instead";
        splitConvex(convexHull(pts), maxVertices, result.pieces);
        return result;
    }
    float area = signedArea(pts);
    if (std::fabs(area) < 1e-10f) {
        result.problem = "the outline encloses no area";
        return result;
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());
    const int n = static_cast<int>(pts.size());

    bool convex = true;
    for (int i = 0; i < n && convex; ++i)
        convex = turn(pts[static_cast<std::size_t>((i + n - 1) % n)], pts[static_cast<std::size_t>(i)],
                      pts[static_cast<std::size_t>((i + 1) % n)]) > 0;
    if (convex) {
        splitConvex(pts, maxVertices, result.pieces);
        return result;
    }

    // Ear clipping: cut off, one at a time, a convex corner whose triangle holds no other point.
    std::vector<Loop> loops;
    Loop ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = i;
    while (ring.size() > 3) {
        const std::size_t m = ring.size();
        bool clipped = false;
        for (std::size_t k = 0; k < m; ++k) {
            int ia = ring[(k + m - 1) % m], ib = ring[k], ic = ring[(k + 1) % m];
            Vec2 a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
                 c = pts[static_cast<std::size_t>(ic)];
            if (turn(a, b, c) <= kStraight) continue;
            bool empty = true;
            for (std::size_t r = 0; r < m && empty; ++r) {
                int ir = ring[r];
                if (ir == ia || ir == ib || ir == ic) continue;
                if (insideOrOnTriangle(pts[static_cast<std::size_t>(ir)], a, b, c)) empty = false;
            }
            if (!empty) continue;
            loops.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        if (!clipped) {
            result.problem = "the outline crosses itself; its convex hull is used instead";
            result.pieces.clear();
            splitConvex(convexHull(pts), maxVertices, result.pieces);
            return result;
        }
    }
    if (turn(pts[static_cast<std::size_t>(ring[0])], pts[static_cast<std::size_t>(ring[1])],
             pts[static_cast<std::size_t>(ring[2])]) > 0)
        loops.push_back(ring);

    // Fewer, larger pieces make every query cheaper.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < loops.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < loops.size() && !merged; ++j) {
                Loop m;
                if (tryMerge(pts, loops[i], loops[j], maxVertices, m)) {
                    loops[i] = std::move(m);
                    loops.erase(loops.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    for (const Loop& l : loops) {
        std::vector<Vec2> piece;
        for (int i : l) piece.push_back(pts[static_cast<std::size_t>(i)]);
        result.pieces.push_back(std::move(piece));
    }
    return result;
}

}  // namespace rt::detail
