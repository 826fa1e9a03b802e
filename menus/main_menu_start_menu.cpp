/*
 * Moves a focus along a row of buttons and lends the focused one extra shortcut keys. awake saves
 * the keys each button came with, focus rebuilds the key lists from that copy and fits the
 * highlight to the button, and update turns pointer and key input into focus changes. awake has to
 * run before focus, which sets keys only on buttons that have a saved list.
 */
#include "menus/main_menu_start_menu.hpp"

#include <algorithm>

#include "menus/menu_manager.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr rt::Key kPressKeys[] = {rt::Key::Return, rt::Key::KeypadEnter, rt::Key::Space, rt::Key::PadA};

}  // namespace

void MainMenu_StartMenu::awake() {
    // An empty slot still gets an empty list, so that indices in ownKeys_ match those in buttons.
    for (const rt::Ref<rt::UiButton>& b : buttons) ownKeys_.push_back(b ? b->shortcutKeys : std::vector<rt::Key>{});
}

// Each time the page is enabled the focus returns to the first button.
void MainMenu_StartMenu::onEnable() { focus(0); }

void MainMenu_StartMenu::focus(int index) {
    if (buttons.empty()) return;
    // With two buttons, -1 becomes 0 and 2 becomes 1: the focus stops at the ends and does not
    // wrap.
    focused_ = std::clamp(index, 0, static_cast<int>(buttons.size()) - 1);
    // The button in focus answers the press keys as its own shortcut: pressed among the other
    // shortcuts at the end of the frame, so a window it opens does not take the same press.
    for (std::size_t i = 0; i < buttons.size() && i < ownKeys_.size(); ++i) {
        if (!buttons[i]) continue;
        // Starts from the saved keys, not the current ones; otherwise a button would keep the
        // press keys after losing focus and collect them again on each visit.
        std::vector<rt::Key> keys = ownKeys_[i];
        if (static_cast<int>(i) == focused_) keys.insert(keys.end(), std::begin(kPressKeys), std::end(kPressKeys));
        buttons[i]->shortcutKeys = std::move(keys);
    }
    rt::UiButton* b = buttons[static_cast<std::size_t>(focused_)].get();
    rt::RectTransform* to = highlight ? highlight->getComponent<rt::RectTransform>() : nullptr;
    const rt::RectTransform* at = b ? b->gameObject().getComponent<rt::RectTransform>() : nullptr;
    if (!to || !at) return;
    // These values are relative to the parent, so the highlight lands on the button when both sit
    // under the same parent rect.
    to->anchorMin = at->anchorMin;
    to->anchorMax = at->anchorMax;
    to->pivot = at->pivot;
    to->anchoredPosition = at->anchoredPosition;
    // With a margin of 10, a 200 by 60 button gets a 220 by 80 highlight; it spreads evenly when
    // the pivot is central.
    to->sizeDelta = at->sizeDelta + rt::Vec2(2 * highlightMargin, 2 * highlightMargin);
}

void MainMenu_StartMenu::move(int step) {
    const int before = focused_;
    focus(focused_ + step);
    // Silent at the ends, where the clamp leaves the focus unchanged.
    if (focused_ != before) SoundManager::Click();
}

void MainMenu_StartMenu::press() {
    if (buttons.empty()) return;
    if (rt::UiButton* b = buttons[static_cast<std::size_t>(focused_)].get()) b->Click();
}

void MainMenu_StartMenu::update() {
    // The doors and the windows take the keys while they are there.
    MenuManager* mm = MenuManager::instance.get();
    if (mm && mm->fadeIn) return;
    // Checked every frame before the keys, so a pointer resting on a button brings the focus back
    // to it.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i]->isHovered() && static_cast<int>(i) != focused_) focus(static_cast<int>(i));
    const rt::Input& in = engine().input();
    // The key test comes first, so the search for an open window runs only in frames with a new
    // press.
    if (!in.anyKeyDown() || !engine().findComponents("LevelWindow").empty()) return;
    if (in.getKeyDown(rt::Key::UpArrow) || in.getKeyDown(rt::Key::W) || in.getKeyDown(rt::Key::PadDpadUp) ||
        in.getKeyDown(rt::Key::LeftArrow) || in.getKeyDown(rt::Key::PadDpadLeft))
        move(-1);
    else if (in.getKeyDown(rt::Key::DownArrow) || in.getKeyDown(rt::Key::PadDpadDown) ||
             in.getKeyDown(rt::Key::RightArrow) || in.getKeyDown(rt::Key::PadDpadRight))
        move(1);
}

RT_REGISTER_COMPONENT(MainMenu_StartMenu);
