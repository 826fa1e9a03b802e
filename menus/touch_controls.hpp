// Shows the on-screen buttons only to a player who plays by touch. On a computer they would
// cover the level (and the player at its start point in a short window): they stay hidden for
// the keyboard, mouse and pad and appear at the first touch. A player who wants them anyway
// asks for them with the stored setting "TouchControls" = 1 or for one run with the program's
// --touch-controls option; then they are always shown.
//
// Hiding goes through the panel's canvas group (drawn transparent, no pointer hits), so the
// layouts and buttons that the controls and the level show or hide keep their own state.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/canvas.hpp"

// The program's request to show the buttons whatever the input (the --touch-controls option).
struct TouchControlsRequest : rt::EngineSystem {
    bool alwaysShown = false;
};

class TouchControls : public rt::Component {
public:
    // The stored setting: 1 shows the buttons always.
    static constexpr const char* kStoreKey = "TouchControls";

    // The group that hides the panel; the object's own (added when missing) when left empty.
    rt::Ref<rt::CanvasGroup> group;
    // Shown whatever the input (level data; also set from the setting and the option at start).
    bool alwaysShown = false;
    // Whether the buttons show now.
    bool shown = false;

    void awake() override;
    void start() override;
    void update() override;

    // The settings window's switch: stores the choice and applies it at once.
    void SetAlwaysShown(bool always);

    static void describe(rt::ComponentClass<TouchControls>& c) {
        c.field("group", &TouchControls::group)
            .field("alwaysShown", &TouchControls::alwaysShown)
            .field("shown", &TouchControls::shown);
        c.op("SetAlwaysShown", &TouchControls::SetAlwaysShown);
    }

private:
    void apply(bool show);
    bool touchSeen_ = false;
};
