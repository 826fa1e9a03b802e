#include "services/follow_mouse.hpp"

#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"

RT_REGISTER_COMPONENT(FollowMouse);

namespace {

// Where the element's pivot lies on its canvas, in canvas units.
rt::Vec2 pivotOnCanvas(const rt::RectTransform& r) {
    const rt::Rect box = r.canvasRect();
    return box.min() + rt::Vec2::scale(box.size(), r.pivot);
}

// An interface element: its pivot goes under the pointer.
void followOnCanvas(rt::RectTransform& r, rt::Canvas& canvas, rt::Vec2 screen) {
    const float k = canvas.scale();
    if (k <= 0) return;
    const rt::Vec2 goal = screen / k;
    const rt::Vec2 before = pivotOnCanvas(r);
    const rt::Vec2 want = goal - before;
    if (want.sqrLength() < 1e-10f) return;
    // The parents' scales stand between the anchored position and the canvas: a first move
    // tells how far one unit goes, and a second one corrects by it.
    r.anchoredPosition += want;
    const rt::Vec2 moved = pivotOnCanvas(r) - before;
    rt::Vec2 fix;
    if (std::fabs(moved.x) > 1e-6f) fix.x = want.x * (want.x / moved.x) - want.x;
    if (std::fabs(moved.y) > 1e-6f) fix.y = want.y * (want.y / moved.y) - want.y;
    r.anchoredPosition += fix;
}

}  // namespace

void FollowMouse::onEnable() { input().setCursorVisible(false); }

void FollowMouse::onDisable() { input().setCursorVisible(true); }

void FollowMouse::update() {
    const rt::Vec2 screen = input().mousePosition();
    if (auto* r = gameObject().getComponent<rt::RectTransform>()) {
        if (rt::Canvas* canvas = r->canvas()) {
            followOnCanvas(*r, *canvas, screen);
            return;
        }
    }
    rt::Camera* cam = rt::Camera::main(engine());
    if (!cam) return;
    rt::Vec3 p = transform().position();
    // The world point under the pointer, at the object's own depth.
    const rt::Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, p.z - cam->transform().position().z});
    p.x = w.x;
    p.y = w.y;
    transform().setPosition(p);
}
