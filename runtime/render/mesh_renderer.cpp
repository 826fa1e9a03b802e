/*
 * Builds one world-space quad from the object's transform and its material. The texture is
 * optional: without a usable picture the item carries no image or uvs, just the tint. Without a
 * material there is no item at all.
 */
#include "runtime/render/mesh_renderer.hpp"

#include <array>

#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

std::optional<DrawItem> MeshRenderer::drawItem(int sortingLayer) const {
    if (!material) return std::nullopt;
    DrawItem item;
    item.space = DrawSpace::World;
    const Transform& t = transform();
    // Bottom-left, bottom-right, top-right, top-left, like the sprite quads.
    static constexpr std::array<Vec2, 4> corners{Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f},
                                                 Vec2{-0.5f, 0.5f}};
    // A unit square centred on the object, so an unrotated scale of 4 by 2 at the origin spans
    // (-2, -1) to (2, 1).
    for (Vec2 c : corners) item.points.push_back(t.transformPoint(Vec3(c.x, c.y, 0)).xy());
    const Sprite* tex = material->texture.get();
    if (tex && tex->image && !tex->image->empty()) {
        // The whole texture is stretched over the quad whatever its own size.
        const Rect& r = tex->rect;
        // Same order as the corners; picture rows run downwards, so the bottom corners take yMax.
        item.uvs = {Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.y}};
        item.image = tex->image;
        item.source = r;
        item.sampling = tex->sampling;
    }
    item.color = material->tint;
    item.sortingLayer = sortingLayer;
    item.sortingOrder = sortingOrder;
    return item;
}

void MeshRenderer::describe(ComponentClass<MeshRenderer>& c) {
    c.field("material", &MeshRenderer::material)
        .field("sortingLayerName", &MeshRenderer::sortingLayerName)
        .field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace rt
