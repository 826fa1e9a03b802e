#include "level_play/main_menu_update_coins.hpp"

#include <string>

#include "game_data/global_value.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/ui/ui_text.hpp"

void MainMenuUpdateCoins::update() {
    // The label sits on the same object; without one there is nothing to show.
    if (rt::UiText* text = gameObject().getComponent<rt::UiText>())
        text->text = std::to_string(GlobalValue::SavedCoins());
}

RT_REGISTER_COMPONENT(MainMenuUpdateCoins);
