/*
 * Registers the last awakened camera as Instance; an older one's destruction leaves it.
 */
#include "player/camera_follow.hpp"

rt::Ref<CameraFollow> CameraFollow::Instance;

void CameraFollow::awake() { Instance = this; }

void CameraFollow::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

RT_REGISTER_COMPONENT(CameraFollow);
