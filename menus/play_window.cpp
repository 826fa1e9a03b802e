/*
 * Shows the level chosen on the map and starts it. Enabling takes the level number from the menu
 * manager, and the end of the popup makes the start button act and sets it pulsing. A start press
 * then runs through a chain of completion callbacks: the button shrinks, the popup folds, the
 * screen fades and the scene loads. Closing folds the same popup but destroys the window instead.
 */
#include "menus/play_window.hpp"

#include <string>

#include "game_data/game_handler.hpp"
#include "menus/menu_manager.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

void PlayWindow::describe(rt::ComponentClass<PlayWindow>& c) {
    c.inherit<LevelWindow>();
    c.field("LevelTxt", &PlayWindow::LevelTxt)
        .field("playBtn", &PlayWindow::playBtn)
        .field("closeBtn", &PlayWindow::closeBtn)
        .field("MM", &PlayWindow::MM)
        .field("levelNumb", &PlayWindow::levelNumb);
    c.op("playWindowdStartBtn", &PlayWindow::playWindowdStartBtn).op("hideWindow", &PlayWindow::hideWindow);
}

void PlayWindow::onEnable() {
    MM = MenuManager::instance;
    // Read once per enabling, so the label and the level started agree even if PlayedLevel changes
    // later; without a menu manager it is level 1.
    levelNumb = MM ? MM->PlayedLevel : 1;
    if (LevelTxt) LevelTxt->text = "Level : " + std::to_string(levelNumb);
    showPopup([self = rt::Ref<PlayWindow>(this)] {
        if (!self) return;
        self->ready_ = true;
        if (!self->playBtn) return;
        rt::Tweens& tweens = rt::Tweens::of(self->engine());
        tweens.scale(self->playBtn, 1.0f, 0.25f).onComplete([self] {
            // The popup may have begun to fold during the quarter second of growth, and pulses
            // started then would work against it.
            if (!self || self->isHiding()) return;
            rt::Tweens& t = rt::Tweens::of(self->engine());
            std::vector<rt::Tween> pulses;
            pulses.push_back(t.scaleY(self->playBtn, 1.02f, 1.0f).from(1.0f).loops(-1, rt::LoopMode::PingPong));
            pulses.push_back(t.scaleX(self->playBtn, 1.03f, 0.8f).from(1.0f).loops(-1, rt::LoopMode::PingPong));
            if (self->closeBtn) {
                pulses.push_back(t.scaleY(self->closeBtn, 1.04f, 1.0f).from(1.0f).loops(-1, rt::LoopMode::PingPong));
                pulses.push_back(t.scaleX(self->closeBtn, 1.06f, 0.8f).from(1.0f).loops(-1, rt::LoopMode::PingPong));
            }
            // These loops never end by themselves (-1), so they join the manager's list, which
            // startLevel cancels.
            if (self->MM)
                for (const rt::Tween& p : pulses) self->MM->tweensToKill.push_back(p);
        });
    });
}

void PlayWindow::playWindowdStartBtn() {
    // The key that opened the window on the map is not also the start of the level.
    if (isHiding() || !ready_) return;
    SoundManager::Click();
    if (!playBtn) {
        hideWindow(false);
        return;
    }
    // The endless pulses also write this button's scale and would fight the shrink to zero.
    rt::Tweens::of(engine()).cancelAll(playBtn.get());
    rt::Tweens::of(engine()).scale(playBtn, 0.0f, 0.5f).onComplete([self = rt::Ref<PlayWindow>(this)] {
        if (self) self->hideWindow(false);
    });
}

void PlayWindow::hideWindow(bool close) {
    // Only closing clicks here, because the start button has already made its sound.
    if (close) SoundManager::Click();
    hidePopup([self = rt::Ref<PlayWindow>(this), close] {
        if (!self) return;
        if (close) {
            self->engine().destroy(&self->gameObject());
            return;
        }
        self->startLevel();
    });
}

void PlayWindow::startLevel() {
    rt::Tweens& tweens = rt::Tweens::of(engine());
    if (MM) {
        tweens.cancel(MM->tweensToKill);
        MM->tweensToKill.clear();
    }
    // Runs after the fade, or at once when there is none. Remaining tweens are cancelled and the
    // level number is handed over before the load begins, so the next scene can find it.
    auto go = [self = rt::Ref<PlayWindow>(this)] {
        if (!self) return;
        rt::Tweens::of(self->engine()).cancelAll();
        if (SoundManager* sm = SoundManager::Instance.get()) sm->playMusicTrack(1);
        if (GameHandler::instnace)
            GameHandler::instnace->levelN = self->levelNumb;
        else
            self->log().warning("PlayWindow: no GameHandler; the level scene will play level 1");
        if (!self->engine().scenes().buildIndex("GameScene")) {
            self->log().error("PlayWindow: the scene \"GameScene\" is not in the scene list (scenes.json)");
            return;
        }
        self->engine().scenes().loadAsync("GameScene");
    };
    rt::UiImage* fade = MM ? MM->Fade.get() : nullptr;
    if (!fade) {
        go();
        return;
    }
    fade->gameObject().setActive(true);
    rt::Ref<rt::UiImage> f = fade;
    // The fade starts from the image's present alpha, so one already at 0.4 covers only the
    // remaining 0.6 in its quarter second.
    tweens.value(&fade->gameObject(), [f] { return f ? f->color.a : 0.0f; },
                 [f](float a) {
                     if (f) f->color.a = a;
                 },
                 1.0f, 0.25f)
        .onComplete(go);
}

RT_REGISTER_COMPONENT(PlayWindow);
