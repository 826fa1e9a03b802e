/*
 * Reads the finished run from the store, raises the stored best score if it was beaten, and fills
 * whichever labels and key images are present.
 */
#include "menus/level_results.hpp"

#include <algorithm>
#include <string>

#include "runtime/storage/store.hpp"

void showLevelResults(rt::Engine& engine, const LevelResultLabels& labels,
                      const std::vector<rt::Ref<rt::UiImage>>& keys, const std::shared_ptr<rt::Sprite>& openKey) {
    rt::Store& store = engine.store();
    const int score = store.getInt("Score", 0);
    // With 120 stored, a score of 90 keeps 120 and a score of 150 replaces it.
    const int best = std::max(store.getInt("BestScore", 0), score);
    store.setInt("BestScore", best);
    if (labels.score) labels.score->text = "Score : " + std::to_string(score);
    if (labels.bestScore) labels.bestScore->text = "Best Score : " + std::to_string(best);
    if (labels.time) labels.time->text = "Time : " + store.getString("Time", "");
    const int taken = store.getInt("Keys", 0);
    if (taken < 1 || taken > 3) return;
    // Also bounded by the list: 3 keys taken with 2 images opens both and stops.
    for (int i = 0; i < taken && static_cast<std::size_t>(i) < keys.size(); ++i)
        if (keys[static_cast<std::size_t>(i)]) keys[static_cast<std::size_t>(i)]->sprite = openKey;
}
