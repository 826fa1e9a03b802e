/*
 * Works out the position each frame from two stored origins instead of adding up small moves, so
 * rounding does not accumulate.
 */
#include "services/follow_player_offset.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"

RT_REGISTER_COMPONENT(FollowPlayerOffset);

namespace {
constexpr float kFraction = 0.01f;
}

void FollowPlayerOffset::start() {
    startPos_ = transform().position();
    if (rt::Camera* cam = rt::Camera::main(engine())) {
        cameraStart_ = cam->transform().position();
        haveCamera_ = true;
    }
}

void FollowPlayerOffset::update() {
    rt::Camera* cam = rt::Camera::main(engine());
    if (!cam) return;
    const rt::Vec3 c = cam->transform().position();
    // A camera that appears later counts from where it appears.
    if (!haveCamera_) {
        cameraStart_ = c;
        haveCamera_ = true;
    }
    // With speed 50, k is 0.5: a camera 10 units right of its start puts the object 5 units right
    // of its own.
    const float k = speed * kFraction;
    rt::Vec3 p = transform().position();
    p.x = startPos_.x + (c.x - cameraStart_.x) * k;
    p.y = startPos_.y + (c.y - cameraStart_.y) * k;
    transform().setPosition(p);
}
