/*
 * Finds the level's player, or falls back to the current player character when the level gives
 * none.
 */
#include "level_objects/trap_player.hpp"

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"

namespace traps {

PlayerCharacter* levelPlayer() {
    if (LevelController* level = LevelController::current())
        if (PlayerCharacter* p = level->levelPlayer()) return p;
    return PlayerCharacter::current();
}

}  // namespace traps
