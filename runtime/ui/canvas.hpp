// A screen-space interface root. Its descendants with rectangle transforms are laid out inside
// the screen, in canvas units that scale with the screen from a reference resolution, so that a
// layout made for 1280x720 fits any window.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

class Camera;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    // 0: the scale follows the width ratio, 1: the height ratio; in between, blended in log
    // space so that doubling one side and halving the other cancel out at 0.5.
    float matchWidthOrHeight = 0.5f;
    // Higher canvases draw later (on top) and are hit-tested first.
    int sortingOrder = 0;
    // A camera the canvas is drawn through: the canvas still fills the screen, but it moves with
    // that camera's image (its shakes) and its units can be matched to the camera's world units.
    // None, or a camera that is off or gone: a plain overlay.
    Ref<Camera> worldCamera;

    // Whether it is drawn through an active camera now.
    bool throughCamera() const;
    // Canvas units that one world unit of its camera covers on the screen now (the camera's
    // pixels per unit over the canvas scale); 1 for a plain overlay.
    float canvasUnitsPerWorldUnit() const;

    // Pixels per canvas unit for a screen of this size.
    float scaleFor(Vec2 screenSize) const;
    // The current target size in pixels (the renderer's, or the reference size without one).
    Vec2 screenSize() const;
    float scale() const { return scaleFor(screenSize()); }
    // The screen measured in canvas units.
    Vec2 size() const;

    static void describe(ComponentClass<Canvas>& c);
};

// Fades and blocks a whole panel: its values multiply into every element below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void describe(ComponentClass<CanvasGroup>& c);
};

}  // namespace rt
