// The counters panel of a level: the stored coins, the darts against their cap (red when full,
// "Unlimited" in levels of unlimited darts), the stored lives, and the three scroll slots of the
// level, marked as their scrolls are taken. Labels are written only when what they show changes.
#pragma once
#include <string>

#include "contracts/hud_counters.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_text.hpp"

class Menu_GUI : public HudCounters {
public:
    static rt::Ref<Menu_GUI> Instance;

    rt::Ref<rt::UiText> bulletText;
    rt::Ref<rt::UiText> coinText;
    rt::Ref<rt::UiText> liveTxt;
    rt::Ref<rt::UiImage> playerHeadIcon;
    rt::Ref<rt::GameObject> scrollGroup;
    bool isScroll1Collected = false;
    bool isScroll2Colltected = false;
    bool isScroll3Collected = false;
    bool firstPlay = true;

    // Marks slot 1, 2 or 3 as collected; other numbers change nothing.
    void ScrollCollectAnim(int ID, bool noAnimation) override;
    // The dart label's text for this stock and cap ("3/6"), and whether it shows full.
    static std::string dartText(int darts, int cap);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<Menu_GUI>& c) {
        c.field("bulletText", &Menu_GUI::bulletText)
            .field("coinText", &Menu_GUI::coinText)
            .field("liveTxt", &Menu_GUI::liveTxt)
            .field("playerHeadIcon", &Menu_GUI::playerHeadIcon)
            .field("scrollGroup", &Menu_GUI::scrollGroup)
            .field("isScroll1Collected", &Menu_GUI::isScroll1Collected)
            .field("isScroll2Colltected", &Menu_GUI::isScroll2Colltected)
            .field("isScroll3Collected", &Menu_GUI::isScroll3Collected)
            .field("firstPlay", &Menu_GUI::firstPlay);
        c.op("ScrollCollectAnim", &Menu_GUI::ScrollCollectAnim);
    }

private:
    static void show(rt::UiText* label, const std::string& text);
};
