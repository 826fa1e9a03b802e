// An orthographic camera looking down the z axis at the x/y plane. Screen points are in pixels
// of the drawing target with the origin at the bottom-left and y up (as the input layer uses);
// viewport points go from (0, 0) bottom-left to (1, 1) top-right. The camera's rotation is not
// used: the game only moves and zooms it.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"

namespace rt {

template <class T>
class ComponentClass;

class Camera : public Component {
public:
    // Half the view height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Order among cameras for layers that list them; the renderer draws through the main
    // camera only.
    float depth = -1;
    // Perspective settings kept for code that sizes things from them (a background quad set in
    // front of the camera); the view itself stays orthographic.
    float nearClipPlane = 0.3f;
    float fieldOfView = 60;

    // Size of the drawing target (the installed renderer's, else 1280x720).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The world rectangle the camera sees.
    Rect worldRect() const;

    // z of the result is the world point's distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // z of the screen point is that distance; the result's z is the camera's z plus it.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled camera
    // of an active object in creation order, else none.
    static Camera* main(Engine& engine);

    static void describe(ComponentClass<Camera>& c);
};

}  // namespace rt
