#include "menus/win_window.hpp"

#include "menus/ad_request.hpp"
#include "game_data/win_progress.hpp"
#include "menus/level_results.hpp"
#include "menus/menu_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_graphic.hpp"
#include "services/sound_manager.hpp"

void WinWindow::describe(rt::ComponentClass<WinWindow>& c) {
    c.inherit<LevelWindow>();
    c.field("Congrats", &WinWindow::Congrats)
        .field("Next", &WinWindow::Next)
        .field("Restart", &WinWindow::Restart)
        .field("Home", &WinWindow::Home)
        .field("Score", &WinWindow::Score)
        .field("BestScore", &WinWindow::BestScore)
        .field("Time", &WinWindow::Time)
        .field("Key", &WinWindow::Key)
        .field("OpenKey", &WinWindow::OpenKey)
        .field("winShowCounter", &WinWindow::winShowCounter);
    c.op("winWindowBtn", &WinWindow::winWindowBtn);
}

namespace {

// The letter's picture or text, whose alpha the congratulation animates.
rt::UiGraphic* letterGraphic(rt::GameObject& letter) { return letter.getComponentInChildren<rt::UiGraphic>(true); }

// Fades the letter's picture to `alpha`; a letter without one only moves.
void fadeLetter(rt::Tweens& tweens, const rt::Ref<rt::GameObject>& letter, float alpha, float seconds) {
    rt::UiGraphic* g = letterGraphic(*letter);
    if (!g) return;
    rt::Ref<rt::UiGraphic> graphic = g;
    tweens.value(letter, [graphic] { return graphic ? graphic->color.a : 0.0f; },
                 [graphic](float a) {
                     if (graphic) graphic->color.a = a;
                 },
                 alpha, seconds);
}

}  // namespace

void WinWindow::onEnable() {
    winShowCounter = engine().store().getInt("winCounter", 0);
    Init();
    startRoutine(congratsCo(), "congrats");
}

void WinWindow::Init() {
    engine().store().setInt("winCounter", winShowCounter + 1);
    if (winShowCounter + 1 == kReviewAtWin) startRoutine(reviewCo(), "review");
    // A window opened some other way than by the player's win still keeps the win.
    storeWinProgress(engine());
    showLevelResults(engine(), {Score.get(), BestScore.get(), Time.get()}, Key, OpenKey);
}

rt::Routine WinWindow::reviewCo() {
    // The game runs on no store with a review service: the request is written to the log, and
    // there is no flow to wait for.
    log().info("WinWindow: store review requested");
    co_return;
}

rt::Routine WinWindow::congratsCo() {
    if (SoundManager* sm = SoundManager::Instance.get()) sm->playSfx(SoundManager::kSfxCongratulations, 0);
    rt::Tweens& tweens = rt::Tweens::of(engine());
    rt::Tween lastPunch;
    for (std::size_t i = 0; i < Congrats.size(); ++i) {
        rt::Ref<rt::GameObject> letter = Congrats[i];
        if (!letter) continue;
        fadeLetter(tweens, letter, 1.0f, 0.25f);
        rt::Tween drop = slideY(letter, i == 1 ? 1.0f : 0.0f, 0.25f);
        // The landing: a short bounce of the letter's size.
        lastPunch = tweens.scale(letter, rt::Vec3(1.04f, 1.04f, 1), 0.125f).delay(0.25f).loops(2, rt::LoopMode::PingPong);
        if (i + 1 < Congrats.size()) co_await rt::waitSeconds(0.1f);
        (void)drop;
    }
    co_await rt::waitUntil([lastPunch] { return !lastPunch.isActive(); });
    if (SoundManager* sm = SoundManager::Instance.get()) sm->playMusic(true);
    co_await rt::waitRealSeconds(0.3f);
    rt::Tween shrink;
    for (const rt::Ref<rt::GameObject>& letter : Congrats) {
        if (!letter) continue;
        fadeLetter(tweens, letter, 0.0f, 0.25f);
        shrink = tweens.scale(letter, 0.0f, 0.25f);
    }
    co_await rt::waitUntil([shrink] { return !shrink.isActive(); });
    openPanel();
}

void WinWindow::openPanel() {
    if (opened_) return;
    opened_ = true;
    showPopup();
    popFooter();
}

void WinWindow::winWindowBtn(std::string btn) {
    if (isHiding()) return;
    bool* mark = btn == "NextBtn" ? &Next : btn == "RestartBtn" ? &Restart : btn == "HomeBtn" ? &Home : nullptr;
    if (!mark) return;
    SoundManager::Click();
    // A button pressed before the letters are done skips to the panel's end.
    opened_ = true;
    stopRoutine("congrats");
    requestInterstitial(engine(), "WinWindow");
    *mark = true;
    if (Next) storeWinProgress(engine());
    hidePopup([this] { after(0.25f, [this] { hidden(); }); });
}

void WinWindow::hidden() {
    MenuController* menu = MenuController::Instance.get();
    if (!menu) {
        log().error("WinWindow: no MenuController in the scene to leave the level; the window stays");
        return;
    }
    if (Restart)
        menu->RestartGame();
    else
        menu->leaveTo("MenuScene", "go to the menu");
}

RT_REGISTER_COMPONENT(WinWindow);
