/*
 * Derives the canvas scale from the screen's pixel size, then the canvas size and camera ratio
 * from that scale. Nothing is cached, so a resize or changed field shows on the next call.
 */
#include "runtime/ui/canvas.hpp"

#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/renderer.hpp"

namespace rt {

float Canvas::scaleFor(Vec2 screen) const {
    // Keeps zero and negative sides out of the logarithms and the divisions here and in size().
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float t = clamp01(matchWidthOrHeight);
    // A 2560x720 screen on a 1280x720 reference has logs 1 and 0; t = 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

Vec2 Canvas::screenSize() const {
    if (auto* r = engine().system<Renderer>()) return {static_cast<float>(r->width()), static_cast<float>(r->height())};
    return referenceResolution;
}

Vec2 Canvas::size() const {
    const Vec2 screen = screenSize();
    return screen / scaleFor(screen);
}

bool Canvas::throughCamera() const { return worldCamera && worldCamera->isActiveAndEnabled(); }

float Canvas::canvasUnitsPerWorldUnit() const {
    // Written as a negation so that a NaN size also falls back to 1.
    if (!throughCamera() || !(worldCamera->orthographicSize > 0)) return 1;
    // The size is half the view's height: 720 pixels at size 5 give 72 per world unit, or 36
    // canvas units at scale 2.
    const float pixelsPerWorldUnit = static_cast<float>(worldCamera->pixelHeight()) / (2 * worldCamera->orthographicSize);
    return pixelsPerWorldUnit / scale();
}

void Canvas::describe(ComponentClass<Canvas>& c) {
    c.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("worldCamera", &Canvas::worldCamera);
}

void CanvasGroup::describe(ComponentClass<CanvasGroup>& c) {
    c.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace rt
