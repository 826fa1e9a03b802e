/*
 * Swings the camera's view size between two limits for as long as the camera exists. start finds
 * the camera and launches zoomCo, which awaits one sweep up and one down in turn.
 */
#include "camera/camera_auto_zoom_in_out_ui.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/mathf.hpp"

RT_REGISTER_COMPONENT(CameraAutoZoomInOutUI);

void CameraAutoZoomInOutUI::start() {
    camera = gameObject().getComponent<rt::Camera>();
    if (!camera) {
        log().error("CameraAutoZoomInOutUI on '" + gameObject().path() + "': no Camera on the same object; no zoom");
        return;
    }
    if (!(speed > 0))
        log().warning("CameraAutoZoomInOutUI on '" + gameObject().path() + "': field 'speed' is " +
                      std::to_string(speed) + ", not positive; the camera stays at minSize");
    startRoutine(zoomCo(), "zoomCo");
}

// Each sweep takes 1 / speed seconds, so 2 at speed 0.5. Clamping p makes the last frame land
// exactly on `to`, where the next sweep begins. With a speed of zero or less p stays 0 and the
// first sweep never ends.
rt::Routine CameraAutoZoomInOutUI::sweep(float from, float to) {
    float p = 0;
    while (p < 1) {
        // Fetched every frame, since the camera may be destroyed between frames.
        rt::Camera* cam = camera.get();
        if (!cam) co_return;
        p = rt::clamp01(p + time().deltaTime() * speed);
        view_.set(*cam, rt::lerp(from, to, p));
        co_await rt::nextFrame();
    }
}

rt::Routine CameraAutoZoomInOutUI::zoomCo() {
    while (camera) {
        co_await sweep(minSize, maxSize);
        co_await sweep(maxSize, minSize);
    }
}
