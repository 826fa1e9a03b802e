#include "menus/tutorial_window.hpp"

#include <string>

#include "level_play/game_manager.hpp"
#include "player/player.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/tween/tweens.hpp"

rt::Ref<TutorialWindow> TutorialWindow::Instance;

namespace {

// The alpha of a panel group, tweened through its getter and setter.
rt::Tween fadeGroup(rt::Engine& engine, rt::Ref<rt::CanvasGroup> group, float to, float seconds) {
    return rt::Tweens::of(engine).value(
        &group->gameObject(), [group] { return group ? group->alpha : 0.0f; },
        [group](float a) {
            if (group) group->alpha = a;
        },
        to, seconds);
}

}  // namespace

void TutorialWindow::awake() { Instance = this; }

void TutorialWindow::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TutorialWindow::onEnable() {
    if (Window) Window->setActive(true);
    rt::Tweens& tweens = rt::Tweens::of(engine());
    if (!Popup) {
        // Nothing to animate: the page shows at once (the opener sets the number right after
        // creating the window, so it is read on the next frame).
        startRoutine(showNextFrame(), "showTutorial");
        return;
    }
    fadeGroup(engine(), Popup, 1.0f, 0.25f);
    tweens.scale(&Popup->gameObject(), 1.0f, 0.25f).onComplete([self = rt::Ref<TutorialWindow>(this)] {
        if (!self || self->hiding_) return;
        if (self->doneBtn) rt::Tweens::of(self->engine()).scale(self->doneBtn, 1.0f, 0.25f);
        self->showTutorial();
    });
}

rt::Routine TutorialWindow::showNextFrame() {
    co_await rt::nextFrame();
    showTutorial();
}

void TutorialWindow::showTutorial() {
    if (shown_) return;
    shown_ = true;
    tuto = tutNumb - 1;
    if (clipLabel) clipLabel->text = "Tutorial " + std::to_string(tutNumb);
}

void TutorialWindow::hideWindow() {
    if (hiding_) return;
    hiding_ = true;
    // Closed before its page came up: the page it was opened on still decides the buttons.
    showTutorial();
    startRoutine(hideCo(), "hideWindow");
}

rt::Routine TutorialWindow::hideCo() {
    rt::Tweens& tweens = rt::Tweens::of(engine());
    if (Popup) fadeGroup(engine(), Popup, 0.0f, 0.3f);
    if (doneBtn) {
        rt::Tween t = tweens.scale(doneBtn, 0.0f, 0.25f);
        co_await rt::waitUntil([t] { return !t.isActive(); });
    }
    if (Popup) {
        rt::Tween t = tweens.scale(&Popup->gameObject(), 0.0f, 0.25f);
        co_await rt::waitUntil([t] { return !t.isActive(); });
    }
    giveBackTheLevel();
}

void TutorialWindow::giveBackTheLevel() {
    if (Player* player = Player::Instance.get()) player->PausePlayer(false);
    if (GameManager* gm = GameManager::Instance.get()) {
        // Straight to Playing: the level's start was announced (or is announced) elsewhere.
        gm->State = GameManager::GameState::Playing;
        gm->activateBottomBtn(true);
        auto hide = [gm](std::size_t i) {
            if (i < gm->BottomBtn.size() && gm->BottomBtn[i]) gm->BottomBtn[i]->setActive(false);
        };
        // The first tutorials come before the moves their buttons belong to.
        if (tuto == 0) {
            hide(1);
            hide(2);
        } else if (tuto == 1 || tuto == 2) {
            hide(2);
        }
        gm->gameIsPaused = false;
    } else {
        log().warning("TutorialWindow: no GameManager in the scene to give the level back to");
    }
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(TutorialWindow);
