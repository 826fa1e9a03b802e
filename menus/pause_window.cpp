#include "menus/pause_window.hpp"

#include "contracts/level_controller.hpp"
#include "game_data/key_map.hpp"
#include "menus/ad_request.hpp"
#include "menus/keys_text.hpp"
#include "menus/menu_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "services/sound_manager.hpp"

rt::Ref<PauseWindow> PauseWindow::Instance;

void PauseWindow::describe(rt::ComponentClass<PauseWindow>& c) {
    c.inherit<LevelWindow>();
    c.field("Exit", &PauseWindow::Exit)
        .field("Restart", &PauseWindow::Restart)
        .field("Home", &PauseWindow::Home)
        .field("soundVolume", &PauseWindow::soundVolume)
        .field("musicVolume", &PauseWindow::musicVolume)
        .field("settingsPage", &PauseWindow::settingsPage)
        .field("buttonsPage", &PauseWindow::buttonsPage)
        .field("keysLabel", &PauseWindow::keysLabel);
    c.op("pauseWindowBtn", &PauseWindow::pauseWindowBtn)
        .op("back", &PauseWindow::back)
        .op("setSoundVolume", &PauseWindow::setSoundVolume)
        .op("setMusicVolume", &PauseWindow::setMusicVolume);
}

void PauseWindow::awake() {
    if (Instance && Instance.get() != this) {
        // One pause window at a time: a second would leave the level frozen behind the first.
        log().warning("PauseWindow: a pause window is already open; '" + gameObject().path() + "' closes");
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    // The level behind is frozen: the window's own animations run on real time.
    realTime_ = true;
}

void PauseWindow::onDestroy() {
    if (Instance == this) Instance = nullptr;
    // However the window goes, the level it froze does not stay frozen without it.
    if (freezing_) time().setTimeScale(1);
}

void PauseWindow::onEnable() {
    if (Instance.get() != this) return;
    // The level is frozen exactly while the window is up, whoever opened it.
    time().setTimeScale(0);
    freezing_ = true;
    if (LevelController* gm = LevelController::current()) {
        gm->activateBottomBtn(false);
        gm->gameIsPaused = true;
    }
    showSettings(false);
    // Loading the sliders must not store the values back as if the player had moved them.
    loadingSliders_ = true;
    if (soundVolume) soundVolume->setValue(engine().store().getFloat("SoundVolume", 1.0f));
    if (musicVolume) musicVolume->setValue(engine().store().getFloat("MusicVolume", 1.0f));
    loadingSliders_ = false;
    if (Window) {
        Window->setActive(true);
        rt::Tween grow = tweenOn(rt::Tweens::of(engine()).scaleY(Window, 1.0f, 0.1f));
        grow.onComplete([self = rt::Ref<PauseWindow>(this)] {
            if (!self || self->isHiding()) return;
            self->showPopup();
            self->popFooter();
        });
        if (grow.isActive()) return;
    }
    showPopup();
    popFooter();
}

void PauseWindow::showSettings(bool on) {
    if (settingsPage) settingsPage->setActive(on);
    if (buttonsPage) buttonsPage->setActive(!on);
    // Written as the page opens, so a binding changed meanwhile shows.
    if (on && keysLabel) keysLabel->text = keysText(currentKeyMap());
}

void PauseWindow::pauseWindowBtn(std::string btn) {
    if (isHiding()) return;
    if (btn == "SettingsBtn" || btn == "BackBtn") {
        SoundManager::Click();
        showSettings(btn == "SettingsBtn");
        return;
    }
    bool* mark = btn == "ContinuedBtn" ? &Exit : btn == "RestartBtn" ? &Restart : btn == "HomeBtn" ? &Home : nullptr;
    if (!mark) return;
    SoundManager::Click();
    // Leaving the level is the moment for an advertisement; going back to it is not.
    if (mark != &Exit) requestInterstitial(engine(), "PauseWindow");
    *mark = true;
    hidePopup([this] { hidden(); });
}

void PauseWindow::back() {
    if (settingsPage && settingsPage->activeSelf()) {
        pauseWindowBtn("BackBtn");
        return;
    }
    pauseWindowBtn("ContinuedBtn");
}

void PauseWindow::hidden() {
    rt::Tween shrink = Window ? tweenOn(rt::Tweens::of(engine()).scaleY(Window, 0.0f, 0.1f)) : rt::Tween{};
    auto then = [self = rt::Ref<PauseWindow>(this)] {
        if (!self) return;
        LevelController* gm = LevelController::current();
        if (gm) {
            gm->activateBottomBtn(true);
            gm->gameIsPaused = false;
        }
        MenuController* menu = MenuController::Instance.get();
        if (self->Exit) {
            // The level runs again exactly when the window is gone.
            self->freezing_ = false;
            self->time().setTimeScale(1);
            self->engine().destroy(&self->gameObject());
            return;
        }
        if (gm && gm->Fade) {
            gm->Fade->gameObject().setActive(true);
            rt::Ref<rt::UiImage> fade = gm->Fade;
            rt::Tweens::of(self->engine())
                .value(&fade->gameObject(), [fade] { return fade ? fade->color.a : 0.0f; },
                       [fade](float a) {
                           if (fade) fade->color.a = a;
                       },
                       1.0f, 0.25f)
                .realTime();
        }
        if (!menu) {
            self->log().error("PauseWindow: no MenuController in the scene to leave the level; the level goes on");
            self->time().setTimeScale(1);
            self->engine().destroy(&self->gameObject());
            return;
        }
        self->after(0.35f, [self] {
            if (!self) return;
            MenuController* m = MenuController::Instance.get();
            if (!m) return;
            // Value tweens without an owner would run on into the next scene.
            rt::Tweens::of(self->engine()).cancelAll();
            if (self->Restart)
                m->RestartGame();
            else
                m->leaveTo("MenuScene", "go home");
        });
    };
    if (shrink.isActive())
        shrink.onComplete(then);
    else
        then();
}

void PauseWindow::setSoundVolume() {
    if (loadingSliders_ || !soundVolume) return;
    const float v = soundVolume->value();
    if (SoundManager* sm = SoundManager::Instance.get()) sm->setSoundVolume(v);
    engine().store().setFloat("SoundVolume", v);
}

void PauseWindow::setMusicVolume() {
    if (loadingSliders_ || !musicVolume) return;
    const float v = musicVolume->value();
    if (SoundManager* sm = SoundManager::Instance.get()) sm->setMusicVolume(v);
    engine().store().setFloat("MusicVolume", v);
}

RT_REGISTER_COMPONENT(PauseWindow);
