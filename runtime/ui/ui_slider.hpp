// A value picked by dragging along the element (volume, sensitivity). It shows the value through
// an image's fill amount and a handle's anchors, and reports changes through bindings.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_binding.hpp"
#include "runtime/ui/ui_button.hpp"

namespace rt {

class UiImage;
class RectTransform;

enum class UiSliderDirection { LeftToRight, BottomToTop };

class UiSlider : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiSliderDirection direction = UiSliderDirection::LeftToRight;
    // Shown as the fill amount of this image, if any.
    Ref<UiImage> fill;
    // Its anchors are moved to the value's place along the slider, if any.
    Ref<RectTransform> handle;
    // Called when the value changes; one-argument operations without an argument receive it.
    std::vector<UiBinding> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); reports only a real change.
    void setValue(float v);
    void SetValue(float v) { setValue(v); }
    // 0..1 along the range.
    float normalizedValue() const;

    void pointerEvent(UiPointerEvent event, int pointerId) override;
    void pointerAt(int pointerId, Vec2 screenPos) override;
    bool acceptsPointer() const override { return interactable; }
    void awake() override { show(); }

    static void describe(ComponentClass<UiSlider>& c);

private:
    float clampToRange(float v) const;
    void show();

    float value_ = 0;
    int dragging_ = -1;
};

}  // namespace rt

RT_ENUM_NAMES(rt::UiSliderDirection, "LeftToRight", "BottomToTop");
