#include "services/ui_extensions.hpp"

#include "runtime/log/log.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_scroll_rect.hpp"

namespace {

float along(rt::Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The box around an element's four corners, on the canvas.
rt::Rect enclose(const std::array<rt::Vec2, 4>& corners) {
    rt::Vec2 lo = corners[0], hi = corners[0];
    for (const rt::Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return rt::Rect::minMax(lo, hi);
}

}  // namespace

void UIExtensions::ScrollToCenter(rt::UiScrollRect* scrollRect, const rt::RectTransform* target, int axis) {
    if (!scrollRect) {
        // No scroll view to reach an engine through: the running engine's log hears of it.
        rt::Log::current().warning("UIExtensions.ScrollToCenter: no scroll view given; nothing scrolls");
        return;
    }
    rt::Log& log = scrollRect->log();
    const std::string where = "UIExtensions.ScrollToCenter on '" + scrollRect->gameObject().path() + "': ";
    if (!target) {
        log.warning(where + "no target element given; nothing scrolls");
        return;
    }
    if (axis != 0 && axis != 1) {
        log.warning(where + "axis " + std::to_string(axis) +
                    " is neither 0 (horizontal) nor 1 (vertical); nothing scrolls");
        return;
    }
    auto* view = scrollRect->gameObject().getComponent<rt::RectTransform>();
    rt::RectTransform* content = scrollRect->contentTransform();
    if (!view || !content) {
        log.warning(where + (view ? "its content has no RectTransform" : "the view has no RectTransform") +
                    "; nothing scrolls");
        return;
    }

    // Everything is measured on the canvas: the view's own space differs from it only by an
    // offset and a scale, which the ratio below cancels.
    const rt::Rect viewBox = enclose(view->canvasCorners());
    const rt::Rect targetBox = enclose(target->canvasCorners());
    const rt::Rect contentBox = enclose(content->canvasCorners());
    const float offset = along(viewBox.center(), axis) - along(targetBox.center(), axis);
    const float scrollable = along(contentBox.size(), axis) - along(viewBox.size(), axis);
    if (scrollable <= 1e-4f) return;  // the content fits: there is nothing to scroll

    const float now = along(scrollRect->normalizedPosition(), axis);
    scrollRect->setNormalizedPosition(axis, rt::clamp01(now - offset / scrollable));
}
