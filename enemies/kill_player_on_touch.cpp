#include "enemies/kill_player_on_touch.hpp"
#include "runtime/physics/collider.hpp"

#include "contracts/damage_rules.hpp"
#include "level_play/game_manager.hpp"
#include "player/player.hpp"

void KillPlayerOnTouch::onTriggerEnter(rt::Collider& other) {
    rt::GameObject& obj = other.gameObject();
    if (killAnything) {
        obj.setActive(false);
        return;
    }
    if (Player* player = obj.getComponent<Player>()) {
        if (player->godObstacles == Player::GodObstacles::GetKill && player->isPlaying && GameManager::Instance)
            GameManager::Instance->GameOver(false);
        return;
    }
    if (killEnemies && damage::findDamageable(obj)) obj.setActive(false);
}

RT_REGISTER_COMPONENT(KillPlayerOnTouch);
