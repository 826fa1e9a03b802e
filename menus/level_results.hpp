// What the win and lose windows show of the level just played, and the progress a won level
// stores: the score of the run, the best score (kept as the larger of the two, so it never goes
// down), the time the clock stopped on and the keys taken.
#pragma once
#include <memory>
#include <vector>

#include "runtime/core/engine.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_text.hpp"

struct LevelResultLabels {
    rt::UiText* score = nullptr;
    rt::UiText* bestScore = nullptr;
    rt::UiText* time = nullptr;
};

// Fills the labels from the store and stores the best score back. With stored "Keys" 1, 2 or 3,
// that many key images show the open key; any other count leaves them closed.
void showLevelResults(rt::Engine& engine, const LevelResultLabels& labels,
                      const std::vector<rt::Ref<rt::UiImage>>& keys, const std::shared_ptr<rt::Sprite>& openKey);

// The progress of a won level, stored once per game scene at the moment the win is decided (so
// that a player who leaves by Home, or closes the program, keeps it): the next level unlocks
// when the reached one was played; the last level of a world (30) unlocks the next world and
// opens the menu on the world page, any other on the map. A second call in the same scene (the
// win window's Next) stores nothing.
void storeWinProgress(rt::Engine& engine);

// The level number of a world's last level.
inline constexpr int kLastLevelOfWorld = 30;
