// The level window of the map: names the chosen level and starts it (Enter / A, or its play
// button), or closes (Escape / B, or its close button) back to the map.
#pragma once
#include "menus/level_window.hpp"
#include "runtime/ui/ui_text.hpp"

class MenuManager;

class PlayWindow : public LevelWindow {
public:
    rt::Ref<rt::UiText> LevelTxt;
    rt::Ref<rt::GameObject> playBtn;
    rt::Ref<rt::GameObject> closeBtn;
    rt::Ref<MenuManager> MM;
    int levelNumb = 1;

    void playWindowdStartBtn();
    // Closes back to the map, or (false) starts the level.
    void hideWindow(bool close);

    void onEnable() override;

    static void describe(rt::ComponentClass<PlayWindow>& c);

private:
    void startLevel();
    // The panel is up: the play button acts from now on.
    bool ready_ = false;
};
