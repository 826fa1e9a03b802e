#include "menus/menu_gameover.hpp"

#include "level_play/game_manager.hpp"
#include "runtime/log/log.hpp"

void Menu_Gameover::TryAgain() {
    if (GameManager* gm = GameManager::Instance.get())
        gm->ResetLevel();
    else
        log().warning("Menu_Gameover: no GameManager in the scene to play the level again");
}

RT_REGISTER_COMPONENT(Menu_Gameover);
