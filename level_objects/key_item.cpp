/*
 * Gives the level its key when the level's own player object touches the item, then removes the
 * item; the player is matched by object identity, not by tag.
 */
#include "level_objects/key_item.hpp"

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void KeyItem::onTriggerEnter(rt::Collider& other) {
    LevelController* gm = LevelController::current();
    PlayerCharacter* player = gm ? gm->levelPlayer() : nullptr;
    if (!player || &other.gameObject() != &player->gameObject()) return;
    // Another contact after destroy was called must not repeat the effect and sound.
    if (gameObject().isDestroyed()) return;
    if (effect) engine().instantiate(*effect, transform().position());
    SoundManager::PlaySfx(sound);
    gm->setIsHasKey(true);
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(KeyItem);
