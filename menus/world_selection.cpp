/*
 * Drives the world page: lays the worlds out, moves the focus and hands over the chosen world.
 * awake records each world's resting height, onEnable resets the page to its locked look, and
 * showCo raises the worlds and opens the reached ones once the menu's fade is over. Keys read in
 * update lead to slide, chooseFocused or UnlockWorld. A successful choice sets choosing_, which
 * blocks further input until the page is enabled again. World indices count from 0 while the
 * reached world counts from 1, so index i is open when i < reachedWorld(). The tweens run in real
 * time, independent of the game's time scale.
 */
#include "menus/world_selection.hpp"

#include <algorithm>

#include "game_data/game_handler.hpp"
#include "menus/menu_manager.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/tween/tweens.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_tweens.hpp"
#include "services/sound_manager.hpp"

namespace {

// Gives null for an empty reference as well as for an object without a rect, so callers need one
// check.
rt::RectTransform* rectOf(const rt::Ref<rt::GameObject>& obj) {
    return obj ? obj->getComponent<rt::RectTransform>() : nullptr;
}

}  // namespace

// The cast only lets a const method get at the engine's store; nothing is written. A stored 0 or
// negative number is raised to 1, which keeps the first world open.
int WorldSelection::reachedWorld() const {
    return std::max(1, const_cast<WorldSelection*>(this)->engine().store().getInt("ReachedWorld", 1));
}

void WorldSelection::awake() {
    for (const World& w : worlds) {
        const rt::RectTransform* r = rectOf(w.worldTransf);
        // A world without a rect still adds an entry, so homeY_[i] keeps matching worlds[i].
        homeY_.push_back(r ? r->anchoredPosition.y : 0.0f);
    }
}

// Works from the heights saved in awake, not the current ones, so reopening the page does not sink
// the worlds further: a home of 100 with riseFrom 80 starts at 20 each time. The opening focus is
// limited to the worlds that exist; with 5 worlds and a reached world of 7 it lands on index 4.
void WorldSelection::onEnable() {
    choosing_ = false;
    // Until laid out, every world shows locked, takes no clicks and waits below its place.
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const World& w = worlds[i];
        if (w.Fade) w.Fade->interactable = false;
        if (w.startBtn) w.startBtn->setActive(false);
        if (w.Locked) w.Locked->setActive(true);
        if (rt::RectTransform* r = rectOf(w.worldTransf); r && i < homeY_.size()) r->anchoredPosition.y = homeY_[i] - riseFrom;
    }
    for (const rt::Ref<rt::GameObject>& l : lights)
        if (l) l->setActive(false);
    // The page opens on the newest open world.
    focus(std::clamp(reachedWorld(), 1, std::max(1, static_cast<int>(worlds.size()))) - 1, false);
    startRoutine(showCo(), "show");
}

rt::Routine WorldSelection::showCo() {
    // The instance is looked up again at each check, so the wait also ends if there is no menu
    // manager.
    co_await rt::waitWhile([] { return MenuManager::instance && MenuManager::instance->fadeIn; });
    rt::Tweens& tweens = rt::Tweens::of(engine());
    rt::ui::fadeGroup(tweens, TopBar.get(), 1.0f, 0.25f).realTime();
    if (TopBar) tweens.scaleY(&TopBar->gameObject(), 1.0f, 0.25f).realTime();
    const int reached = reachedWorld();
    // Fetched after the routine's only wait. Nothing below suspends, so this plain pointer is not
    // held across frames.
    MenuManager* mm = MenuManager::instance.get();
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const World& w = worlds[i];
        if (i < homeY_.size()) rt::ui::moveAnchoredY(tweens, rectOf(w.worldTransf), homeY_[i], 0.3f).realTime();
        if (w.worldTransf) tweens.scaleY(w.worldTransf, 1.0f, 0.4f).realTime();
        rt::ui::fadeGroup(tweens, w.Fade.get(), 1.0f, 1.0f).realTime();
        const int number = static_cast<int>(i) + 1;
        // Locked worlds rise and fade in too, but keep the state onEnable gave them. With 2
        // reached, indices 0 and 1 go on and index 2 stops here.
        if (number > reached) continue;
        if (w.Locked) w.Locked->setActive(false);
        if (w.Fade) w.Fade->interactable = true;
        if (w.startBtn) w.startBtn->setActive(true);
        if (i < lights.size() && lights[i]) {
            // Open worlds glow, breathing slowly; the glow stops with the menu's other loops.
            lights[i]->setActive(true);
            rt::Tween breath = rt::ui::fadeGraphic(tweens, lights[i]->getComponent<rt::UiGraphic>(), 0.45f, 1.4f)
                                   .loops(-1, rt::LoopMode::PingPong)
                                   .ease(rt::Ease::InOutSine)
                                   .realTime();
            if (mm) mm->tweensToKill.push_back(breath);
        }
        // Only the newest open world pulses. Its width and height swing at different speeds, 0.9 s
        // and 0.4 s, and both loops are endless, so they start only when there is a manager to
        // hold them for stopping.
        if (number == reached && w.startBtn && mm) {
            mm->tweensToKill.push_back(
                tweens.scaleX(w.startBtn, 1.06f, 0.9f).from(1.0f).loops(-1, rt::LoopMode::PingPong).realTime());
            mm->tweensToKill.push_back(
                tweens.scaleY(w.startBtn, 1.1f, 0.4f).from(1.0f).loops(-1, rt::LoopMode::PingPong).realTime());
        }
    }
}

// Moving the row by the opposite of a world's x brings that world to the row's origin: a world at
// x 600 needs the strip at -600. An index out of range or a world without a rect gives 0.
float WorldSelection::stripXFor(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= worlds.size()) return 0;
    const rt::RectTransform* r = rectOf(worlds[static_cast<std::size_t>(index)].worldTransf);
    return r ? -r->anchoredPosition.x : 0.0f;
}

void WorldSelection::focus(int index, bool animate) {
    if (worlds.empty()) return;
    focused_ = std::clamp(index, 0, static_cast<int>(worlds.size()) - 1);
    const rt::RectTransform* world = rectOf(worlds[static_cast<std::size_t>(focused_)].worldTransf);
    // The frame takes the world's x unchanged, so it has to be placed in the same coordinates as
    // the worlds. It jumps there even when the row slides.
    if (rt::RectTransform* frame = rectOf(focusFrame); frame && world) frame->anchoredPosition.x = world->anchoredPosition.x;
    rt::RectTransform* row = rectOf(strip);
    if (!row) return;
    // A slide still running would keep writing the row's x and fight the new slide, or undo the
    // direct placement below.
    slide_.cancel();
    const float x = stripXFor(focused_);
    if (animate)
        slide_ = rt::ui::moveAnchoredX(rt::Tweens::of(engine()), row, x, slideTime).ease(rt::Ease::OutCubic).realTime();
    else
        row->anchoredPosition.x = x;
}

void WorldSelection::slide(int step) {
    if (choosing_ || worlds.empty()) return;
    // focus holds the index at the ends, so comparing before and after keeps the click silent when
    // there was no world to move to.
    const int before = focused_;
    focus(focused_ + step, true);
    if (focused_ != before) SoundManager::Click();
}

void WorldSelection::chooseFocused() {
    if (choosing_ || worlds.empty()) return;
    if (focused_ < reachedWorld()) {
        UnlockWorld(focused_);
        return;
    }
    // Locked: the lock shakes, and nothing else happens.
    const World& w = worlds[static_cast<std::size_t>(focused_)];
    rt::RectTransform* lock = rectOf(w.Locked);
    // A shake already under way is left to finish, so repeated presses do not pile up.
    if (lock && !rt::Tweens::of(engine()).isTweening(&lock->gameObject()))
        rt::ui::punchAnchored(rt::Tweens::of(engine()), lock, {18, 0}, 0.4f, 8, 1).realTime();
}

// Checks the index itself, because the digit keys and the registered operation can pass a locked
// or nonexistent world. A refusal leaves choosing_ unset, so the page stays usable.
void WorldSelection::UnlockWorld(int worldNumb) {
    if (choosing_) return;
    if (worldNumb < 0 || worldNumb >= reachedWorld() || static_cast<std::size_t>(worldNumb) >= worlds.size()) {
        log().warning("WorldSelection: world " + std::to_string(worldNumb + 1) + " is locked");
        return;
    }
    choosing_ = true;
    SoundManager::Click();
    rt::Tweens& tweens = rt::Tweens::of(engine());
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const World& w = worlds[i];
        rt::ui::fadeGroup(tweens, w.Fade.get(), 0.0f, 0.5f).realTime();
        // Measured from the resting height, so a world still rising ends at the same spot: a home
        // of 100 with fallTo 900 goes to -800.
        if (i < homeY_.size()) rt::ui::moveAnchoredY(tweens, rectOf(w.worldTransf), homeY_[i] - fallTo, 0.3f).realTime();
    }
    // The world number, counted from 0, is stored before menuBtn runs, so whatever that call opens
    // can already read it.
    if (GameHandler::instnace)
        GameHandler::instnace->worldN = worldNumb;
    else
        log().warning("WorldSelection: no GameHandler; the level scene will play world 1");
    if (MenuManager::instance) MenuManager::instance->menuBtn("WorldSelectBtn");
}

void WorldSelection::update() {
    if (choosing_ || (MenuManager::instance && MenuManager::instance->fadeIn)) return;
    const rt::Input& in = engine().input();
    // Only a pressed key can act; an open window keeps the keys for itself.
    if (!in.anyKeyDown() || !engine().findComponents("LevelWindow").empty()) return;
    if (in.getKeyDown(rt::Key::Return) || in.getKeyDown(rt::Key::KeypadEnter) || in.getKeyDown(rt::Key::Space) ||
        in.getKeyDown(rt::Key::PadA)) {
        chooseFocused();
        // Leaves at once so that an arrow or digit pressed in the same frame cannot move the focus
        // after the choice.
        return;
    }
    if (in.getKeyDown(rt::Key::LeftArrow) || in.getKeyDown(rt::Key::A) || in.getKeyDown(rt::Key::PadDpadLeft)) slide(-1);
    if (in.getKeyDown(rt::Key::RightArrow) || in.getKeyDown(rt::Key::D) || in.getKeyDown(rt::Key::PadDpadRight)) slide(1);
    static constexpr rt::Key digits[] = {rt::Key::Alpha1, rt::Key::Alpha2, rt::Key::Alpha3,
                                         rt::Key::Alpha4, rt::Key::Alpha5, rt::Key::Alpha6,
                                         rt::Key::Alpha7, rt::Key::Alpha8, rt::Key::Alpha9};
    // Key 1 stands for index 0. A locked world still gets the focus, but UnlockWorld then refuses
    // it with a warning and, unlike chooseFocused, no shake. A digit beyond the last world moves
    // nothing.
    for (int i = 0; i < 9; ++i)
        if (in.getKeyDown(digits[i])) {
            if (static_cast<std::size_t>(i) < worlds.size()) focus(i, true);
            UnlockWorld(i);
        }
}

RT_REGISTER_COMPONENT(WorldSelection);
