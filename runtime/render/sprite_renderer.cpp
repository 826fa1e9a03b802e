#include "runtime/render/sprite_renderer.hpp"

#include <algorithm>
#include <array>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/material.hpp"

namespace rt {

namespace {

// Local corners in the order bottom-left, bottom-right, top-right, top-left. Flipping mirrors
// about the pivot (the object's position), like a negative scale would.
std::array<Vec2, 4> localCorners(const SpriteRenderer& r) {
    Vec2 mn = r.sprite->localMin(), mx = r.sprite->localMax();
    std::array<Vec2, 4> c{Vec2{mn.x, mn.y}, Vec2{mx.x, mn.y}, Vec2{mx.x, mx.y}, Vec2{mn.x, mx.y}};
    for (Vec2& p : c) {
        if (r.flipX) p.x = -p.x;
        if (r.flipY) p.y = -p.y;
    }
    return c;
}

}  // namespace

std::optional<int> SpriteRenderer::sortingLayerIndex() const {
    return engine().assets().settings().sortingLayer(sortingLayerName);
}

std::optional<DrawItem> SpriteRenderer::drawItem(int sortingLayer) const {
    if (!sprite || !sprite->image || sprite->image->empty()) return std::nullopt;
    DrawItem item;
    item.space = DrawSpace::World;
    const Transform& t = transform();
    // The full 3D transform, projected by dropping z: a half turn about y lands the corners
    // mirrored in x, which is how the game faces a character left.
    for (Vec2 c : localCorners(*this)) item.points.push_back(t.transformPoint(Vec3(c.x, c.y, 0)).xy() + drawOffset);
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

Bounds SpriteRenderer::bounds() const {
    const Vec3 pos = transform().position();
    if (!sprite) return Bounds(pos, Vec3::zero());
    Vec2 mn{0, 0}, mx{0, 0};
    bool first = true;
    for (Vec2 c : localCorners(*this)) {
        Vec2 w = transform().transformPoint(Vec3(c.x, c.y, 0)).xy() + drawOffset;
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
        .field("material", &SpriteRenderer::material)
        .field("materialColor", &SpriteRenderer::materialColor_)
        .field("materialFloats", &SpriteRenderer::materialFloats_);
}

}  // namespace rt
