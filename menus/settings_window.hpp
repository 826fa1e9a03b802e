// The menu's settings window: the sound and music volumes, stored as they change, and the keys.
// Escape / B or its close button closes it.
#pragma once
#include "menus/level_window.hpp"
#include "runtime/ui/ui_slider.hpp"

class SettingsWindow : public LevelWindow {
public:
    rt::Ref<rt::UiSlider> soundVolume;
    rt::Ref<rt::UiSlider> musicVolume;

    void hideWindow();
    void setSoundVolume();
    void setMusicVolume();

    void onEnable() override;

    static void describe(rt::ComponentClass<SettingsWindow>& c) {
        c.inherit<LevelWindow>();
        c.field("soundVolume", &SettingsWindow::soundVolume).field("musicVolume", &SettingsWindow::musicVolume);
        c.op("hideWindow", &SettingsWindow::hideWindow)
            .op("setSoundVolume", &SettingsWindow::setSoundVolume)
            .op("setMusicVolume", &SettingsWindow::setMusicVolume);
    }

private:
    bool loading_ = false;
};
