#include "runtime/render/sprite_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/material.hpp"

namespace rt {

namespace {

// The sprite's own box, or for a sliced one the box of `size` around the same pivot.
void localBox(const SpriteRenderer& r, Vec2& mn, Vec2& mx) {
    if (r.drawMode == SpriteDrawMode::Sliced) {
        const Vec2 s{std::max(r.size.x, 0.0f), std::max(r.size.y, 0.0f)}, pv = r.sprite->pivot;
        mn = {-pv.x * s.x, -pv.y * s.y};
        mx = {(1 - pv.x) * s.x, (1 - pv.y) * s.y};
        return;
    }
    mn = r.sprite->localMin();
    mx = r.sprite->localMax();
}

// Splits [lo, hi] and its pixels [p0, p1] at the two kept edges (pixels `a` and `b`, at `ppu`
// pixels a unit); edges that do not fit shrink alike so that they meet in the middle.
void sliceAxis(float lo, float hi, float p0, float p1, float a, float b, float ppu, float (&at)[4], float (&px)[4]) {
    const float span = std::abs(p1 - p0);
    a = std::min(a, span);
    b = std::min(b, span - a);
    float wa = a / ppu, wb = b / ppu;
    const float length = hi - lo;
    if (wa + wb > length && wa + wb > 0) {
        const float k = length / (wa + wb);
        wa *= k;
        wb *= k;
    }
    const float dir = p1 >= p0 ? 1.0f : -1.0f;
    at[0] = lo; at[1] = lo + wa; at[2] = hi - wb; at[3] = hi;
    px[0] = p0; px[1] = p0 + dir * a; px[2] = p1 - dir * b; px[3] = p1;
}

// Local corners in the order bottom-left, bottom-right, top-right, top-left.
std::array<Vec2, 4> localCorners(const SpriteRenderer& r) {
    Vec2 mn, mx;
    localBox(r, mn, mx);
    return {Vec2{mn.x, mn.y}, Vec2{mx.x, mn.y}, Vec2{mx.x, mx.y}, Vec2{mn.x, mx.y}};
}

// Where a local point of the sprite is drawn. Flipping mirrors about the pivot (the object's
// position), like a negative scale would; the full 3D transform is projected by dropping z, so
// a half turn about y lands the point mirrored in x, which is how the game faces a character left.
Vec2 worldPoint(const SpriteRenderer& r, Vec2 p) {
    if (r.flipX) p.x = -p.x;
    if (r.flipY) p.y = -p.y;
    return r.transform().transformPoint(Vec3(p.x, p.y, 0)).xy() + r.drawOffset;
}

}  // namespace

std::optional<int> SpriteRenderer::sortingLayerIndex() const {
    return engine().assets().settings().sortingLayer(sortingLayerName);
}

std::optional<DrawItem> SpriteRenderer::drawItem(int sortingLayer) const {
    if (!sprite || !sprite->image || sprite->image->empty()) return std::nullopt;
    DrawItem item;
    item.space = DrawSpace::World;
    for (Vec2 c : localCorners(*this)) item.points.push_back(worldPoint(*this, c));
    const Rect& r = sprite->rect;
    item.uvs = {Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.y}};
    item.image = sprite->image;
    item.source = r;
    item.sampling = sprite->sampling;
    item.color = drawnColor();
    if (material) {
        if (material->silhouette) item.image = material->silhouetteOf(sprite->image);
        item.color = item.color * material->tint;
    }
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    return item;
}

void SpriteRenderer::appendDrawItems(int sortingLayer, std::vector<DrawItem>& out) const {
    std::optional<DrawItem> whole = drawItem(sortingLayer);
    if (!whole) return;
    if (drawMode != SpriteDrawMode::Sliced) {
        out.push_back(std::move(*whole));
        return;
    }
    Vec2 mn, mx;
    localBox(*this, mn, mx);
    const Rect& r = sprite->rect;
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    const Vec4& b = sprite->border;
    float xs[4], us[4], ys[4], vs[4];
    sliceAxis(mn.x, mx.x, r.x, r.xMax(), b.x, b.z, ppu, xs, us);
    // Picture rows count from the top: the bottom border starts at the last row.
    sliceAxis(mn.y, mx.y, r.yMax(), r.y, b.y, b.w, ppu, ys, vs);
    auto world = [this](float x, float y) { return worldPoint(*this, {x, y}); };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            DrawItem piece;
            piece.space = whole->space;
            piece.points = {world(xs[i], ys[j]), world(xs[i + 1], ys[j]), world(xs[i + 1], ys[j + 1]), world(xs[i], ys[j + 1])};
            piece.uvs = {Vec2{us[i], vs[j]}, Vec2{us[i + 1], vs[j]}, Vec2{us[i + 1], vs[j + 1]}, Vec2{us[i], vs[j + 1]}};
            piece.image = whole->image;
            piece.source = whole->source;
            piece.sampling = whole->sampling;
            piece.color = whole->color;
            piece.sortingLayer = whole->sortingLayer;
            piece.sortingOrder = whole->sortingOrder;
            out.push_back(std::move(piece));
        }
}

Bounds SpriteRenderer::bounds() const {
    const Vec3 pos = transform().position();
    if (!sprite) return Bounds(pos, Vec3::zero());
    Vec2 mn{0, 0}, mx{0, 0};
    bool first = true;
    for (Vec2 c : localCorners(*this)) {
        const Vec2 w = worldPoint(*this, c);
        if (first) { mn = mx = w; first = false; continue; }
        mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
        mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
    }
    Bounds b;
    b.setMinMax(Vec3(mn.x, mn.y, pos.z), Vec3(mx.x, mx.y, pos.z));
    return b;
}

float SpriteRenderer::materialFloat(const std::string& name) const {
    for (const MaterialFloat& f : materialFloats_)
        if (f.name == name) return f.value;
    return 0.0f;
}

void SpriteRenderer::setMaterialFloat(const std::string& name, float value) {
    for (MaterialFloat& f : materialFloats_)
        if (f.name == name) {
            f.value = value;
            return;
        }
    materialFloats_.push_back({name, value});
}

void SpriteRenderer::setInheritedTint(Component* source, TintReader read) {
    tintSource_ = source;
    tintReader_ = source ? read : nullptr;
}

Color SpriteRenderer::drawnColor() const {
    Color c = color * materialColor_;
    if (tintReader_)
        if (const Component* s = tintSource_.get()) c = c * tintReader_(*s);
    // The sprite material's cut-off: 0 draws the sprite whole, 1 leaves nothing of it.
    for (const MaterialFloat& f : materialFloats_)
        if (f.name == kCutoffFloat) c.a *= 1 - std::clamp(f.value, 0.0f, 1.0f);
    return c;
}

void MaterialFloat::describe(Fields<MaterialFloat>& f) {
    f.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
}

void SpriteRenderer::describe(ComponentClass<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("drawOffset", &SpriteRenderer::drawOffset)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size)
        .field("material", &SpriteRenderer::material)
        .field("materialColor", &SpriteRenderer::materialColor_)
        .field("materialFloats", &SpriteRenderer::materialFloats_);
}

}  // namespace rt
