#include "level_objects/trap_player.hpp"

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"

namespace traps {

PlayerCharacter* levelPlayer() {
    if (LevelController::current() && LevelController::current()->levelPlayer()) return LevelController::current()->levelPlayer();
    return PlayerCharacter::current();
}

}  // namespace traps
