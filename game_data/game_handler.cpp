#include "game_data/game_handler.hpp"

#include <string>

#include "game_data/launch_choice.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/storage/store.hpp"

rt::Ref<GameHandler> GameHandler::instnace;

void GameHandler::awake() {
    if (instnace && instnace != this) {
        // Every scene carries a holder so that it can be started on its own; the one of the
        // first scene already holds the run's choice.
        engine().destroy(&gameObject());
        return;
    }
    instnace = this;
    if (const LaunchChoice* choice = engine().system<LaunchChoice>()) {
        if (choice->world >= 1 && choice->level >= 1 && choice->world <= kMaxNumber && choice->level <= kMaxNumber) {
            levelN = choice->level;
            worldN = choice->world - 1;
        } else {
            log().warning("GameHandler: the launch choice world " + std::to_string(choice->world) + " level " +
                          std::to_string(choice->level) + " is not a world and level (both count from 1 to " + std::to_string(kMaxNumber) + "); "
                          "the holder keeps level " + std::to_string(levelN) + " of world " +
                          std::to_string(rt::limits::addClamped(worldN, 1)));
        }
    }
    // Chosen on the command line or not (then world 1, level 1): the labels read the choice.
    storeChoice();
}

void GameHandler::storeChoice() {
    // The menu's level buttons store the level they open, its world page the world; the level
    // labels read both. Unchanged values are not written again.
    rt::Store& store = engine().store();
    if (store.getInt("Level", 0) != levelN) store.setInt("Level", levelN);
    // A world index out of range in the data is reported by the checker; the sum must not wrap.
    const int world = rt::limits::addClamped(worldN, 1);
    if (store.getInt("World", 0) != world) store.setInt("World", world);
}

void GameHandler::checkFields(std::vector<std::string>& problems) const {
    if (worldN < 0 || worldN >= kMaxNumber)
        problems.push_back("field 'worldN' " + std::to_string(worldN) + " is not a world index (0 to " +
                           std::to_string(kMaxNumber - 1) + ")");
    if (levelN < 1 || levelN > kMaxNumber)
        problems.push_back("field 'levelN' " + std::to_string(levelN) + " is not a level number (1 to " +
                           std::to_string(kMaxNumber) + ")");
}

void GameHandler::start() {
    if (instnace != this) return;
    engine().keepAcrossScenes(&gameObject());
}

void GameHandler::onDestroy() {
    if (instnace == this) instnace = nullptr;
}

RT_REGISTER_COMPONENT(GameHandler);
