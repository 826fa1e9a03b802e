/*
 * Takes the player from a lost level to the next scene. onEnable opens the window and fills in the
 * results, and the footer appears once the panel has grown. loseWindowBtn records the choice in
 * one of three flags and starts the hide; hidden runs after the slide and a short wait, reads the
 * flags and leaves the level.
 */
#include "menus/lose_window.hpp"

#include "menus/ad_request.hpp"
#include "menus/level_results.hpp"
#include "menus/menu_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "services/sound_manager.hpp"

void LoseWindow::describe(rt::ComponentClass<LoseWindow>& c) {
    c.inherit<LevelWindow>();
    c.field("Cv", &LoseWindow::Cv)
        .field("Next", &LoseWindow::Next)
        .field("Restart", &LoseWindow::Restart)
        .field("Home", &LoseWindow::Home)
        .field("Score", &LoseWindow::Score)
        .field("BestScore", &LoseWindow::BestScore)
        .field("Time", &LoseWindow::Time)
        .field("Key", &LoseWindow::Key)
        .field("OpenKey", &LoseWindow::OpenKey);
    c.op("loseWindowBtn", &LoseWindow::loseWindowBtn);
}

void LoseWindow::onEnable() {
    SoundManager* sm = SoundManager::Instance.get();
    if (sm) sm->playMusic(false);
    drawThroughMainCamera(Cv);
    showPopup([self = rt::Ref<LoseWindow>(this)] {
        if (!self) return;
        // Looked up again, since this runs half a second later and the manager found above may be
        // gone by then.
        if (SoundManager* m = SoundManager::Instance.get()) m->playMusic(true);
        self->popFooter();
    });
    showLevelResults(engine(), {Score.get(), BestScore.get(), Time.get()}, Key, OpenKey);
}

void LoseWindow::loseWindowBtn(std::string btn) {
    // The first accepted press starts the hide, so later presses end here and one choice stands.
    if (isHiding()) return;
    bool* mark = btn == "NextBtn" ? &Next : btn == "RestartBtn" ? &Restart : btn == "HomeBtn" ? &Home : nullptr;
    if (!mark) return;
    SoundManager::Click();
    requestInterstitial(engine(), "LoseWindow");
    *mark = true;
    // The 0.4 s slide and this wait put hidden about 0.65 s after the press. Both steps run only
    // while the window lives, which is why plain this is enough.
    hidePopup([this] { after(0.25f, [this] { hidden(); }); });
}

void LoseWindow::hidden() {
    MenuController* menu = MenuController::Instance.get();
    if (!menu) {
        log().error("LoseWindow: no MenuController in the scene to leave the level; the window stays");
        return;
    }
    if (Restart) {
        // Value tweens without an owner would run on into the next scene.
        rt::Tweens::of(engine()).cancelAll();
        menu->RestartGame();
        return;
    }
    if (Home) rt::Tweens::of(engine()).cancelAll();
    // Next opens the menu on the map, as after a win.
    if (Next) engine().store().setInt("Win", 1);
    // Home and Next both load this scene; the stored "Win" value is what tells the menu which one
    // was chosen.
    menu->leaveTo("MenuScene", "go to the menu");
}

RT_REGISTER_COMPONENT(LoseWindow);
