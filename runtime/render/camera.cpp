/*
 * Converts points between world, viewport and screen space and picks the main camera. Viewport
 * space is the middle step: the world-to-screen conversions chain the two smaller ones in each
 * direction. Nothing is cached, so each call uses the current transform, orthographicSize and
 * target size. orthographicSize must not be 0 when converting from the world, since it ends up in
 * the divisor.
 */
#include "runtime/render/camera.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/renderer.hpp"

namespace rt {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

}  // namespace

int Camera::pixelWidth() const {
    // At least 1, so that aspect and screenToViewportPoint never divide by zero.
    if (auto* r = engine().system<Renderer>()) return std::max(1, r->width());
    return kDefaultWidth;
}

int Camera::pixelHeight() const {
    if (auto* r = engine().system<Renderer>()) return std::max(1, r->height());
    return kDefaultHeight;
}

// Dividing as floats keeps the fraction: 1280 by 720 gives about 1.78, not 1.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Rect Camera::worldRect() const {
    const Vec3 p = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return Rect(p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 p = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // With size 5 and the camera at y = 0, world y = 5 gives 5 / 10 + 0.5 = 1, the top edge.
    return {(world.x - p.x) / (2 * halfW) + 0.5f, (world.y - p.y) / (2 * halfH) + 0.5f, world.z - p.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    const Vec3 p = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Exact inverse of the step above, apart from rounding: viewport y = 1 gives 0.5 * 10 = 5
    // again.
    return {p.x + (vp.x - 0.5f) * 2 * halfW, p.y + (vp.y - 0.5f) * 2 * halfH, p.z + vp.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Camera* Camera::main(Engine& engine) {
    // The engine keeps the list of cameras: asked every frame, this walks the cameras only.
    Camera* first = nullptr;
    for (Component* comp : engine.findIndexed(
             "rt::Camera", [](const Component& c, std::string_view) { return dynamic_cast<const Camera*>(&c) != nullptr; })) {
        // The static cast relies on the filter above having accepted Camera objects only.
        auto* c = static_cast<Camera*>(comp);
        if (!c->enabled()) continue;
        // A tagged camera ends the search at once; an untagged one is just remembered in case no
        // tagged one follows.
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::describe(ComponentClass<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("fieldOfView", &Camera::fieldOfView);
}

}  // namespace rt
