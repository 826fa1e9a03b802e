// The title page's own menu: its buttons (Play, Settings) in order, one of them in focus behind a
// highlight. The arrows, W and the d-pad move the focus; Enter, Space and the pad's A press the
// button in focus (as that button's shortcut); a pointer over a button brings the focus to it. The buttons keep their own
// clicks and shortcut keys (S opens the settings at any time).
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_button.hpp"

class MainMenu_StartMenu : public rt::Component {
public:
    std::vector<rt::Ref<rt::UiButton>> buttons;
    // Drawn behind the button in focus, this many canvas units wider on each side.
    rt::Ref<rt::GameObject> highlight;
    float highlightMargin = 10;

    // The button in focus (0-based) and moving the focus by `step` buttons (held at the ends).
    int focused() const { return focused_; }
    void move(int step);
    // Presses the button in focus.
    void press();

    void awake() override;
    void onEnable() override;
    void update() override;

    static void describe(rt::ComponentClass<MainMenu_StartMenu>& c) {
        c.field("buttons", &MainMenu_StartMenu::buttons)
            .field("highlight", &MainMenu_StartMenu::highlight)
            .field("highlightMargin", &MainMenu_StartMenu::highlightMargin);
        c.op("focused", &MainMenu_StartMenu::focused).op("move", &MainMenu_StartMenu::move).op("press", &MainMenu_StartMenu::press);
    }

private:
    void focus(int index);
    int focused_ = 0;
    // Each button's shortcut keys as placed.
    std::vector<std::vector<rt::Key>> ownKeys_;
};
