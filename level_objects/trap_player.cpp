#include "level_objects/trap_player.hpp"

#include "level_play/game_manager.hpp"
#include "player/player.hpp"

namespace traps {

Player* levelPlayer() {
    if (GameManager::Instance && GameManager::Instance->Player) return GameManager::Instance->Player.get();
    return Player::Instance.get();
}

}  // namespace traps
