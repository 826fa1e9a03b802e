/*
 * Runs a tutorial window from pop-up to destruction. Enabling it fades and scales the panel in,
 * then showTutorial fills in the page picked by tutNumb; without a panel that happens one frame
 * later. From then on update advances the clip clock and playFrames turns it into a picture.
 * Closing goes through hideWindow, whose routine shrinks the button and then the panel before the
 * level gets control back and the object is destroyed. The flags shown_ and hiding_ let the
 * filling and the closing each happen once, whichever path asks first.
 */
#include "menus/tutorial_window.hpp"

#include <string>

#include "contracts/level_controller.hpp"
#include "player/player.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/tween/tweens.hpp"

rt::Ref<TutorialWindow> TutorialWindow::Instance;

namespace {

// The alpha of a panel group, tweened through its getter and setter.
rt::Tween fadeGroup(rt::Engine& engine, rt::Ref<rt::CanvasGroup> group, float to, float seconds) {
    // The group must be set on entry, since its object is dereferenced here. The two lambdas check
    // it again because the panel may be gone while the tween still runs.
    return rt::Tweens::of(engine).value(
        &group->gameObject(), [group] { return group ? group->alpha : 0.0f; },
        [group](float a) {
            if (group) group->alpha = a;
        },
        to, seconds);
}

}  // namespace

void TutorialWindow::awake() { Instance = this; }

// Clears the shared reference only if it still points here: a newer window may already have taken
// it over in awake.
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
    // Holds a checked reference instead of a bare this, as the window may be destroyed before the
    // tween ends. If closing began meanwhile, the done button must not grow against the shrinking
    // in hideCo.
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

// Called from the opening tween, the next-frame routine and hideWindow, so shown_ turns later
// calls away. tuto is set before the range check because giveBackTheLevel reports it even when the
// page is missing. For example, tutNumb 3 gives tuto 2, which needs at least three pages; tutNumb
// 0 gives -1 and takes the warning branch.
void TutorialWindow::showTutorial() {
    if (shown_) return;
    shown_ = true;
    tuto = tutNumb - 1;
    if (tuto < 0 || static_cast<std::size_t>(tuto) >= Tuts.size()) {
        // The window still closes and gives the level back; it just has nothing to teach.
        log().warning("TutorialWindow on '" + gameObject().path() + "': field 'Tuts' has no page " +
                      std::to_string(tutNumb) + " (it has " + std::to_string(Tuts.size()) + ")");
        if (titleLabel) titleLabel->text = "Tutorial " + std::to_string(tutNumb);
        if (clipLabel) clipLabel->text.clear();
        // A page without keys switches off each key slot. playing_ stays -1 on this path, so
        // update plays no frames.
        showKeys(TutorialClip{});
        if (Vp) Vp->gameObject().setActive(false);
        return;
    }
    const TutorialClip& page = Tuts[static_cast<std::size_t>(tuto)];
    if (titleLabel) titleLabel->text = page.title;
    if (clipLabel) clipLabel->text = page.text;
    showKeys(page);
    playing_ = tuto;
    clipTime_ = 0;
    // No frame has number -1, so the playFrames call below puts up frame 0 at once instead of
    // waiting for the next update.
    clipFrame_ = -1;
    if (Vp) Vp->gameObject().setActive(!page.frames.empty());
    playFrames();
}

void TutorialWindow::showKeys(const TutorialClip& page) {
    for (std::size_t i = 0; i < keyImages.size(); ++i) {
        rt::UiImage* slot = keyImages[i].get();
        // An empty slot is skipped without shifting the rest: key i belongs to slot i, so that key
        // is not shown.
        if (!slot) continue;
        const bool used = i < page.keys.size();
        slot->gameObject().setActive(used);
        if (!used) continue;
        slot->sprite = page.keys[i].picture;
        if (rt::UiText* name = slot->gameObject().getComponentInChildren<rt::UiText>(true))
            name->text = page.keys[i].label;
    }
    if (page.keys.size() > keyImages.size())
        log().warning("TutorialWindow on '" + gameObject().path() + "': page " + std::to_string(tutNumb) + " has " +
                      std::to_string(page.keys.size()) + " keys but field 'keyImages' only " +
                      std::to_string(keyImages.size()) + " slots; the rest are not shown");
}

void TutorialWindow::update() {
    const rt::Input& in = engine().input();
    // A keyboard player closes the window as a pointer presses Done.
    if (in.getKeyDown(rt::Key::Return) || in.getKeyDown(rt::Key::KeypadEnter) || in.getKeyDown(rt::Key::Space) ||
        in.getKeyDown(rt::Key::Escape))
        hideWindow();
    if (playing_ >= 0) {
        clipTime_ += time().unscaledDeltaTime();
        playFrames();
    }
}

void TutorialWindow::playFrames() {
    if (playing_ < 0 || static_cast<std::size_t>(playing_) >= Tuts.size() || !Vp) return;
    const TutorialClip& page = Tuts[static_cast<std::size_t>(playing_)];
    if (page.frames.empty()) return;
    const float rate = page.frameRate > 0 ? page.frameRate : 8.0f;
    // With 4 frames at 8 a second, 0.7 s gives 5.6, cut to 5, and 5 % 4 shows frame 1. The empty
    // check above also keeps this from dividing by zero.
    const int frame = static_cast<int>(clipTime_ * rate) % static_cast<int>(page.frames.size());
    // Only a new frame is handed to the image.
    if (frame == clipFrame_) return;
    clipFrame_ = frame;
    Vp->sprite = page.frames[static_cast<std::size_t>(frame)];
}

void TutorialWindow::hideWindow() {
    if (hiding_) return;
    // Set before the routine starts, so a second key press or click during the closing animation
    // cannot start another one.
    hiding_ = true;
    // Closed before its page came up: the page it was opened on still decides the buttons.
    showTutorial();
    startRoutine(hideCo(), "hideWindow");
}

// The button shrinks first and the panel after it, 0.25 s each, while the 0.3 s fade runs
// alongside. kHideSeconds must be kept in step with these times. A missing part drops its wait.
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

// Without a level controller the player is released directly, so the game does not stay paused
// behind a closed window. Destruction is requested last, after the fields have been used.
void TutorialWindow::giveBackTheLevel() {
    playing_ = -1;
    if (LevelController* gm = LevelController::current()) {
        gm->tutorialClosed(tuto);
    } else {
        if (Player* player = Player::Instance.get()) player->PausePlayer(false);
        log().warning("TutorialWindow: no GameManager in the scene to give the level back to");
    }
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(TutorialWindow);
