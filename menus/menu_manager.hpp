// The menu scene: the title page, the world page and the map of the chosen world. It opens on the
// page the stored progress asks for (the map after a level was left through a win, the world page
// after a world's last level), switches pages behind two closing doors, builds the map's level
// buttons from the reached level, and opens the level and settings windows. Every page answers
// the keyboard and a pad: Enter / A on the page's main choice, the arrows / d-pad to pick a level
// or a world, Escape / B back.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/tween/tweens.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_scroll_rect.hpp"

class MenuManager : public rt::Component {
public:
    static rt::Ref<MenuManager> instance;

    // Full-screen fade, made opaque by the level window before the level loads.
    rt::Ref<rt::UiImage> Fade;
    rt::Ref<rt::GameObject> MenuLogo;
    rt::Ref<rt::GameObject> BtnStart;
    // The pages, known by their object names ("Map", "WorldSelection", the title page).
    std::vector<rt::Ref<rt::GameObject>> Page;
    // The two door panels of the page transition.
    std::vector<rt::Ref<rt::GameObject>> Wood;
    rt::Ref<rt::GameObject> Grass;
    rt::Ref<rt::UiImage> FadeImg;
    rt::Ref<rt::GameObject> Player;
    rt::Ref<rt::GameObject> lightVfx;
    // Every looping menu animation, stopped before the level loads.
    std::vector<rt::Tween> tweensToKill;
    rt::Ref<rt::GameObject> WindowKeeper;
    // The map's level buttons, one per child of World.
    std::vector<rt::Ref<rt::UiButton>> Levels;
    rt::Ref<rt::GameObject> World;
    std::shared_ptr<rt::Sprite> Locked;
    int PlayedLevel = 1;
    bool mapIsSet = false;
    // The scrollable map, when the map is wider than the screen.
    rt::Ref<rt::UiScrollRect> Map;
    bool fadeIn = false;
    // The highlight over the level the keyboard or pad has picked.
    rt::Ref<rt::GameObject> levelCursor;

    // "MenuPlayBtn" (title → worlds), "WorldSelectBtn" (→ the map); other names do nothing.
    void menuBtn(std::string btn);
    // "SettingsWindow" or "PlayWindow" (for the level on the chosen interface object: the
    // pressed level button); other names do nothing.
    void ShowWindow(std::string wd);
    void ActicatePage(std::string page, bool fadeIn, float time);
    void setMap();
    void FadeIn();
    // Opens the level window for level `level` as a press of its map button does (Enter on the
    // picked one, scripts); a locked level does nothing.
    void playLevel(int level);
    // Back one page (Escape, the pad's B, the back buttons).
    void back();
    // The name of the page shown.
    std::string currentPage() const;
    // The level the keyboard has picked on the map.
    int pickedLevel() const { return picked_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<MenuManager>& c);

private:
    void showPage(const std::string& page);
    rt::Routine pageCo(std::string page, float time);
    rt::Routine doorsCo();
    rt::Routine centreMapCo();
    void placeFlag(rt::UiButton& button);
    void pick(int level);
    bool windowOpen() const;
    // The level number on the chosen object's first child's label, with a warning without one.
    std::optional<int> selectedLevel();
    int reached_ = 1;
    int picked_ = 1;
    // The last level of the map that can be played.
    int lastOpen_ = 0;
    std::string page_;
};
