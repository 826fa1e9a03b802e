/*
 * Passes a retry press on to the current level controller; without one it only logs a warning.
 */
#include "menus/menu_gameover.hpp"

#include "contracts/level_controller.hpp"
#include "runtime/log/log.hpp"

void Menu_Gameover::TryAgain() {
    if (LevelController* gm = LevelController::current())
        gm->ResetLevel();
    else
        log().warning("Menu_Gameover: no GameManager in the scene to play the level again");
}

RT_REGISTER_COMPONENT(Menu_Gameover);
