/*
 * Computes an element's rectangle afresh on every query by climbing its parents; nothing is
 * cached, so a changed field or parent shows at once. The private frame() recurses up to the root
 * canvas and builds pivot, scale and local rectangle on the way back down. The public queries only
 * convert that result: to scaled canvas units, then to screen pixels through the canvas's scale.
 */
#include "runtime/ui/rect_transform.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/ui/canvas.hpp"

namespace rt {

// The climb goes on after a match, so with nested canvases the outermost one replaces those found
// before it.
Canvas* rootCanvasOf(const GameObject& obj) {
    Canvas* found = nullptr;
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Frame RectTransform::frame() const {
    // The parent's rectangle: the whole root canvas, or a parent element's rectangle. Under
    // anything else the element belongs to no canvas and is laid out in an empty rectangle.
    Frame parent;
    if (const Transform* up = transform().parent()) {
        const GameObject& po = up->gameObject();
        Canvas* canvas = po.getComponent<Canvas>();
        // Only the root canvas supplies its own size. A nested canvas falls to the next branch and
        // counts as an ordinary element with its RectTransform.
        if (canvas && rootCanvasOf(po) == canvas) {
            const Vec2 size = canvas->size();
            parent.local = Rect(0, 0, size.x, size.y);
            parent.canvas = canvas;
        } else if (auto* pr = po.getComponent<RectTransform>()) {
            parent = pr->frame();
        }
    }

    // Example on one axis: a parent spanning -100 to 100 with anchors 0 and 1 gives aMin -100 and
    // aMax 100; a sizeDelta of -20 makes the size 180, and a pivot of 0.5 lands at 0 plus
    // anchoredPosition.
    const Vec2 pmin = parent.local.min(), psize = parent.local.size();
    const Vec2 aMin = pmin + Vec2::scale(psize, anchorMin);
    const Vec2 aMax = pmin + Vec2::scale(psize, anchorMax);
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 pivotInParent = aMin + Vec2::scale(aMax - aMin, pivot) + anchoredPosition;

    Frame f;
    f.canvas = parent.canvas;
    // The offset is measured in the parent's local units, so it takes the parent's accumulated
    // scale. The element's own scale joins afterwards and affects only its rectangle and its
    // children.
    f.pivot = parent.pivot + Vec2::scale(pivotInParent, parent.scale);
    const Vec3 s = transform().localScale();
    f.scale = Vec2::scale(parent.scale, Vec2{s.x, s.y});
    f.local = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return f;
}

Rect RectTransform::rect() const { return frame().local; }

Rect RectTransform::canvasRect() const {
    const Frame f = frame();
    const Vec2 a = f.pivot + Vec2::scale(f.local.min(), f.scale);
    const Vec2 b = f.pivot + Vec2::scale(f.local.max(), f.scale);
    // A negative scale mirrors the element; its rectangle is still the same area.
    return Rect::minMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Rect RectTransform::screenRect() const {
    const Frame f = frame();
    const Rect r = canvasRect();
    // Without a canvas, one unit counts as one pixel.
    const float k = f.canvas ? f.canvas->scale() : 1.0f;
    return Rect(r.x * k, r.y * k, r.width * k, r.height * k);
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
    const Rect r = canvasRect();
    return {Vec2{r.x, r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    const Rect r = screenRect();
    return {Vec2{r.x, r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}};
}

bool RectTransform::containsScreenPoint(Vec2 p) const { return screenRect().contains(p); }

Canvas* RectTransform::canvas() const { return frame().canvas; }

void RectTransform::describe(ComponentClass<RectTransform>& c) {
    c.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace rt
