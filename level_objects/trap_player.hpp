// The player a trap deals with: the level's player, or outside a level (test scenes) the one
// player there is. None when there is neither.
#pragma once

class PlayerCharacter;

namespace traps {

PlayerCharacter* levelPlayer();

}  // namespace traps
