// The pause window: opened by the pause key or button over the frozen level, it offers Continue,
// Restart, Settings (the volumes and the keys, on its own page) and Home. The level stays frozen
// exactly as long as the window is up: it gives the time back when it has folded away after
// Continue, and Restart and Home leave through the scene-flow controller.
#pragma once
#include <string>

#include "menus/level_window.hpp"
#include "runtime/ui/ui_slider.hpp"
#include "runtime/ui/ui_text.hpp"

class PauseWindow : public LevelWindow {
public:
    // The window that is up; reads as none once it is destroyed.
    static rt::Ref<PauseWindow> Instance;

    // The pressed button.
    bool Exit = false;
    bool Restart = false;
    bool Home = false;
    rt::Ref<rt::UiSlider> soundVolume;
    rt::Ref<rt::UiSlider> musicVolume;
    // The settings page (volumes and keys) and the page of the four buttons it replaces.
    rt::Ref<rt::GameObject> settingsPage;
    rt::Ref<rt::GameObject> buttonsPage;
    // Shows the keys in force.
    rt::Ref<rt::UiText> keysLabel;

    // "ContinuedBtn", "RestartBtn", "HomeBtn", "SettingsBtn" (opens the settings page) and
    // "BackBtn" (back from it); other names do nothing.
    void pauseWindowBtn(std::string btn);
    // Escape and the pad's B: back from the settings page, else Continue.
    void back();
    void setSoundVolume();
    void setMusicVolume();

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<PauseWindow>& c);

private:
    void hidden();
    void showSettings(bool on);
    bool loadingSliders_ = false;
    // This window froze the level and has not given the time back yet.
    bool freezing_ = false;
};
