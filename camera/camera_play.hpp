// Screen shake requests (earthquakes of bosses, mines, projectiles and falling stones). Each
// request adds a new CameraPlay_Shake to the main camera's object; several requests in a row
// stack several shakes, and each runs out on its own.
//
// The component itself only takes the main camera when its object is created; the requests are
// static so that any code can make them, and take the main camera again whenever it is missing.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/camera.hpp"

class CameraPlay_Shake;

class CameraPlay : public rt::Component {
public:
    // The main camera; none until a CameraPlay is created or a request finds one.
    static rt::Ref<rt::Camera> CurrentCamera;

    // The shake added, or none when there is no main camera to shake (reported).
    static CameraPlay_Shake* EarthQuakeShake(float duration, float Speed, float Size);
    static CameraPlay_Shake* EarthQuakeShake(float duration, float Speed) { return EarthQuakeShake(duration, Speed, 2); }
    static CameraPlay_Shake* EarthQuakeShake(float duration) { return EarthQuakeShake(duration, 15, 2); }
    static CameraPlay_Shake* EarthQuakeShake() { return EarthQuakeShake(1, 15, 2); }

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<CameraPlay>& c) {
        // For scripts and buttons: the full form, the others give its defaults.
        c.op("EarthQuakeShake", &CameraPlay::earthQuakeShakeByName);
    }

private:
    void earthQuakeShakeByName(float duration, float speed, float size) { EarthQuakeShake(duration, speed, size); }
    // The camera to shake: CurrentCamera, else the main camera of a world reached through a
    // live CameraPlay or the scene's CameraFollow (taken as CurrentCamera).
    static rt::Camera* currentCamera();

    static rt::Ref<CameraPlay> instance_;
};
