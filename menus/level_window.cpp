/*
 * Runs the show and hide animations the windows share. showPopup starts the panel's tweens and
 * reports through its callback, popFooter animates the buttons in a named routine, and hidePopup
 * stops that routine and reports once the panel has slid away. Tweens pass through tweenOn and
 * waits choose their clock by realTime_, so a derived window has to set that flag before it starts
 * an animation.
 */
#include "menus/level_window.hpp"

#include <utility>

#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_tweens.hpp"

rt::Tween LevelWindow::fade(rt::Ref<rt::CanvasGroup> group, float to, float seconds) {
    return tweenOn(rt::ui::fadeGroup(rt::Tweens::of(engine()), group.get(), to, seconds));
}

rt::Tween LevelWindow::slideY(rt::Ref<rt::GameObject> panel, float to, float seconds) {
    if (!panel) return {};
    return tweenOn(rt::ui::moveAnchoredY(rt::Tweens::of(engine()), panel->getComponent<rt::RectTransform>(), to, seconds));
}

// A canvas found here is kept in the caller's field, so a later call uses it again.
rt::Canvas* LevelWindow::drawThroughMainCamera(rt::Ref<rt::Canvas>& cv) {
    if (!cv) cv = rt::rootCanvasOf(gameObject());
    if (!cv) return nullptr;
    rt::Camera* main = rt::Camera::main(engine());
    if (!main) log().info(gameObject().name() + ": no main camera to draw the window through; it is drawn over the screen");
    cv->worldCamera = main;
    return cv.get();
}

void LevelWindow::showPopup(std::function<void()> grown) {
    if (Window) Window->setActive(true);
    if (!Popup) {
        if (grown) grown();
        return;
    }
    rt::Ref<rt::GameObject> panel = &Popup->gameObject();
    fade(Popup, 1.0f, 0.8f);
    slideY(panel, 0.0f, 0.25f);
    // The growth carries the callback, so grown runs after 0.5 s, while the 0.8 s fade is still
    // going.
    rt::Tween t = tweenOn(rt::Tweens::of(engine()).scaleY(panel, 1.0f, 0.5f));
    if (grown)
        t.onComplete([self = rt::Ref<LevelWindow>(this), grown = std::move(grown)] {
            // A hide begun in the meantime drops the callback, so a window that is folding away
            // does not start its footer.
            if (self && !self->hiding_) grown();
        });
}

void LevelWindow::popFooter() { startRoutine(footerCo(), "footerBtn"); }

rt::Routine LevelWindow::footerCo() {
    rt::Tweens& tweens = rt::Tweens::of(engine());
    auto wait = [this](float s) { return realTime_ ? rt::waitRealSeconds(s) : rt::waitSeconds(s); };
    for (const rt::Ref<rt::GameObject>& b : footerBtn) {
        if (!b) continue;
        tweenOn(tweens.scale(b, 1.0f, 0.25f));
        // With three buttons the pops start at 0, 0.05 and 0.1 s and the pulse at about 0.65 s,
        // after the last 0.25 s pop has ended, so the two do not pull on the same scale.
        co_await wait(0.05f);
    }
    co_await wait(0.5f);
    for (const rt::Ref<rt::GameObject>& b : footerBtn) {
        if (!b) continue;
        // Width and height swing over different times, 1.0 and 0.8 s, so they drift in and out of
        // step.
        tweenOn(tweens.scaleX(b, 1.015f, 1.0f).from(1.0f).loops(-1, rt::LoopMode::PingPong));
        tweenOn(tweens.scaleY(b, 1.025f, 0.8f).from(1.0f).loops(-1, rt::LoopMode::PingPong));
    }
}

bool LevelWindow::hidePopup(std::function<void()> done) {
    if (hiding_) return false;
    hiding_ = true;
    stopRoutine("footerBtn");
    if (!Popup) {
        done();
        return true;
    }
    rt::Ref<rt::GameObject> panel = &Popup->gameObject();
    // Has to come before the new tweens: it stops what is left of the opening, which would pull
    // the panel the other way, and placed later it would cancel the folding too.
    rt::Tweens::of(engine()).cancelAll(panel.get());
    tweenOn(rt::Tweens::of(engine()).scaleY(panel, 0.0f, 0.2f));
    rt::Tween move = slideY(panel, -slideDistance, 0.4f);
    // No running slide means no completion to wait for, so done is called here; otherwise the
    // window would never report that it is hidden.
    if (!move.isActive()) {
        done();
        return true;
    }
    move.onComplete([self = rt::Ref<LevelWindow>(this), done = std::move(done)] {
        if (self) done();
    });
    return true;
}

void LevelWindow::after(float seconds, std::function<void()> then) {
    startRoutine(afterCo(seconds, std::move(then)));
}

// Both parameters are taken by value, so the routine holds its own copies while it is suspended.
rt::Routine LevelWindow::afterCo(float seconds, std::function<void()> then) {
    if (realTime_)
        co_await rt::waitRealSeconds(seconds);
    else
        co_await rt::waitSeconds(seconds);
    then();
}

RT_REGISTER_INTERFACE(LevelWindow);
