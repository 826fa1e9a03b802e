#include "menus/world_selection.hpp"

#include <algorithm>

#include "game_data/game_handler.hpp"
#include "menus/menu_manager.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/tween/tweens.hpp"
#include "runtime/ui/ui_button.hpp"
#include "services/sound_manager.hpp"

namespace {

rt::Tween fadeGroup(rt::Engine& engine, rt::Ref<rt::CanvasGroup> group, float to, float seconds) {
    if (!group) return {};
    return rt::Tweens::of(engine)
        .value(&group->gameObject(), [group] { return group ? group->alpha : 0.0f; },
               [group](float a) {
                   if (group) group->alpha = a;
               },
               to, seconds)
        .realTime();
}

}  // namespace

int WorldSelection::reachedWorld() const {
    return std::max(1, const_cast<WorldSelection*>(this)->engine().store().getInt("ReachedWorld", 1));
}

void WorldSelection::onEnable() {
    choosing_ = false;
    // Until laid out, every world shows locked and takes no clicks.
    for (const World& w : worlds) {
        if (w.Fade) w.Fade->interactable = false;
        if (w.startBtn) w.startBtn->setActive(false);
        if (w.Locked) w.Locked->setActive(true);
    }
    startRoutine(showCo(), "show");
}

rt::Routine WorldSelection::showCo() {
    co_await rt::waitWhile([] { return MenuManager::instance && MenuManager::instance->fadeIn; });
    rt::Tweens& tweens = rt::Tweens::of(engine());
    fadeGroup(engine(), TopBar, 1.0f, 0.25f);
    if (TopBar) tweens.scaleY(&TopBar->gameObject(), 1.0f, 0.25f).realTime();
    const int reached = reachedWorld();
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const World& w = worlds[i];
        if (w.worldTransf) tweens.scaleY(w.worldTransf, 1.0f, 0.4f).realTime();
        fadeGroup(engine(), w.Fade, 1.0f, 1.0f);
        const int number = static_cast<int>(i) + 1;
        if (number > reached) continue;
        if (w.Locked) w.Locked->setActive(false);
        if (w.Fade) w.Fade->interactable = true;
        if (w.startBtn) w.startBtn->setActive(true);
        if (number == reached && w.startBtn && MenuManager::instance) {
            MenuManager& mm = *MenuManager::instance;
            mm.tweensToKill.push_back(
                tweens.scaleX(w.startBtn, 1.06f, 0.9f).from(1.0f).loops(-1, rt::LoopMode::PingPong).realTime());
            mm.tweensToKill.push_back(
                tweens.scaleY(w.startBtn, 1.1f, 0.4f).from(1.0f).loops(-1, rt::LoopMode::PingPong).realTime());
        }
    }
}

void WorldSelection::UnlockWorld(int worldNumb) {
    if (choosing_) return;
    if (worldNumb < 0 || worldNumb >= reachedWorld() || static_cast<std::size_t>(worldNumb) >= worlds.size()) {
        log().warning("WorldSelection: world " + std::to_string(worldNumb + 1) + " is locked");
        return;
    }
    choosing_ = true;
    SoundManager::Click();
    for (const World& w : worlds) fadeGroup(engine(), w.Fade, 0.0f, 0.5f);
    if (GameHandler::instnace)
        GameHandler::instnace->worldN = worldNumb;
    else
        log().warning("WorldSelection: no GameHandler; the level scene will play world 1");
    if (MenuManager::instance) MenuManager::instance->menuBtn("WorldSelectBtn");
}

void WorldSelection::update() {
    if (choosing_ || (MenuManager::instance && MenuManager::instance->fadeIn)) return;
    const rt::Input& in = engine().input();
    // Only a pressed key can choose; an open window keeps the keys for itself.
    if (!in.anyKeyDown() || !engine().findComponents("LevelWindow").empty()) return;
    if (in.getKeyDown(rt::Key::Return) || in.getKeyDown(rt::Key::KeypadEnter) || in.getKeyDown(rt::Key::Space) ||
        in.getKeyDown(rt::Key::PadA)) {
        UnlockWorld(std::min<int>(reachedWorld(), static_cast<int>(worlds.size())) - 1);
        return;
    }
    static constexpr rt::Key digits[] = {rt::Key::Alpha1, rt::Key::Alpha2, rt::Key::Alpha3,
                                         rt::Key::Alpha4, rt::Key::Alpha5, rt::Key::Alpha6,
                                         rt::Key::Alpha7, rt::Key::Alpha8, rt::Key::Alpha9};
    for (int i = 0; i < 9; ++i)
        if (in.getKeyDown(digits[i])) UnlockWorld(i);
}

RT_REGISTER_COMPONENT(WorldSelection);
