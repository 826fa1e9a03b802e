// The tutorial window of a level: pops up over the paused level with one tutorial page and gives
// the level back when its done button, Enter, Space or Escape is pressed. A page is data: a title,
// the pictures of the keys and on-screen buttons it teaches with their names, a line of text, and
// a short sequence of frames played in a loop where a clip would play (the game has no video).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_text.hpp"

// One key or on-screen button a page shows: its picture and, for plain key caps, its name.
struct TutorialKey {
    std::shared_ptr<rt::Sprite> picture;
    std::string label;

    static void describe(rt::Fields<TutorialKey>& f) {
        f.field("picture", &TutorialKey::picture).field("label", &TutorialKey::label);
    }
};

// One tutorial page.
struct TutorialClip {
    std::string title;
    std::string text;
    std::vector<TutorialKey> keys;
    // Played in a loop on the window's clip image, frameRate frames a second.
    std::vector<std::shared_ptr<rt::Sprite>> frames;
    float frameRate = 8;

    static void describe(rt::Fields<TutorialClip>& f) {
        f.field("title", &TutorialClip::title)
            .field("text", &TutorialClip::text)
            .field("keys", &TutorialClip::keys)
            .field("frames", &TutorialClip::frames)
            .field("frameRate", &TutorialClip::frameRate);
    }
};

class TutorialWindow : public rt::Component {
public:
    // The window created last; reads as none once it is destroyed.
    static rt::Ref<TutorialWindow> Instance;

    // The window's root, set active when it shows.
    rt::Ref<rt::GameObject> Window;
    // The panel that fades and scales in and out.
    rt::Ref<rt::CanvasGroup> Popup;
    rt::Ref<rt::GameObject> doneBtn;
    // Where the page's frames play.
    rt::Ref<rt::UiImage> Vp;
    // The pages, tutorial 1 first.
    std::vector<TutorialClip> Tuts;
    // The page's title and text.
    rt::Ref<rt::UiText> titleLabel;
    rt::Ref<rt::UiText> clipLabel;
    // Slots for the page's key pictures, in order; each may hold a text for the key's name
    // among its children. Slots beyond the page's keys are hidden.
    std::vector<rt::Ref<rt::UiImage>> keyImages;
    // 1-based tutorial number, set by whoever opens the window.
    int tutNumb = 1;
    // 0-based number of the tutorial shown.
    int tuto = 0;

    // The done button (and Enter, Space, Escape): closes the window and lets the level play.
    void hideWindow();

    // Seconds of game time from hideWindow to the window's destruction.
    static constexpr float kHideSeconds = 0.55f;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<TutorialWindow>& c) {
        c.field("Window", &TutorialWindow::Window)
            .field("Popup", &TutorialWindow::Popup)
            .field("doneBtn", &TutorialWindow::doneBtn)
            .field("Vp", &TutorialWindow::Vp)
            .field("Tuts", &TutorialWindow::Tuts)
            .field("titleLabel", &TutorialWindow::titleLabel)
            .field("clipLabel", &TutorialWindow::clipLabel)
            .field("keyImages", &TutorialWindow::keyImages)
            .field("tutNumb", &TutorialWindow::tutNumb)
            .field("tuto", &TutorialWindow::tuto);
        c.op("hideWindow", &TutorialWindow::hideWindow);
    }

private:
    void showTutorial();
    void showKeys(const TutorialClip& page);
    void playFrames();
    rt::Routine showNextFrame();
    rt::Routine hideCo();
    void giveBackTheLevel();

    bool shown_ = false;
    bool hiding_ = false;
    // The page's clip: seconds played (real time, so a paused game still shows it) and the
    // frame on screen.
    int playing_ = -1;
    float clipTime_ = 0;
    int clipFrame_ = -1;
};
