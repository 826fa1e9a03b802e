/*
 * Plays the finish panel as one timed routine: awake hides the buttons, then start runs showCo,
 * which picks the holder by level type, shows the buttons and reveals the taken scrolls.
 */
#include "menus/menu_gamefinish.hpp"

#include "game_data/global_value.hpp"
#include "game_data/level_map_type.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

void Menu_Gamefinish::awake() {
    if (Buttons) Buttons->setActive(false);
}

void Menu_Gamefinish::start() { startRoutine(showCo(), "show"); }

rt::Routine Menu_Gamefinish::showCo() {
    const LevelMapType* map = LevelMapType::Instance.get();
    const bool boss = map && map->levelType == LEVELTYPE::BossFight;
    // Without level settings neither holder is shown.
    if (ScrollHolder) ScrollHolder->setActive(map && map->levelType == LEVELTYPE::Normal);
    if (BossHolder) BossHolder->setActive(boss);
    if (Buttons) Buttons->setActive(true);
    const rt::Ref<rt::GameObject> scrolls[] = {scroll1, scroll2, scroll3};
    const std::shared_ptr<rt::AudioClip> sounds[] = {soundScroll1, soundScroll2, soundScroll3};
    for (const auto& s : scrolls)
        if (s) s->setActive(false);
    co_await rt::waitSeconds(0.5f);
    if (boss) {
        co_await rt::waitSeconds(2.0f);
        co_return;
    }
    // Scrolls count from 1, the arrays from 0. With scrolls 1 and 3 taken, the first appears after
    // 0.5 s and the third a second later, at 1.5 s.
    for (int n = 1; n <= 3; ++n) {
        // A scroll not taken is passed over without a pause.
        if (!GlobalValue::IsScrollLevelAte(n)) continue;
        if (scrolls[n - 1]) scrolls[n - 1]->setActive(true);
        SoundManager::PlaySfx(sounds[n - 1]);
        co_await rt::waitSeconds(1.0f);
    }
}

RT_REGISTER_COMPONENT(Menu_Gamefinish);
