/*
 * Settles what a lost life costs each time the panel is enabled. onEnable either goes straight to
 * Continue or stops the clock and starts the countdown routine. From then on a coin payment and
 * the end of the count compete, and decided_ marks that one of them has acted. Both outcomes set
 * the time scale back to 1.
 */
#include "menus/menu_ask_save_me.hpp"

#include <algorithm>
#include <string>

#include "contracts/level_controller.hpp"
#include "game_data/global_value.hpp"
#include "game_data/level_map_type.hpp"
#include "menus/menu_controller.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

void Menu_AskSaveMe::onEnable() {
    decided_ = false;
    const LevelMapType* map = LevelMapType::Instance.get();
    const int lives = GlobalValue::SaveLives();
    if (lives > 0 || (map && map->playerNoLimitLife)) {
        // A level of unlimited lives takes none; without its settings object none is known to
        // be limited either.
        if (map && !map->playerNoLimitLife) GlobalValue::SetSaveLives(lives - 1);
        Continue();
        return;
    }
    time().setTimeScale(0);
    const LevelController* gm = LevelController::current();
    // The fallback of 100 is repeated in SaveByCoin; the two must agree, or the button would be
    // enabled for one price and charge another.
    const int cost = gm ? gm->continueCoinCost : 100;
    const bool coins = GlobalValue::SavedCoins() >= cost;
    if (btnSaveByCoin) btnSaveByCoin->interactable = coins;
    const bool video = btnWatchVideoAd && btnWatchVideoAd->interactable && btnWatchVideoAd->gameObject().activeSelf();
    // With neither coins nor a usable video button the count starts at 0, so the routine ends the
    // level on its first pass.
    timerCountDown = coins || video ? timer : 0;
    startRoutine(countdownCo(), "countdown");
}

rt::Routine Menu_AskSaveMe::countdownCo() {
    while (true) {
        if (LevelController* gm = LevelController::current(); gm && gm->isWatchingAd) co_return;
        if (timerCountDown > 0) {
            timerCountDown -= timeStep;
            if (timerTxt) timerTxt->text = std::to_string(static_cast<int>(timerCountDown));
            // With timer at 3, a count of 1.5 fills half the image. The last step can land just
            // below 0, which the clamp turns into empty.
            if (timerImage) timerImage->fillAmount = std::clamp(timer > 0 ? timerCountDown / timer : 0.0f, 0.0f, 1.0f);
        }
        if (timerCountDown <= 0) break;
        co_await rt::nextFrame();
    }
    if (decided_) co_return;
    decided_ = true;
    if (LevelController* gm = LevelController::current()) gm->GameOver(true);
    time().setTimeScale(1);
    if (MenuController* menu = MenuController::Instance.get()) menu->OpenSaveMe(false);
    engine().destroy(this);
}

void Menu_AskSaveMe::SaveByCoin() {
    // Once the outcome is settled a further press takes no coins.
    if (decided_) return;
    SoundManager::Click();
    const LevelController* gm = LevelController::current();
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() - (gm ? gm->continueCoinCost : 100));
    Continue();
}

void Menu_AskSaveMe::WatchVideoAd() { SoundManager::Click(); }

void Menu_AskSaveMe::Continue() {
    decided_ = true;
    stopRoutine("countdown");
    time().setTimeScale(1);
    if (LevelController* gm = LevelController::current())
        gm->Continue();
    else
        log().warning("Menu_AskSaveMe: no GameManager in the scene to continue the level");
}

RT_REGISTER_COMPONENT(Menu_AskSaveMe);
