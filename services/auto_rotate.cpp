#include "services/auto_rotate.hpp"

#include "runtime/core/engine.hpp"

RT_REGISTER_COMPONENT(AutoRotate);

void AutoRotate::update() {
    // About the world depth axis through its own position: it turns in place whatever its parent.
    transform().rotateAround(transform().position(), rt::Vec3::forward(), speed * time().deltaTime());
}
