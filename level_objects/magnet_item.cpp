/*
 * Spends the pickup on the first contact with an object that has a PlayerCharacter: sound, effect,
 * the magnet's timer, then removal.
 */
#include "level_objects/magnet_item.hpp"

#include "level_objects/magnet.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void MagnetItem::onTriggerEnter(rt::Collider& other) {
    if (!other.gameObject().getComponent<PlayerCharacter>() || gameObject().isDestroyed()) return;
    SoundManager::PlaySfx(sound, soundVolume);
    if (Effect) engine().instantiate(*Effect, transform().position(), transform().rotation());
    // The pickup is used up even when no Magnet exists; then just the sound and effect are left.
    if (Magnet* magnet = Magnet::Instance.get()) magnet->ActiveMagnet(timeUse);
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(MagnetItem);
