/*
 * While the player stays in the trigger, the stay callback asks the scene's CameraFollow for the
 * zoom once. isZooming then makes later stays return early, and lets the exit call undo only a
 * zoom that was really requested.
 */
#include "camera/zoom_zone.hpp"

#include "camera/camera_follow.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"

RT_REGISTER_COMPONENT(ZoomZone);

void ZoomZone::onTriggerStay(rt::Collider& other) {
    if (isZooming || !other.gameObject().getComponent<PlayerCharacter>()) return;
    CameraFollow* cam = engine().findObjectOfType<CameraFollow>();
    if (!cam) {
        // Not marked as zooming, so that a camera that turns up later still gets the request.
        if (!warnedNoCamera_)
            log().warning("ZoomZone on '" + gameObject().path() + "': the scene has no CameraFollow to zoom");
        warnedNoCamera_ = true;
        return;
    }
    cam->ZoomIn(orthographicSize);
    isZooming = true;
}

void ZoomZone::onTriggerExit(rt::Collider& other) {
    if (!isZooming || !other.gameObject().getComponent<PlayerCharacter>()) return;
    if (CameraFollow* cam = engine().findObjectOfType<CameraFollow>()) cam->ZoomOut();
    // Cleared even when no camera was found, so the next entry can ask again.
    isZooming = false;
}
