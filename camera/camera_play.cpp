/*
 * Turns static shake requests into CameraPlay_Shake components on the main camera's object. The
 * camera is cached in CurrentCamera; when that reads as none, a live CameraPlay or CameraFollow
 * supplies the engine to look it up again.
 */
#include "camera/camera_play.hpp"

#include "runtime/log/log.hpp"


#include "camera/camera_follow.hpp"
#include "camera/camera_play_shake.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"

rt::Ref<rt::Camera> CameraPlay::CurrentCamera;
rt::Ref<CameraPlay> CameraPlay::instance_;

RT_REGISTER_COMPONENT(CameraPlay);

void CameraPlay::awake() {
    instance_ = this;
    CurrentCamera = rt::Camera::main(engine());
}

void CameraPlay::onDestroy() {
    // A newer CameraPlay may already have replaced this one.
    if (instance_ == this) instance_ = nullptr;
}

rt::Camera* CameraPlay::currentCamera() {
    if (rt::Camera* cam = CurrentCamera.get()) return cam;
    rt::Engine* engine = nullptr;
    if (CameraPlay* p = instance_.get()) engine = &p->engine();
    else if (CameraFollow* f = CameraFollow::Instance.get()) engine = &f->engine();
    // Static code has no engine of its own, so without either component there is no world to
    // search.
    if (!engine) return nullptr;
    CurrentCamera = rt::Camera::main(*engine);
    return CurrentCamera.get();
}

CameraPlay_Shake* CameraPlay::EarthQuakeShake(float duration, float Speed, float Size) {
    rt::Camera* cam = currentCamera();
    if (!cam) {
        // No live component to reach a world through: the running engine's log hears of it.
        rt::Log::current().warning(
            "CameraPlay.EarthQuakeShake: no main camera (no CameraPlay or CameraFollow in the scene); the shake is "
            "dropped");
        return nullptr;
    }
    auto* shake = cam->gameObject().addComponent<CameraPlay_Shake>();
    if (!shake) return nullptr;
    // The shake's onEnable reads none of these three values, so they can be set after it is added.
    shake->Duration = duration;
    shake->Speed = Speed;
    shake->Size = Size;
    return shake;
}
