/*
 * Locks a world's button by comparing its number with the stored progress, and shows or hides a
 * help panel on request.
 */
#include "menus/main_menu_world.hpp"

#include "game_data/global_value.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/ui/ui_button.hpp"

void MainMenu_World::start() {
    // With nothing stored, world 1 is open; a stored 2 opens worlds 1 and 2 and locks 3.
    const int reached = engine().store().getInt(GlobalValue::WorldReached, 1);
    const bool locked = worldNumber > reached;
    if (Locked) Locked->setActive(locked);
    if (locked)
        if (rt::UiButton* button = gameObject().getComponent<rt::UiButton>()) button->interactable = false;
}

void MainMenuHelper::ShowHelper() {
    if (Helper) Helper->setActive(true);
}

void MainMenuHelper::HideHelper() {
    if (Helper) Helper->setActive(false);
}

RT_REGISTER_COMPONENT(MainMenu_World);
RT_REGISTER_COMPONENT(MainMenuHelper);
