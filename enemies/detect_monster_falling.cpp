/*
 * When the player enters, plays the show-up sound and clears the body's kinematic flag, which
 * hands it to the physics simulation.
 */
#include "enemies/detect_monster_falling.hpp"

#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void DetectMonsterFalling::onTriggerEnter(rt::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    SoundManager::PlaySfx(soundShowUp);
    if (monsterIV) monsterIV->setKinematic(false);
}

RT_REGISTER_COMPONENT(DetectMonsterFalling);
