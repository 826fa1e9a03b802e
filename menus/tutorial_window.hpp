// The tutorial window of a level: pops up over the paused level with one tutorial page and gives
// the level back when its done button is pressed. The game has no video playback, so the page
// is a label naming the tutorial where the clip would play.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/ui_text.hpp"

class TutorialWindow : public rt::Component {
public:
    // The window created last; reads as none once it is destroyed.
    static rt::Ref<TutorialWindow> Instance;

    // The window's root, set active when it shows.
    rt::Ref<rt::GameObject> Window;
    // The panel that fades and scales in and out.
    rt::Ref<rt::CanvasGroup> Popup;
    rt::Ref<rt::GameObject> doneBtn;
    // Where the tutorial clip would play: reads "Tutorial " and the tutorial number.
    rt::Ref<rt::UiText> clipLabel;
    // 1-based tutorial number, set by whoever opens the window.
    int tutNumb = 1;
    // 0-based number of the tutorial shown.
    int tuto = 0;

    // The done button: closes the window and lets the level play.
    void hideWindow();

    // Seconds of game time from hideWindow to the window's destruction.
    static constexpr float kHideSeconds = 0.55f;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<TutorialWindow>& c) {
        c.field("Window", &TutorialWindow::Window)
            .field("Popup", &TutorialWindow::Popup)
            .field("doneBtn", &TutorialWindow::doneBtn)
            .field("clipLabel", &TutorialWindow::clipLabel)
            .field("tutNumb", &TutorialWindow::tutNumb)
            .field("tuto", &TutorialWindow::tuto);
        c.op("hideWindow", &TutorialWindow::hideWindow);
    }

private:
    void showTutorial();
    rt::Routine showNextFrame();
    rt::Routine hideCo();
    void giveBackTheLevel();

    bool shown_ = false;
    bool hiding_ = false;
};
