#include "level_objects/key_item.hpp"

#include "level_play/game_manager.hpp"
#include "player/player.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void KeyItem::onTriggerEnter(rt::Collider& other) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->Player || &other.gameObject() != &gm->Player->gameObject()) return;
    if (gameObject().isDestroyed()) return;
    if (effect) engine().instantiate(*effect, transform().position());
    SoundManager::PlaySfx(sound);
    gm->setIsHasKey(true);
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(KeyItem);
