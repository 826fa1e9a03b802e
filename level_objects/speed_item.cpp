/*
 * Gives the player who touches the pickup its boost, then removes the pickup.
 */
#include "level_objects/speed_item.hpp"

#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void SpeedItem::onTriggerEnter(rt::Collider& other) {
    PlayerCharacter* player = other.gameObject().getComponent<PlayerCharacter>();
    // The isDestroyed test keeps a further contact from granting the boost again once the item is
    // marked for removal.
    if (!player || gameObject().isDestroyed()) return;
    SoundManager::PlaySfx(sound, soundVolume);
    player->SpeedBoost(mulSpeed, time, allowShadowEffect);
    if (Effect) engine().instantiate(*Effect, transform().position(), transform().rotation());
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(SpeedItem);
