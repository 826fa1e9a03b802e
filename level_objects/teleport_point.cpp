/*
 * Passes the player's entry on to the linked Teleport; other objects are ignored, as is any entry
 * without a running level and its player.
 */
#include "level_objects/teleport_point.hpp"

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/log.hpp"
#include "runtime/physics/collider.hpp"

namespace {
constexpr const char* kNoTeleport = "field 'Teleport' is empty: this end sends the player nowhere";
}

void TeleportPoint::start() {
    if (!Teleport) log().warning("TeleportPoint on '" + gameObject().path() + "': " + kNoTeleport);
}

void TeleportPoint::onTriggerEnter(rt::Collider& other) {
    if (!Teleport || !other.gameObject().getComponent<PlayerCharacter>()) return;
    LevelController* gm = LevelController::current();
    // A player still fading in on this end after a teleport is not sent back.
    if (!gm || !gm->levelPlayer() || !gm->levelPlayer()->isPlaying) return;
    // This end's own position is handed over, because the teleport recognises its first end by an
    // exact match with position1.
    Teleport->TeleportPlayer(transform().position());
}

RT_REGISTER_COMPONENT(TeleportPoint);
