// The menu's settings window: the sound and music volumes, stored as they change, and the keys.
// Escape / B or its close button closes it.
#pragma once
#include "menus/level_window.hpp"
#include "runtime/ui/ui_slider.hpp"
#include "runtime/ui/ui_text.hpp"

class SettingsWindow : public LevelWindow {
public:
    rt::Ref<rt::UiSlider> soundVolume;
    rt::Ref<rt::UiSlider> musicVolume;
    // Shows the keys in force.
    rt::Ref<rt::UiText> keysLabel;

    void hideWindow();
    void setSoundVolume();
    void setMusicVolume();

    void onEnable() override;

    static void describe(rt::ComponentClass<SettingsWindow>& c) {
        c.inherit<LevelWindow>();
        c.field("soundVolume", &SettingsWindow::soundVolume)
            .field("musicVolume", &SettingsWindow::musicVolume)
            .field("keysLabel", &SettingsWindow::keysLabel);
        c.op("hideWindow", &SettingsWindow::hideWindow)
            .op("setSoundVolume", &SettingsWindow::setSoundVolume)
            .op("setMusicVolume", &SettingsWindow::setMusicVolume);
    }

private:
    bool loading_ = false;
};
