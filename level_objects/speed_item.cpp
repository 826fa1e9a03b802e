#include "level_objects/speed_item.hpp"

#include "player/player.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void SpeedItem::onTriggerEnter(rt::Collider& other) {
    Player* player = other.gameObject().getComponent<Player>();
    if (!player || gameObject().isDestroyed()) return;
    SoundManager::PlaySfx(sound, soundVolume);
    player->SpeedBoost(mulSpeed, time, allowShadowEffect);
    if (Effect) engine().instantiate(*Effect, transform().position(), transform().rotation());
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(SpeedItem);
