// A line through a list of points, drawn as one quad per segment (width and colour going from
// the start values to the end values along the line's length), ordered with the sprites by
// sorting layer, then sorting order, then creation order. Points are in world space, or in
// the object's local space (moved, turned and scaled with it) when useWorldSpace is off; the
// width is always in world units. With `loop` the last point joins the first.
//
// With a material the line is textured: stretched once over the whole line, or tiled (the
// picture repeated along the line, each copy as long as the width times the picture's aspect,
// the last one cut short). Line and material colours multiply. `numCornerVertices` rounds the
// outer side of each bend with that many extra vertices (0: a flat bevel).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/world_drawer.hpp"
#include "runtime/reflect/field_traits.hpp"

namespace rt {

template <class T>
class ComponentClass;

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Component, public WorldDrawer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> material;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    int numCornerVertices = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops the last ones.
    void setPositionCount(int count);
    // Out-of-range indices are ignored (reading one gives the origin).
    void setPosition(int index, Vec3 position);
    Vec3 getPosition(int index) const;
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    // Both ends the same width.
    void setWidth(float width) { startWidth = endWidth = width; }

    // The points in world space, in drawing order (the first again at the end with `loop`).
    std::vector<Vec2> worldPoints() const;
    // One quad per segment of non-zero length, in world space, appended to `out` in order.
    // Each quad takes the width at its ends and the colour at its middle.
    void appendDrawItems(int sortingLayer, std::vector<DrawItem>& out) const override;
    const std::string& drawingLayerName() const override { return sortingLayerName; }

    static void describe(ComponentClass<LineRenderer>& c);
};

}  // namespace rt

RT_ENUM_NAMES(rt::LineTextureMode, "Stretch", "Tile");
