/*
 * Turns a pointer's place along the element into a value and shows it. A pointer position becomes
 * a fraction of the screen rectangle, then a value in the range, and goes through setValue, which
 * stores it, refreshes the fill and handle, and runs the bindings if it changed.
 */
#include "runtime/ui/ui_slider.hpp"

#include <cmath>
#include <sstream>

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_image.hpp"

namespace rt {

// The bounds are sorted first, so a reversed range (minValue above maxValue) clamps too.
float UiSlider::clampToRange(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float UiSlider::normalizedValue() const {
    // An empty range would divide by zero below. A reversed one works: from 10 to 0, 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void UiSlider::setValue(float v) {
    v = clampToRange(v);
    if (v == value_) {
        show();
        return;
    }
    // Stored before the bindings run, so one that sets the same value again stops at the check
    // above.
    value_ = v;
    show();
    std::ostringstream text;
    text << value_;
    const std::string arg = text.str();
    runBindings(*this, onValueChanged, "onValueChanged", &arg);
}

void UiSlider::show() {
    const float t = normalizedValue();
    if (UiImage* f = fill.get()) f->fillAmount = t;
    if (RectTransform* h = handle.get()) {
        // Both anchors get the same fraction, and the other axis keeps its own.
        if (direction == UiSliderDirection::LeftToRight) h->anchorMin.x = h->anchorMax.x = t;
        else h->anchorMin.y = h->anchorMax.y = t;
    }
}

void UiSlider::pointerEvent(UiPointerEvent event, int pointerId) {
    if (event == UiPointerEvent::Down) dragging_ = pointerId;
    else if (event == UiPointerEvent::Up && pointerId == dragging_) dragging_ = -1;
}

void UiSlider::pointerAt(int pointerId, Vec2 screenPos) {
    // UiSystem sends the position before Down, so a press arrives here with no drag yet and must
    // pass.
    if (dragging_ >= 0 && pointerId != dragging_) return;
    auto* r = gameObject().getComponent<RectTransform>();
    if (!r) return;
    const Rect area = r->screenRect();
    const float t = direction == UiSliderDirection::LeftToRight
                        ? (area.width > 0 ? (screenPos.x - area.x) / area.width : 0)
                        : (area.height > 0 ? (screenPos.y - area.y) / area.height : 0);
    setValue(minValue + (maxValue - minValue) * clamp01(t));
}

void UiSlider::describe(ComponentClass<UiSlider>& c) {
    c.field("interactable", &UiSlider::interactable)
        .field("minValue", &UiSlider::minValue)
        .field("maxValue", &UiSlider::maxValue)
        .field("value", &UiSlider::value_)
        .field("wholeNumbers", &UiSlider::wholeNumbers)
        .field("direction", &UiSlider::direction)
        .field("fill", &UiSlider::fill)
        .field("handle", &UiSlider::handle)
        .field("onValueChanged", &UiSlider::onValueChanged);
    c.op("SetValue", &UiSlider::SetValue);
}

}  // namespace rt
