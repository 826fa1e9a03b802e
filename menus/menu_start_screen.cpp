/*
 * Writes the label once, at start: a levelPlaying of 3 reads "LEVEL: 3", while -1 reads "TEST
 * GAMEPLAY".
 */
#include "menus/menu_start_screen.hpp"

#include <string>

#include "game_data/global_value.hpp"

void Menu_StartScreen::start() {
    if (!worldTxt) return;
    worldTxt->text = GlobalValue::levelPlaying == -1 ? std::string("TEST GAMEPLAY")
                                                      : "LEVEL: " + std::to_string(GlobalValue::levelPlaying);
}

RT_REGISTER_COMPONENT(Menu_StartScreen);
