// Helpers for interface views. ScrollToCenter brings an element of a scroll view's content to
// the middle of the view along one axis (as far as the content's ends allow), as a list does
// for its selected entry.
#pragma once

namespace rt {
class RectTransform;
class UiScrollRect;
}  // namespace rt

class UIExtensions {
public:
    // axis 0: horizontal, 1: vertical. Does nothing, with a warning, when an argument is
    // missing or the axis is neither; and nothing when the content fits in the view.
    static void ScrollToCenter(rt::UiScrollRect* scrollRect, const rt::RectTransform* target, int axis);
};
