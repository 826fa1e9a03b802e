#include "level_objects/spring.hpp"

#include "level_play/game_manager.hpp"
#include "player/player.hpp"
#include "runtime/core/game_object.hpp"
#include "services/sound_manager.hpp"

void Spring::start() {
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
}

void Spring::StandOnEvent(rt::GameObject*) { Push(); }

void Spring::Push() {
    // The level's player; outside a level (test scenes) the one player there is.
    Player* player = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
    if (!player) player = Player::Instance.get();
    if (!player) return;
    player->SetForce({player->velocity.x, pushUp}, true);
    ++pushCount;
    if (anim) anim->setTrigger("push");
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

RT_REGISTER_COMPONENT(Spring);
