// The simple in-level windows: pause, level complete and game over. Each is a canvas with a title
// and its buttons; the pause window hands the level back when closed, the other two leave the
// level through the scene-flow controller (home or restart).
#pragma once
#include <cstdint>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class MenuController;

enum class PlainWindowKind : std::int32_t { Pause = 0, Win = 1, Lose = 2 };

class PlainWindow : public rt::Component {
public:
    PlainWindowKind kind = PlainWindowKind::Pause;

    // Destroys the window; the pause window first gives the level back (on-screen buttons,
    // pause flag, and the time the pause button froze).
    void Close();
    // The win and lose windows' ways out: the menu controller's HomeScene and RestartGame. The
    // window stays until the scene changes, so a load that cannot happen leaves its buttons.
    void Home();
    void Restart();

    void onEnable() override;

    static void describe(rt::ComponentClass<PlainWindow>& c) {
        c.field("kind", &PlainWindow::kind);
        c.op("Close", &PlainWindow::Close).op("Home", &PlainWindow::Home).op("Restart", &PlainWindow::Restart);
    }

private:
    // Hands the leaving to the scene-flow controller; `what` names it in the log when absent.
    void leave(void (MenuController::*step)(), const char* what);
    bool closed_ = false;
};

RT_ENUM_NAMES(PlainWindowKind, "Pause", "Win", "Lose");
