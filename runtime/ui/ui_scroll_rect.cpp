#include "runtime/ui/ui_scroll_rect.hpp"

#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"

namespace rt {

namespace {

constexpr float kNoOverflow = 1e-4f;

float axisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void setAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Scale from the element's anchored position to canvas units: the local scales of the
// rectangle chain above it, up to the root canvas (the same chain the layout follows).
Vec2 parentScale(const RectTransform& r) {
    Vec2 s{1, 1};
    for (const Transform* t = r.transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (Canvas* c = o.getComponent<Canvas>(); c && rootCanvasOf(o) == c) break;
        if (!o.getComponent<RectTransform>()) break;
        s = Vec2::scale(s, Vec2{t->localScale().x, t->localScale().y});
    }
    return s;
}

}  // namespace

RectTransform* UiScrollRect::contentTransform() const {
    GameObject* c = content.get();
    return c ? c->getComponent<RectTransform>() : nullptr;
}

Rect UiScrollRect::viewRect() const {
    auto* r = gameObject().getComponent<RectTransform>();
    return r ? r->canvasRect() : Rect();
}

Rect UiScrollRect::contentRect() const {
    RectTransform* r = contentTransform();
    return r ? r->canvasRect() : Rect();
}

Vec2 UiScrollRect::normalizedPosition() const {
    const Rect view = viewRect(), box = contentRect();
    Vec2 n;
    for (int a = 0; a < 2; ++a) {
        const float overflow = axisOf(box.size(), a) - axisOf(view.size(), a);
        if (overflow <= kNoOverflow) continue;
        setAxis(n, a, (axisOf(view.min(), a) - axisOf(box.min(), a)) / overflow);
    }
    return n;
}

void UiScrollRect::setNormalizedPosition(Vec2 position) {
    setNormalizedPosition(0, position.x);
    setNormalizedPosition(1, position.y);
}

void UiScrollRect::setNormalizedPosition(int axis, float value) {
    if (axis != 0 && axis != 1) return;
    if (!contentTransform()) {
        log().warning("UiScrollRect on '" + gameObject().path() + "': no content with a RectTransform to scroll");
        return;
    }
    const Rect view = viewRect(), box = contentRect();
    const float overflow = axisOf(box.size(), axis) - axisOf(view.size(), axis);
    if (overflow <= kNoOverflow) return;
    const float wantedMin = axisOf(view.min(), axis) - clamp01(value) * overflow;
    Vec2 delta;
    setAxis(delta, axis, wantedMin - axisOf(box.min(), axis));
    moveContent(delta);
}

void UiScrollRect::SetHorizontalNormalizedPosition(float x) { setNormalizedPosition(0, x); }

void UiScrollRect::SetVerticalNormalizedPosition(float y) { setNormalizedPosition(1, y); }

void UiScrollRect::moveContent(Vec2 canvasDelta) {
    RectTransform* r = contentTransform();
    if (!r) return;
    const Vec2 s = parentScale(*r);
    // A parent scaled to nothing on an axis cannot show any movement along it.
    if (std::fabs(s.x) > 1e-6f) r->anchoredPosition.x += canvasDelta.x / s.x;
    if (std::fabs(s.y) > 1e-6f) r->anchoredPosition.y += canvasDelta.y / s.y;
}

float UiScrollRect::canvasUnitsPerPixel() const {
    auto* r = gameObject().getComponent<RectTransform>();
    Canvas* c = r ? r->canvas() : nullptr;
    const float k = c ? c->scale() : 1.0f;
    return k > 0 ? 1.0f / k : 1.0f;
}

void UiScrollRect::pointerEvent(UiPointerEvent event, int pointerId) {
    if (event == UiPointerEvent::Down && dragging_ < 0) dragging_ = pointerId;
    else if (event == UiPointerEvent::Up && pointerId == dragging_) dragging_ = -1;
}

void UiScrollRect::pointerAt(int pointerId, Vec2 screenPos) {
    // The interface system reports the position just before the press: that is where a drag
    // starts from.
    if (dragging_ < 0 || pointerId != dragging_) {
        lastPointer_ = screenPos;
        havePointer_ = true;
        return;
    }
    const Vec2 moved = havePointer_ ? (screenPos - lastPointer_) * canvasUnitsPerPixel() : Vec2{};
    lastPointer_ = screenPos;
    havePointer_ = true;
    if (!contentTransform()) return;

    // Move along the dragged axes only, then keep the content within its limits on those axes;
    // an axis that is not dragged keeps its position, even one placed outside the limits.
    const Rect view = viewRect(), before = contentRect();
    Vec2 delta;
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        const float overflow = axisOf(before.size(), a) - axisOf(view.size(), a);
        if (overflow <= kNoOverflow) continue;
        const float lo = axisOf(view.min(), a) - overflow, hi = axisOf(view.min(), a);
        const float wantedMin = clamp(axisOf(before.min(), a) + axisOf(moved, a), lo, hi);
        setAxis(delta, a, wantedMin - axisOf(before.min(), a));
    }
    moveContent(delta);
}

void UiScrollRect::describe(ComponentClass<UiScrollRect>& c) {
    c.field("content", &UiScrollRect::content)
        .field("horizontal", &UiScrollRect::horizontal)
        .field("vertical", &UiScrollRect::vertical);
    c.op("SetHorizontalNormalizedPosition", &UiScrollRect::SetHorizontalNormalizedPosition)
        .op("SetVerticalNormalizedPosition", &UiScrollRect::SetVerticalNormalizedPosition);
}

}  // namespace rt
