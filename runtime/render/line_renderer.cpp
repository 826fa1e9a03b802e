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

namespace {

// A line with more pieces than this (a tiny width tiled over a long line) gets longer tiles.
constexpr float kMaxTilesPerLine = 4096;

}  // namespace

void LineRenderer::appendDrawItems(int sortingLayer, std::vector<DrawItem>& out) const {
    const std::vector<Vec2> pts = worldPoints();
    if (pts.size() < 2) return;
    // Widths and colours follow the distance along the line, so uneven segments blend evenly.
    std::vector<float> along(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).length();
    const float total = along.back();
    if (!(total > 0) || !std::isfinite(total)) return;
    auto widthAt = [&](float d) { return startWidth + (endWidth - startWidth) * (d / total); };
    const Color tint = material ? material->tint : Color::white();
    auto colourAt = [&](float d) { return Color::lerp(startColor, endColor, d / total) * tint; };

    const Sprite* tex = material ? material->texture.get() : nullptr;
    if (tex && (!tex->image || tex->image->empty() || !(tex->rect.width > 0) || !(tex->rect.height > 0)))
        tex = nullptr;
    // Length along the line that one copy of the picture covers: the whole line when stretched.
    float tileLength = total;
    if (tex && textureMode == LineTextureMode::Tile) {
        const float meanWidth = std::fabs(startWidth + endWidth) * 0.5f;
        tileLength = meanWidth * tex->rect.width / tex->rect.height;
        if (!(tileLength > 0) || total / tileLength > kMaxTilesPerLine) tileLength = total / kMaxTilesPerLine;
    }
    auto emit = [&](std::vector<Vec2> corners, Color c) -> DrawItem& {
        DrawItem item = DrawItem::polygon(std::move(corners), c, DrawSpace::World);
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        if (tex) {
            item.image = tex->image;
            item.source = tex->rect;
            item.sampling = tex->sampling;
        }
        out.push_back(std::move(item));
        return out.back();
    };
    // The texture x of a distance along the line, inside copy number `copy`.
    auto texX = [&](float d, float copy) {
        const float f = std::clamp((d - copy * tileLength) / tileLength, 0.0f, 1.0f);
        return tex->rect.x + tex->rect.width * f;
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
        segments.push_back({i, n});
        // Pieces of the segment: one, or one per copy of the picture that it crosses.
        float d0 = along[i];
        while (d0 < along[i + 1]) {
            float copy = 0, d1 = along[i + 1];
            if (tex) {
                copy = std::floor(d0 / tileLength);
                // A piece that starts where a copy ends (up to rounding) begins the next copy.
                if ((copy + 1) * tileLength - d0 <= tileLength * 1e-3f) copy += 1;
                d1 = std::min(d1, (copy + 1) * tileLength);
                if (!(d1 > d0)) d1 = along[i + 1];  // never stall on rounding
            }
            const Vec2 a = pts[i] + d * ((d0 - along[i]) / len), b = pts[i] + d * ((d1 - along[i]) / len);
            const Vec2 na = n * (widthAt(d0) * 0.5f), nb = n * (widthAt(d1) * 0.5f);
            if (na.length() > 0 || nb.length() > 0) {
                DrawItem& item = emit({a - na, b - nb, b + nb, a + na}, colourAt((d0 + d1) * 0.5f));
                if (tex) {
                    // The picture's top runs along the line's left side.
                    const float u0 = texX(d0, copy), u1 = texX(d1, copy);
                    const float top = tex->rect.y, bottom = tex->rect.yMax();
                    item.uvs = {Vec2{u0, bottom}, Vec2{u1, bottom}, Vec2{u1, top}, Vec2{u0, top}};
                }
            }
            d0 = d1;
        }
    }
    // The outer side of each bend: a bevel, or a fan rounded by numCornerVertices, fills the
    // notch the two segments leave there; the inner side is covered by their overlap. A closed
    // line bends at its first point too.
    const std::size_t joins = loop && pts.size() > 3 ? segments.size() : segments.size() - (segments.empty() ? 0 : 1);
    const int rounding = std::clamp(numCornerVertices, 0, 90);
    for (std::size_t k = 0; k < joins; ++k) {
        const Segment& a = segments[k];
        const Segment& b = segments[(k + 1) % segments.size()];
        const std::size_t at = (k + 1 < segments.size()) ? b.from : 0;
        const float cross = a.normal.x * b.normal.y - a.normal.y * b.normal.x;
        if (std::fabs(cross) < 1e-6f) continue;
        const float d = at == 0 ? 0.0f : along[at];
        const float half = widthAt(d) * 0.5f * (cross > 0 ? -1.0f : 1.0f);
        const Vec2 p = pts[at];
        std::vector<Vec2> fan{p, p + a.normal * half};
        const float turn = std::atan2(cross, a.normal.x * b.normal.x + a.normal.y * b.normal.y);
        for (int j = 1; j <= rounding; ++j) {
            const float t = turn * static_cast<float>(j) / static_cast<float>(rounding + 1);
            const float c = std::cos(t), s = std::sin(t);
            const Vec2 v = a.normal * half;
            fan.push_back(p + Vec2{v.x * c - v.y * s, v.x * s + v.y * c});
        }
        fan.push_back(p + b.normal * half);
        DrawItem& item = emit(std::move(fan), colourAt(d));
        // A textured corner takes the colour of the picture's middle line.
        if (tex) item.uvs.assign(item.points.size(), tex->rect.center());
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
        .field("sortingOrder", &LineRenderer::sortingOrder)
        .field("material", &LineRenderer::material)
        .field("textureMode", &LineRenderer::textureMode)
        .field("numCornerVertices", &LineRenderer::numCornerVertices);
}

}  // namespace rt
