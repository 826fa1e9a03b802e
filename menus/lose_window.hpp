// The lose window: shows the run's score, best score, time and keys, and offers Restart, Home
// and Next (the menu's map: the level lost is left for another).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menus/level_window.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_text.hpp"

class LoseWindow : public LevelWindow {
public:
    // The window's canvas, drawn through the main camera (its own canvas when empty).
    rt::Ref<rt::Canvas> Cv;
    bool Next = false;
    bool Restart = false;
    bool Home = false;
    rt::Ref<rt::UiText> Score;
    rt::Ref<rt::UiText> BestScore;
    rt::Ref<rt::UiText> Time;
    std::vector<rt::Ref<rt::UiImage>> Key;
    std::shared_ptr<rt::Sprite> OpenKey;

    // "NextBtn", "RestartBtn", "HomeBtn"; other names do nothing.
    void loseWindowBtn(std::string btn);

    void onEnable() override;

    static void describe(rt::ComponentClass<LoseWindow>& c);

private:
    void hidden();
};
