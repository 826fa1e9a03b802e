/*
 * Sends the player upward when something reports standing on the spring or when Push is called
 * directly.
 */
#include "level_objects/spring.hpp"

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/game_object.hpp"
#include "services/sound_manager.hpp"

void Spring::start() {
    // An animator set in the data is kept; only an empty field is filled from this object.
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
}

void Spring::StandOnEvent(rt::GameObject*) { Push(); }

void Spring::Push() {
    // The level's player; outside a level (test scenes) the one player there is.
    const LevelController* level = LevelController::current();
    PlayerCharacter* player = level ? level->levelPlayer() : nullptr;
    if (!player) player = PlayerCharacter::current();
    if (!player) return;
    // The horizontal speed is handed back as it is, so only the vertical part is new.
    player->SetForce({player->velocity.x, pushUp}, true);
    ++pushCount;
    if (anim) anim->setTrigger("push");
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

RT_REGISTER_COMPONENT(Spring);
