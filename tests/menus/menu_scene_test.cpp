// The menu scene of the game's own data: the first page follows the stored flags (each used
// once), the map's buttons open up to the reached level and only for levels that have data, the
// flag and the keyboard pick sit on the reached level, the map is built once, and the world page
// locks the worlds beyond the reached one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/engine_setup.hpp"
#include "game_data/game_handler.hpp"
#include "menus/menu_manager.hpp"
#include "menus/play_window.hpp"
#include "menus/settings_window.hpp"
#include "menus/world_selection.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_system.hpp"
#include "runtime/ui/ui_slider.hpp"
#include "runtime/ui/ui_text.hpp"

namespace {

struct MenuSceneTest : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS, .echoLog = false}};
    void SetUp() override { app::installLayers(engine, app::EngineSetup{}); }
    void open() {
        ASSERT_TRUE(engine.scenes().readList());
        ASSERT_TRUE(engine.scenes().loadNow("MenuScene"));
        engine.runFrames(3);
        ASSERT_TRUE(MenuManager::instance);
    }
    MenuManager& menu() { return *MenuManager::instance; }
    bool open(int level) {
        rt::GameObject* b = engine.find("Menu/Map/Levels/Level" + std::to_string(level));
        return b && b->getComponent<rt::UiButton>()->interactable;
    }
};

TEST_F(MenuSceneTest, TheFirstPageFollowsTheStoredFlagsAndUsesThemOnce) {
    const struct {
        const char* name;
        const char* flag;
        const char* page;
        bool reachLevelKept;
    } cases[] = {{"fresh", nullptr, "Title", true},
                 {"after a win", "Win", "Map", true},
                 {"after a world's last level", "WorldIsUnlocking", "WorldSelection", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Store& store = engine.store();
        store.deleteAll();
        store.setInt("ReachLevel", 3);
        if (c.flag) store.setInt(c.flag, 1);
        open();
        EXPECT_EQ(menu().currentPage(), c.page);
        if (c.flag) {
            EXPECT_EQ(store.getInt(c.flag, 0), 0);
        }
        // The new world's map starts again at its first level.
        EXPECT_EQ(store.getInt("ReachLevel", 0), c.reachLevelKept ? 3 : 0);
        EXPECT_FLOAT_EQ(store.getFloat("MusicVolume", 0), 1.0f);
        EXPECT_FLOAT_EQ(store.getFloat("SoundVolume", 0), 1.0f);
    }
}

// Whether world 1's level has its record and layout among the shipped assets.
bool shippedLevel(int level) {
    const std::string dir = std::string(PLATFORMER_SOURCE_ASSETS) + "/resources/";
    const std::string name = "/World1/Level" + std::to_string(level) + ".json";
    return std::filesystem::exists(dir + "Levels" + name) && std::filesystem::exists(dir + "LevelsData" + name);
}

TEST_F(MenuSceneTest, TheMapOpensUpToTheReachedLevelThatHasData) {
    // Levels come with data over time: the open ones are those reached that have it, and the
    // pick is the furthest of them. The levels between the campaign's last built one and the
    // boss of level 30 have none yet: they stay locked even when reached.
    int furthestShipped = 0;
    bool gap = false;
    for (int level = 1; level <= 30; ++level) {
        if (shippedLevel(level)) furthestShipped = level;
        else gap = true;
    }
    ASSERT_GE(furthestShipped, 4);
    ASSERT_TRUE(gap) << "every level has data: the lock of a level without one is not shown";
    const struct {
        int reached;
        int lastOpen;
        int picked;
    } cases[] = {{0, 1, 1}, {3, 3, 3}, {30, 30, furthestShipped}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reached);
        engine.store().deleteAll();
        if (c.reached) engine.store().setInt("ReachLevel", c.reached);
        open();
        menu().menuBtn("WorldSelectBtn");
        menu().menuBtn("WorldSelectBtn");
        engine.runFrames(120);
        ASSERT_EQ(menu().Levels.size(), 30u);
        for (int level = 1; level <= 30; ++level)
            EXPECT_EQ(open(level), level <= c.lastOpen && shippedLevel(level)) << level;
        EXPECT_EQ(menu().pickedLevel(), c.picked);
        // Built once, whatever the presses: one flag.
        int flags = 0;
        for (rt::Transform* t : menu().World->transform().children()) flags += t->gameObject().name() == "Flag";
        EXPECT_EQ(flags, 1);
    }
}

TEST_F(MenuSceneTest, TheWorldPageLocksTheWorldsBeyondTheReachedOne) {
    engine.store().setInt("ReachedWorld", 2);
    open();
    menu().menuBtn("MenuPlayBtn");
    engine.runFrames(240);
    ASSERT_EQ(menu().currentPage(), "WorldSelection");
    WorldSelection* page = engine.find("Menu/WorldSelection")->getComponent<WorldSelection>();
    ASSERT_EQ(page->worlds.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page->worlds[i].Locked->activeSelf(), i >= 2);
        EXPECT_EQ(page->worlds[i].startBtn->activeSelf(), i < 2);
    }
    // A locked world is not chosen, by a key or otherwise.
    page->UnlockWorld(2);
    engine.runFrames(5);
    EXPECT_EQ(menu().currentPage(), "WorldSelection");
    page->UnlockWorld(1);
    engine.runFrames(120);
    EXPECT_EQ(menu().currentPage(), "Map");
}

TEST_F(MenuSceneTest, TheSettingsWindowShowsAndStoresTheVolumesAndCloses) {
    engine.store().setFloat("SoundVolume", 0.3f);
    engine.store().setFloat("MusicVolume", 0.6f);
    engine.store().setInt("FirstTimeGameRun", 1);
    open();
    menu().ShowWindow("SettingsWindow");
    engine.runFrames(60);
    rt::GameObject* window = engine.find("Windows/SettingsWindowCanvas");
    ASSERT_NE(window, nullptr);
    auto* settings = window->getComponent<SettingsWindow>();
    EXPECT_FLOAT_EQ(settings->soundVolume->value(), 0.3f);
    EXPECT_FLOAT_EQ(settings->musicVolume->value(), 0.6f);
    settings->musicVolume->setValue(0.2f);
    EXPECT_FLOAT_EQ(engine.store().getFloat("MusicVolume", 0), 0.2f);
    EXPECT_FLOAT_EQ(engine.store().getFloat("SoundVolume", 0), 0.3f);
    const rt::Ref<rt::GameObject> alive = window;
    settings->hideWindow();
    engine.runFrames(60);
    EXPECT_FALSE(alive);
}

TEST_F(MenuSceneTest, TheLevelWindowClosesBackToTheMapOrStartsThePickedLevel) {
    engine.store().setInt("ReachLevel", 2);
    open();
    menu().menuBtn("WorldSelectBtn");
    engine.runFrames(120);
    menu().playLevel(2);
    engine.runFrames(60);
    rt::GameObject* window = engine.find("Windows/PlayWindowCanvas");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(engine.find("Windows/PlayWindowCanvas/Window/Popup/LevelTxt")->getComponent<rt::UiText>()->text,
              "Level : 2");
    // The map's keys wait while the window is up.
    const rt::Ref<rt::GameObject> alive = window;
    window->getComponent<PlayWindow>()->hideWindow(true);
    engine.runFrames(60);
    EXPECT_FALSE(alive);
    EXPECT_EQ(menu().currentPage(), "Map");

    menu().playLevel(2);
    engine.runFrames(60);
    engine.find("Windows/PlayWindowCanvas")->getComponent<PlayWindow>()->playWindowdStartBtn();
    engine.runFrames(120);
    EXPECT_EQ(engine.scenes().activeName(), "GameScene");
    EXPECT_EQ(engine.store().getInt("Level", 0), 2);
    ASSERT_TRUE(GameHandler::instnace);
    EXPECT_EQ(GameHandler::instnace->levelN, 2);
}

TEST_F(MenuSceneTest, TheLevelWindowReadsItsLevelFromThePressedButton) {
    engine.store().setInt("ReachLevel", 3);
    open();
    menu().menuBtn("WorldSelectBtn");
    engine.runFrames(120);
    ASSERT_EQ(menu().currentPage(), "Map");
    // A pointer press on level 2's button: the button is the chosen object the window reads.
    const rt::Vec2 at = engine.find("Menu/Map/Levels/Level2")->getComponent<rt::RectTransform>()->screenRect().center();
    engine.input().pointerDown(0, at);
    engine.frame();
    engine.input().pointerUp(0, at);
    engine.runFrames(30);
    EXPECT_EQ(menu().PlayedLevel, 2);
    EXPECT_EQ(engine.store().getInt("Level", 0), 2);
    rt::GameObject* window = engine.find("Windows/PlayWindowCanvas");
    ASSERT_NE(window, nullptr);
    window->getComponent<PlayWindow>()->hideWindow(true);
    engine.runFrames(60);

    // Something chosen that carries no level number opens nothing, and says why.
    engine.log().drain();
    rt::UiSystem::install(engine).setSelected(engine.find("Menu/Map/Heading"));
    menu().ShowWindow("PlayWindow");
    engine.runFrames(5);
    EXPECT_EQ(engine.find("Windows/PlayWindowCanvas"), nullptr);
    EXPECT_TRUE(engine.log().contains("has no level number on its first child's label"));
    EXPECT_EQ(menu().PlayedLevel, 2);
    rt::UiSystem::install(engine).setSelected(nullptr);
    menu().ShowWindow("PlayWindow");
    EXPECT_TRUE(engine.log().contains("no level button is chosen"));
}

TEST_F(MenuSceneTest, KeysAndThePadPickALevelAndGoBackAPageAtATime) {
    engine.store().setInt("ReachLevel", 3);
    open();
    auto tap = [&](rt::Key k) {
        engine.input().keyDown(k);
        engine.frame();
        engine.input().keyUp(k);
        engine.runFrames(100);
    };
    tap(rt::Key::Return);
    EXPECT_EQ(menu().currentPage(), "WorldSelection");
    tap(rt::Key::PadA);
    ASSERT_EQ(menu().currentPage(), "Map");
    EXPECT_EQ(menu().pickedLevel(), 3);
    // The pick stops at the last open level and at the first.
    tap(rt::Key::RightArrow);
    EXPECT_EQ(menu().pickedLevel(), 3);
    tap(rt::Key::PadDpadLeft);
    tap(rt::Key::LeftArrow);
    tap(rt::Key::LeftArrow);
    EXPECT_EQ(menu().pickedLevel(), 1);
    tap(rt::Key::D);
    EXPECT_EQ(menu().pickedLevel(), 2);
    tap(rt::Key::Escape);
    EXPECT_EQ(menu().currentPage(), "WorldSelection");
    tap(rt::Key::PadB);
    EXPECT_EQ(menu().currentPage(), "Title");
}

}  // namespace
