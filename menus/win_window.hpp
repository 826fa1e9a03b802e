// The win window: the congratulation comes in letter by letter, then the panel shows the score,
// the best score, the time and the keys, and offers Next (the menu's map, or the world page after
// a world's last level), Restart and Home. The progress was stored when the win was decided.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menus/level_window.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_text.hpp"

class WinWindow : public LevelWindow {
public:
    // The letters of the congratulation, in reading order.
    // The window's canvas, drawn through the main camera (its own canvas when empty).
    rt::Ref<rt::Canvas> Cv;
    std::vector<rt::Ref<rt::GameObject>> Congrats;
    bool Next = false;
    bool Restart = false;
    bool Home = false;
    rt::Ref<rt::UiText> Score;
    rt::Ref<rt::UiText> BestScore;
    rt::Ref<rt::UiText> Time;
    std::vector<rt::Ref<rt::UiImage>> Key;
    std::shared_ptr<rt::Sprite> OpenKey;
    // The stored "winCounter" before this window counted itself.
    int winShowCounter = 0;
    // The wins after which the store review is asked for (the third ever).
    static constexpr int kReviewAtWin = 3;
    // A landing letter's punch: its place by this many world units of the camera (whatever the
    // zoom), its size by this share, in this many swings.
    static constexpr float kLetterPunch = 1.5f;
    static constexpr float kLetterScalePunch = 1.04f;
    static constexpr int kLetterVibrato = 10;

    // "NextBtn", "RestartBtn", "HomeBtn"; other names do nothing.
    void winWindowBtn(std::string btn);

    void onEnable() override;

    static void describe(rt::ComponentClass<WinWindow>& c);

private:
    void Init();
    rt::Routine congratsCo();
    rt::Routine reviewCo();
    void openPanel();
    void hidden();
    bool opened_ = false;
};
