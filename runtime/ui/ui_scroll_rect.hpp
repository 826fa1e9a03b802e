// A scroll view: its own rectangle is the window onto a larger `content` element, which it moves
// to show a part of it. The position is normalised per axis: 0 shows the content's left (or
// bottom) edge at the view's left (or bottom) edge, 1 its right (or top) edge at the view's.
// Dragging a pointer over the view scrolls it along the enabled axes, within those limits.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_button.hpp"

namespace rt {

class RectTransform;

class UiScrollRect : public Component, public UiPointerHandler {
public:
    // The moving element (with a RectTransform), usually a child of the view.
    Ref<GameObject> content;
    // Axes that dragging scrolls; setting the position works on both regardless.
    bool horizontal = true;
    bool vertical = true;

    // 0..1 per axis from where the content is now; 0 on an axis where it does not overflow the
    // view (nothing to scroll).
    Vec2 normalizedPosition() const;
    // Moves the content to that position, each axis clamped to 0..1; an axis where the content
    // does not overflow the view is left alone.
    void setNormalizedPosition(Vec2 position);
    // The same along one axis (0 horizontal, 1 vertical), the other left where it is.
    void setNormalizedPosition(int axis, float value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // The view's and the content's rectangles on the canvas (canvas units, scale applied); an
    // empty rectangle when the element has no RectTransform.
    Rect viewRect() const;
    Rect contentRect() const;
    RectTransform* contentTransform() const;

    void pointerEvent(UiPointerEvent event, int pointerId) override;
    void pointerAt(int pointerId, Vec2 screenPos) override;
    void onDisable() override { dragging_ = -1; }

    static void describe(ComponentClass<UiScrollRect>& c);

private:
    // Shifts the content by a distance in canvas units.
    void moveContent(Vec2 canvasDelta);
    // Canvas units per screen pixel at the view.
    float canvasUnitsPerPixel() const;

    int dragging_ = -1;
    Vec2 lastPointer_;
    bool havePointer_ = false;
};

}  // namespace rt
