// The continue panel of a lost life. When it shows it continues at once on a stored life (or in a
// level of unlimited lives); otherwise it freezes the level and counts down, one step a frame
// (the frozen clock does not hold it), while the player may pay coins to continue; when the count
// runs out the level is over.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_text.hpp"

class Menu_AskSaveMe : public rt::Component {
public:
    rt::Ref<rt::UiText> timerTxt;
    rt::Ref<rt::UiImage> timerImage;
    // The count's length, in units of timeStep a frame: 3 / 0.02 = 150 frames.
    float timer = 3;
    float timerCountDown = 0;
    rt::Ref<rt::UiButton> btnSaveByCoin;
    rt::Ref<rt::UiButton> btnWatchVideoAd;
    float timeStep = 0.02f;

    void SaveByCoin();
    void WatchVideoAd();
    void Continue();

    void onEnable() override;

    static void describe(rt::ComponentClass<Menu_AskSaveMe>& c) {
        c.field("timerTxt", &Menu_AskSaveMe::timerTxt)
            .field("timerImage", &Menu_AskSaveMe::timerImage)
            .field("timer", &Menu_AskSaveMe::timer)
            .field("timerCountDown", &Menu_AskSaveMe::timerCountDown)
            .field("btnSaveByCoin", &Menu_AskSaveMe::btnSaveByCoin)
            .field("btnWatchVideoAd", &Menu_AskSaveMe::btnWatchVideoAd)
            .field("timeStep", &Menu_AskSaveMe::timeStep);
        c.op("SaveByCoin", &Menu_AskSaveMe::SaveByCoin)
            .op("WatchVideoAd", &Menu_AskSaveMe::WatchVideoAd)
            .op("Continue", &Menu_AskSaveMe::Continue);
    }

private:
    rt::Routine countdownCo();
    bool decided_ = false;
};
