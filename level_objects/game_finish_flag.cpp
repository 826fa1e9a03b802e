/*
 * One trigger contact drives the whole finish, and the manager's state guards it: if the level is
 * already finished, by this flag or otherwise, nothing happens.
 */
#include "level_objects/game_finish_flag.hpp"

#include "level_play/game_manager.hpp"
#include "player/player.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void GameFinishFlag::onTriggerEnter(rt::Collider& other) {
    if (!isAlive() || !other.gameObject().getComponent<Player>()) return;
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->State == GameManager::GameState::Finish) return;
    gm->GameFinish(0);
    if (auto* anim = gameObject().getComponent<rt::Animator>()) anim->setBool("finish", true);
    SoundManager::PlaySfx(sound, 0.5f);
    // Comes last, as the steps before it still use this component's object and sound.
    destroySelf();
}

RT_REGISTER_COMPONENT(GameFinishFlag);
