#include "game_data/win_progress.hpp"

#include "contracts/level_controller.hpp"
#include "game_data/game_handler.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/storage/store.hpp"

void storeWinProgress(rt::Engine& engine) {
    LevelController* gm = LevelController::current();
    if (gm) {
        if (gm->winProgressStored) return;
        gm->winProgressStored = true;
    }
    const int played = GameHandler::instnace ? GameHandler::instnace->levelN : gm ? gm->levelNumber : 1;
    const int world = GameHandler::instnace ? rt::limits::addClamped(GameHandler::instnace->worldN, 1) : gm ? gm->worldNumber : 1;
    rt::Store& store = engine.store();
    // "ReachLevel" counts the levels of the newest world only: a level of an earlier world,
    // played again, unlocks nothing there, nor a world beyond the next one.
    const bool newestWorld = world == store.getInt("ReachedWorld", 1);
    const int reached = store.getInt("ReachLevel", 1);
    if (newestWorld && reached == played) store.setInt("ReachLevel", rt::limits::addClamped(reached, 1));
    if (newestWorld && played == kLastLevelOfWorld) {
        store.setInt("WorldIsUnlocking", 1);
        store.setInt("ReachedWorld", rt::limits::addClamped(store.getInt("ReachedWorld", 1), 1));
    } else {
        store.setInt("Win", 1);
    }
}
