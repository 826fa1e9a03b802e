// The look every pop-up window of the game shares: its root shows, its panel fades in, slides up
// to the centre and grows tall, the footer buttons pop in one after another and then pulse; the
// panel folds away and slides down when the window hides. The windows derive from it and add
// their buttons; `find LevelWindow` finds whichever window is up.
#pragma once
#include <functional>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/tween/tweens.hpp"
#include "runtime/ui/canvas.hpp"

class LevelWindow : public rt::Component {
public:
    // The window's root, set active when the window shows.
    rt::Ref<rt::GameObject> Window;
    // The panel that animates: alpha, height and place.
    rt::Ref<rt::CanvasGroup> Popup;
    // The buttons at the bottom, popped in in order.
    std::vector<rt::Ref<rt::GameObject>> footerBtn;
    // Canvas units the panel sits below the centre before it shows and after it hides.
    float slideDistance = 720;

    // Whether the window is folding away (its buttons no longer act).
    bool isHiding() const { return hiding_; }

    static void describe(rt::ComponentClass<LevelWindow>& c) {
        c.field("Window", &LevelWindow::Window)
            .field("Popup", &LevelWindow::Popup)
            .field("footerBtn", &LevelWindow::footerBtn)
            .field("slideDistance", &LevelWindow::slideDistance);
    }

protected:
    // A window shown over a frozen level runs its animations on real time.
    bool realTime_ = false;

    rt::Tween tweenOn(rt::Tween t) const { return realTime_ ? t.realTime() : t; }
    // Shows the root and the panel; `grown` runs once the panel is at its full height.
    void showPopup(std::function<void()> grown = {});
    // Pops the footer buttons in, then makes them pulse.
    void popFooter();
    // Folds the panel away; `done` runs when it has slid off (at once without a panel). A
    // second hide while one runs is ignored: false.
    bool hidePopup(std::function<void()> done);
    // Waits `seconds` on the window's clock, then runs `then` (if the window still lives).
    void after(float seconds, std::function<void()> then);
    // The alpha of a group or the panel's height and place, on the window's clock.
    rt::Tween fade(rt::Ref<rt::CanvasGroup> group, float to, float seconds);
    rt::Tween slideY(rt::Ref<rt::GameObject> panel, float to, float seconds);
    // Draws the window's canvas (`cv`, or the canvas the window sits on when it is empty)
    // through the main camera, so that it moves with the camera's shakes; returns it.
    rt::Canvas* drawThroughMainCamera(rt::Ref<rt::Canvas>& cv);

private:
    rt::Routine footerCo();
    rt::Routine afterCo(float seconds, std::function<void()> then);
    bool hiding_ = false;
};
