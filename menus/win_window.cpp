#include "menus/win_window.hpp"

#include "menus/ad_request.hpp"
#include "game_data/win_progress.hpp"
#include "menus/level_results.hpp"
#include "menus/menu_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/review/store_review.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_graphic.hpp"
#include "runtime/ui/ui_tweens.hpp"
#include "services/sound_manager.hpp"

void WinWindow::describe(rt::ComponentClass<WinWindow>& c) {
    c.inherit<LevelWindow>();
    c.field("Cv", &WinWindow::Cv)
        .field("Congrats", &WinWindow::Congrats)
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
    rt::ui::fadeGraphic(tweens, letterGraphic(*letter), alpha, seconds);
}

}  // namespace

void WinWindow::onEnable() {
    winShowCounter = engine().store().getInt("winCounter", 0);
    drawThroughMainCamera(Cv);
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
    // A review the store cannot give (no store, no network) is no concern of the player's: every
    // error ends the prompt without a word; the review layer logs it.
    rt::StoreReview& review = rt::StoreReview::of(engine());
    // The waits look at the requests through plain pointers into this routine's frame: the
    // compiler mishandles lambdas that copy a shared pointer inside a co_await expression.
    const rt::ReviewRequest info = review.requestReviewInfo();
    const rt::ReviewRequest* asked = &info;
    co_await rt::waitUntil([asked] { return asked->isDone(); });
    if (!info.ok()) co_return;
    const rt::ReviewRequest flow = review.launchReviewFlow(*info.info());
    const rt::ReviewRequest* launched = &flow;
    co_await rt::waitUntil([launched] { return launched->isDone(); });
}

rt::Routine WinWindow::congratsCo() {
    if (SoundManager* sm = SoundManager::Instance.get()) sm->playSfx(SoundManager::kSfxCongratulations, 0);
    rt::Tweens& tweens = rt::Tweens::of(engine());
    // Set when the last letter's size punch has ended (or the letter could not land).
    auto lastDone = std::make_shared<bool>(false);
    std::size_t last = Congrats.size();
    while (last > 0 && !Congrats[last - 1]) --last;
    if (last == 0) *lastDone = true;
    for (std::size_t i = 0; i < last; ++i) {
        rt::Ref<rt::GameObject> letter = Congrats[i];
        if (!letter) continue;
        fadeLetter(tweens, letter, 1.0f, 0.25f);
        const bool isLast = i + 1 == last;
        rt::Tween drop = slideY(letter, i == 1 ? 1.0f : 0.0f, 0.25f);
        auto land = [self = rt::Ref<WinWindow>(this), letter, isLast, lastDone] {
            if (!self || !letter) {
                if (isLast) *lastDone = true;
                return;
            }
            rt::Tweens& t = rt::Tweens::of(self->engine());
            const float units = self->Cv ? self->Cv->canvasUnitsPerWorldUnit() : 1.0f;
            rt::ui::punchAnchored(t, letter->getComponent<rt::RectTransform>(),
                                  {kLetterPunch * units, kLetterPunch * units}, 0.25f, kLetterVibrato, 1);
            rt::Tween size = t.punchScale(letter, {kLetterScalePunch, kLetterScalePunch, 0}, 0.25f, kLetterVibrato, 1);
            if (!isLast) return;
            if (size.isActive())
                size.onComplete([lastDone] { *lastDone = true; });
            else
                *lastDone = true;
        };
        if (drop.isActive())
            drop.onComplete(land);
        else
            land();
        if (!isLast) co_await rt::waitSeconds(0.1f);
    }
    // The wait's condition holds a plain pointer: the compiler mishandles a lambda that copies a
    // shared pointer inside a co_await expression (it frees the copy twice).
    const bool* done = lastDone.get();
    co_await rt::waitUntil([done] { return *done; });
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
    // Value tweens without an owner would run on into the next scene.
    rt::Tweens::of(engine()).cancelAll();
    if (Restart)
        menu->RestartGame();
    else
        menu->leaveTo("MenuScene", "go to the menu");
}

RT_REGISTER_COMPONENT(WinWindow);
