#include "runtime/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

void LineRenderer::setPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vec3{};
}

std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(positions.size() + 1);
    for (const Vec3& p : positions) out.push_back(useWorldSpace ? p.xy() : transform().transformPoint(p).xy());
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

void LineRenderer::appendDrawItems(int sortingLayer, std::vector<DrawItem>& out) const {
    const std::vector<Vec2> pts = worldPoints();
    if (pts.size() < 2) return;
    // Widths and colours follow the distance along the line, so uneven segments blend evenly.
    std::vector<float> along(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).length();
    const float total = along.back();
    if (!(total > 0) || !std::isfinite(total)) return;
    auto widthAt = [&](float d) { return startWidth + (endWidth - startWidth) * (d / total); };
    auto colourAt = [&](float d) { return Color::lerp(startColor, endColor, d / total); };
    auto emit = [&](std::vector<Vec2> corners, Color c) {
        DrawItem item = DrawItem::polygon(std::move(corners), c, DrawSpace::World);
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        out.push_back(std::move(item));
    };
    // Unit left normal of each drawn segment, with the index of its start point.
    struct Segment {
        std::size_t from;
        Vec2 normal;
    };
    std::vector<Segment> segments;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 d = pts[i + 1] - pts[i];
        const float len = d.length();
        if (!(len > 0)) continue;
        const Vec2 n{-d.y / len, d.x / len};
        const Vec2 na = n * (widthAt(along[i]) * 0.5f), nb = n * (widthAt(along[i + 1]) * 0.5f);
        segments.push_back({i, n});
        if (na.length() <= 0 && nb.length() <= 0) continue;
        emit({pts[i] - na, pts[i + 1] - nb, pts[i + 1] + nb, pts[i] + na}, colourAt((along[i] + along[i + 1]) * 0.5f));
    }
    // A bevel on the outer side of each bend fills the notch the two quads leave there; the
    // inner side is covered by the quads' overlap. A closed line bends at its first point too.
    const std::size_t joins = loop && pts.size() > 3 ? segments.size() : segments.size() - (segments.empty() ? 0 : 1);
    for (std::size_t k = 0; k < joins; ++k) {
        const Segment& a = segments[k];
        const Segment& b = segments[(k + 1) % segments.size()];
        const std::size_t at = (k + 1 < segments.size()) ? b.from : 0;
        const float cross = a.normal.x * b.normal.y - a.normal.y * b.normal.x;
        if (std::fabs(cross) < 1e-6f) continue;
        const float d = at == 0 ? 0.0f : along[at];
        const float half = widthAt(d) * 0.5f * (cross > 0 ? -1.0f : 1.0f);
        const Vec2 p = pts[at];
        emit({p, p + a.normal * half, p + b.normal * half}, colourAt(d));
    }
}

void LineRenderer::describe(ComponentClass<LineRenderer>& c) {
    c.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("sortingLayerName", &LineRenderer::sortingLayerName)
        .field("sortingOrder", &LineRenderer::sortingOrder);
}

}  // namespace rt
