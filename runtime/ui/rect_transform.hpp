// The rectangle of an interface element, placed relative to its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself) and offsets in canvas units. It sits
// beside the object's transform, whose local scale scales the element about its pivot.
// Interface rectangles stay axis-aligned: the transform's rotation and position are not used.
#pragma once
#include <array>

#include "runtime/core/component.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // From the anchor point (the pivot's share of the anchor rectangle) to the pivot.
    Vec2 anchoredPosition;
    // Size beyond the anchor rectangle: the whole size when both anchors meet.
    Vec2 sizeDelta{100, 100};

    // Local rectangle around the pivot in canvas units, before scale (x = -pivot.x * width).
    Rect rect() const;
    // Where the element lies on its canvas, in canvas units from the bottom-left, scale applied.
    Rect canvasRect() const;
    // The same in screen pixels (origin bottom-left).
    Rect screenRect() const;
    // Corners bottom-left, top-left, top-right, bottom-right, in canvas units and in pixels.
    std::array<Vec2, 4> canvasCorners() const;
    std::array<Vec2, 4> screenCorners() const;
    bool containsScreenPoint(Vec2 screenPoint) const;

    // The root canvas above this element; none when it is not under one.
    Canvas* canvas() const;

    static void describe(ComponentClass<RectTransform>& c);

private:
    // The element's frame on its canvas: the pivot's position and the scale of the chain.
    struct Frame {
        Vec2 pivot;
        Vec2 scale{1, 1};
        Rect local;
        Canvas* canvas = nullptr;
    };
    Frame frame() const;
};

// The first Canvas on this object or an ancestor, nearest the root.
Canvas* rootCanvasOf(const GameObject& obj);

}  // namespace rt
