#include "level_play/reset_data.hpp"

#include <string>

#include "game_data/global_value.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr int kWorldsUnlocked = 2147483647;
constexpr int kLevelScoreUnlocked = 10000;
constexpr int kLevelHighestUnlocked = 9999;
// Levels "1" .. "99" each have a key of their own.
constexpr int kNumberedLevels = 99;

}  // namespace

void ResetData::start() {
    // Seam: once the character holder exists, ask it here to refresh the picked character.
}

void ResetData::Reset() {
    engine().store().deleteAll();
    reloadActiveScene();
    click();
}

void ResetData::UnlockAll() {
    rt::Store& store = engine().store();
    store.setInt(GlobalValue::WorldReached, kWorldsUnlocked);
    for (int level = 1; level <= kNumberedLevels; ++level) store.setInt(std::to_string(level), kLevelScoreUnlocked);
    GlobalValue::SetLevelHighest(kLevelHighestUnlocked);
    reloadActiveScene();
    click();
}

void ResetData::reloadActiveScene() {
    rt::Scenes& scenes = engine().scenes();
    const int index = scenes.activeIndex();
    if (index < 0) {
        log().error("ResetData on '" + gameObject().path() + "': the active scene \"" + scenes.activeName() +
                    "\" is not in the scene list (scenes.json); nothing is reloaded");
        return;
    }
    scenes.loadAsync(scenes.list()[static_cast<std::size_t>(index)].name);
}

void ResetData::click() {
    // A menu started on its own has no sound manager; the button then stays silent.
    if (SoundManager::Instance) SoundManager::Click();
}

RT_REGISTER_COMPONENT(ResetData);
