/*
 * Handles an entry in a fixed order: killAnything switches the object off before the player is
 * even looked for, then a player is dealt with, and only other objects reach the killEnemies test.
 */
#include "enemies/kill_player_on_touch.hpp"
#include "runtime/physics/collider.hpp"

#include "contracts/damage_rules.hpp"
#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"

void KillPlayerOnTouch::onTriggerEnter(rt::Collider& other) {
    rt::GameObject& obj = other.gameObject();
    if (killAnything) {
        obj.setActive(false);
        return;
    }
    if (PlayerCharacter* player = obj.getComponent<PlayerCharacter>()) {
        LevelController* level = LevelController::current();
        if (player->godObstacles == PlayerCharacter::GodObstacles::GetKill && player->isPlaying && level)
            level->GameOver(false);
        // Leaving here keeps killEnemies from switching off a player that god mode spares.
        return;
    }
    if (killEnemies && damage::findDamageable(obj)) obj.setActive(false);
}

RT_REGISTER_COMPONENT(KillPlayerOnTouch);
