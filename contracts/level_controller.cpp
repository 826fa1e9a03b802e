/*
 * Builds paths from unpadded numbers: world 2, level 10 gives LevelsData/World2/Level10 and
 * Levels/World2/Level10.
 */
#include "contracts/level_controller.hpp"

std::string LevelController::levelDataPath(int world, int level) {
    return "LevelsData/World" + std::to_string(world) + "/Level" + std::to_string(level);
}

std::string LevelController::levelLayoutPath(int world, int level) {
    return "Levels/World" + std::to_string(world) + "/Level" + std::to_string(level);
}
