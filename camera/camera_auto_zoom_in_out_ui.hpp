// An endless slow zoom in and out of the camera on this object, for menu scenes: the size goes
// from minSize to maxSize and back, a share of speed x dt of the way each frame.
#pragma once
#include "camera/camera_view_size.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/camera.hpp"

class CameraAutoZoomInOutUI : public rt::Component {
public:
    float speed = 1;
    float minSize = 4;
    float maxSize = 5;
    // The camera on this object, taken before the first frame.
    rt::Ref<rt::Camera> camera;

    void start() override;

    static void describe(rt::ComponentClass<CameraAutoZoomInOutUI>& c) {
        c.field("speed", &CameraAutoZoomInOutUI::speed)
            .field("minSize", &CameraAutoZoomInOutUI::minSize)
            .field("maxSize", &CameraAutoZoomInOutUI::maxSize)
            .field("camera", &CameraAutoZoomInOutUI::camera);
    }

private:
    rt::Routine zoomCo();
    rt::Routine sweep(float from, float to);

    CameraViewSize view_;
};
