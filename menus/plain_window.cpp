/*
 * Runs the in-level windows according to their kind. A pause window switches the on-screen buttons
 * off when enabled; closing it switches them on, clears the pause flag and restarts a stopped
 * clock before the object is destroyed. Home and Restart share one path, which calls the chosen
 * step on the menu controller and does not destroy the window itself.
 */
#include "menus/plain_window.hpp"

#include <string>

#include "level_play/game_manager.hpp"
#include "runtime/core/engine.hpp"
#include "menus/menu_controller.hpp"

void PlainWindow::onEnable() {
    // The on-screen buttons would take touches meant for the window.
    if (kind == PlainWindowKind::Pause)
        if (GameManager* gm = GameManager::Instance.get()) gm->activateBottomBtn(false);
}

void PlainWindow::Close() {
    // Repeated calls end here, so the level is handed back only once.
    if (closed_) return;
    closed_ = true;
    if (kind == PlainWindowKind::Pause) {
        if (GameManager* gm = GameManager::Instance.get()) {
            gm->activateBottomBtn(true);
            gm->gameIsPaused = false;
        }
        // The pause button stops the clock as it opens this window; continuing starts it again.
        if (time().timeScale() == 0) time().setTimeScale(1);
    }
    engine().destroy(&gameObject());
}

void PlainWindow::Home() { leave(&MenuController::HomeScene, "HomeScene"); }

void PlainWindow::Restart() { leave(&MenuController::RestartGame, "RestartGame"); }

void PlainWindow::leave(void (MenuController::*step)(), const char* what) {
    MenuController* menu = MenuController::Instance.get();
    if (!menu) {
        log().error(std::string("PlainWindow: no MenuController in the scene for ") + what + " from '" +
                    gameObject().path() + "'; the window stays");
        return;
    }
    (menu->*step)();
}

RT_REGISTER_COMPONENT(PlainWindow);
