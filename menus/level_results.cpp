#include "menus/level_results.hpp"

#include <algorithm>
#include <string>

#include "game_data/game_handler.hpp"
#include "level_play/game_manager.hpp"
#include "runtime/math/limits.hpp"
#include "runtime/storage/store.hpp"

void showLevelResults(rt::Engine& engine, const LevelResultLabels& labels,
                      const std::vector<rt::Ref<rt::UiImage>>& keys, const std::shared_ptr<rt::Sprite>& openKey) {
    rt::Store& store = engine.store();
    const int score = store.getInt("Score", 0);
    const int best = std::max(store.getInt("BestScore", 0), score);
    store.setInt("BestScore", best);
    if (labels.score) labels.score->text = "Score : " + std::to_string(score);
    if (labels.bestScore) labels.bestScore->text = "Best Score : " + std::to_string(best);
    if (labels.time) labels.time->text = "Time : " + store.getString("Time", "");
    const int taken = store.getInt("Keys", 0);
    if (taken < 1 || taken > 3) return;
    for (int i = 0; i < taken && static_cast<std::size_t>(i) < keys.size(); ++i)
        if (keys[static_cast<std::size_t>(i)]) keys[static_cast<std::size_t>(i)]->sprite = openKey;
}

void storeWinProgress(rt::Engine& engine) {
    GameManager* gm = GameManager::Instance.get();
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
