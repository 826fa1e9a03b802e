// What the win and lose windows show of the level just played: the score of the run, the best
// score (kept as the larger of the two, so it never goes down), the time the clock stopped on and
// the keys taken. The progress a won level stores is in game_data/win_progress.hpp.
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
