// The small interface pieces: the counters panel (darts against their cap, red when full,
// "Unlimited" in levels of unlimited darts, coins and lives from the store, only slots 1 to 3
// marked), the keys text of the settings pages, the numbered-map world locks and the help panel.
#include <gtest/gtest.h>

#include "app/engine_setup.hpp"
#include "game_data/global_value.hpp"
#include "game_data/level_map_type.hpp"
#include "menus/menu_gui.hpp"
#include "runtime/core/engine.hpp"

namespace {

// Puts single interface components on bare objects, with no scene loaded, and checks what they
// change. The counters and lock tests write the values a component reads, run engine.frame() and
// then read its label, colour or active state. SetUp installs the program's layers before adding
// components, then hands the panel the three labels it writes to. The tests of the keys text, the
// world locks and the help panel use the fixture for its engine only.
struct MenuGuiTest : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    Menu_GUI* panel = nullptr;
    LevelMapType* map = nullptr;
    void SetUp() override {
        app::installLayers(engine, app::EngineSetup{});
        map = engine.createObject("Map")->addComponent<LevelMapType>();
        rt::GameObject* o = engine.createObject("Panel");
        panel = o->addComponent<Menu_GUI>();
        panel->bulletText = engine.createObject("Darts")->addComponent<rt::UiText>();
        panel->coinText = engine.createObject("Coins")->addComponent<rt::UiText>();
        panel->liveTxt = engine.createObject("Lives")->addComponent<rt::UiText>();
    }
};

TEST_F(MenuGuiTest, TheDartsShowAgainstTheirCapInRedWhenFull) {
    GlobalValue::SetSavedCoins(42);
    GlobalValue::SetSaveLives(3);
    const struct {
        int darts;
        const char* text;
        bool red;
    } cases[] = {{6, "6/6", true}, {5, "5/6", false}, {0, "0/6", false}};
    // The label holds both numbers, so the cap is set before the first frame: 5 darts read "5/6"
    // and are not red, 6 fill the cap and are.
    GlobalValue::normalBulletLimited = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GlobalValue::SetBullets(c.darts);
        engine.frame();
        EXPECT_EQ(panel->bulletText->text, c.text);
        EXPECT_EQ(panel->bulletText->color == rt::Color(1, 0, 0, 1), c.red);
        EXPECT_EQ(panel->coinText->text, "42");
        EXPECT_EQ(panel->liveTxt->text, "3");
    }
    // The last case left 0 darts, so this flag alone turns "0/6" into "Unlimited".
    map->playerUnlimitedBullet = true;
    engine.frame();
    EXPECT_EQ(panel->bulletText->text, "Unlimited");
}

TEST_F(MenuGuiTest, OnlySlotsOneToThreeAreMarked) {
    // 4 and 0 lie just outside the slots; one comes with false and one with true, so neither value
    // marks anything.
    panel->ScrollCollectAnim(4, false);
    panel->ScrollCollectAnim(0, true);
    EXPECT_FALSE(panel->isScroll1Collected || panel->isScroll2Colltected || panel->isScroll3Collected);
    panel->ScrollCollectAnim(2, true);
    EXPECT_FALSE(panel->isScroll1Collected);
    EXPECT_TRUE(panel->isScroll2Colltected);
    EXPECT_FALSE(panel->isScroll3Collected);
}

}  // namespace

#include "game_data/key_map.hpp"
#include "menus/keys_text.hpp"
#include "runtime/storage/store.hpp"

namespace {

TEST_F(MenuGuiTest, TheSettingsPagesShowThePlayersOwnKeys) {
    const std::string before = keysText(KeyMap::build(nullptr, &engine));
    // Without a bindings object, the arrows and the pad's buttons.
    EXPECT_NE(before.find("Jump: UpArrow"), std::string::npos) << before;
    engine.store().setString(KeyMap::storeKey(KeyAction::Jump), "Z PadB");
    // The map is built again because the text above is a finished string. The one stored value
    // serves both devices: "Z PadB" gives Z on the jump line and B for the pad, and it replaces
    // the default, so UpArrow is gone.
    const std::string after = keysText(KeyMap::build(nullptr, &engine));
    EXPECT_NE(after.find("Jump: Z"), std::string::npos) << after;
    EXPECT_NE(after.find("jump B"), std::string::npos) << after;
    EXPECT_EQ(after.find("UpArrow"), std::string::npos) << after;
}

}  // namespace

#include "menus/main_menu_world.hpp"
#include "runtime/ui/ui_button.hpp"

namespace {

TEST_F(MenuGuiTest, NumberedMapWorldsBeyondTheReachedOneAreLocked) {
    engine.store().setInt(GlobalValue::WorldReached, 2);
    const struct {
        int world;
        bool locked;
    } cases[] = {{1, false}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        rt::GameObject* o = engine.createObject("World");
        // The button is never handed to the lock yet must follow it, so both sit on one object.
        // With world 2 reached, 2 is still open and 3 is not.
        auto* button = o->addComponent<rt::UiButton>();
        auto* lock = o->addComponent<MainMenu_World>();
        lock->worldNumber = c.world;
        lock->Locked = engine.createObject("Lock");
        engine.frame();
        EXPECT_EQ(lock->Locked->activeSelf(), c.locked);
        EXPECT_EQ(button->interactable, !c.locked);
    }
}

TEST_F(MenuGuiTest, TheHelpPanelIsHiddenUntilAskedFor) {
    auto* helper = engine.createObject("Help")->addComponent<MainMenuHelper>();
    helper->Helper = engine.createObject("Panel");
    // The first frame hides the panel; ShowHelper and HideHelper then act at once, without another
    // frame.
    engine.frame();
    EXPECT_FALSE(helper->Helper->activeSelf());
    helper->ShowHelper();
    EXPECT_TRUE(helper->Helper->activeSelf());
    helper->HideHelper();
    EXPECT_FALSE(helper->Helper->activeSelf());
}

}  // namespace
