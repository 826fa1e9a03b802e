// Level data and loading: the level record, the numbered level map loader, the section
// activator, the run-long level carrier with the command-line choice, the per-world background
// and the background quad it drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/launch.hpp"
#include "level_play/bg_manager.hpp"
#include "game_data/default_value.hpp"
#include "game_data/game_handler.hpp"
#include "game_data/global_value.hpp"
#include "game_data/launch_choice.hpp"
#include "game_data/level.hpp"
#include "level_play/level_manager.hpp"
#include "game_data/level_map_type.hpp"
#include "level_objects/level_optimizer.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/mesh_renderer.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace {

// The asset paths used with this folder are relative to it; the folder itself comes from a macro
// set by the build.
const std::string kData = std::string(PLATFORMER_TEST_DATA) + "/level";

// Counts the log entries still pending whose message contains the fragment. It serves where a
// message must appear exactly once, which contains() cannot tell.
int countMessages(const rt::Log& log, const std::string& fragment) {
    return static_cast<int>(std::count_if(log.pending().begin(), log.pending().end(),
                                          [&](const rt::LogEntry& e) { return e.message.find(fragment) != std::string::npos; }));
}

// An engine over the level test data with the drawing layer (materials, mesh renderers).
struct LevelData : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.assetsDir = kData, .echoLog = false}};
    rt::Renderer* renderer = nullptr;
    // levelPlaying is static and outlives the engine, so its value is kept here and put back in
    // TearDown(); otherwise the number one test sets would reach the next.
    int savedLevelPlaying = GlobalValue::levelPlaying;

    // The renderer goes in before a test loads materials. The 200 by 100 target is the size that
    // the pixel positions in the drawing test are worked out from.
    void SetUp() override { renderer = &rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(200, 100)); }
    void TearDown() override { GlobalValue::levelPlaying = savedLevelPlaying; }

    std::vector<LevelMapType*> maps() { return engine.findObjectsOfType<LevelMapType>(true); }
    void addDefaults() { engine.createObject("Defaults")->addComponent<DefaultValue>(); }
    // Fields are set before the manager's creation step runs, as data would set them.
    LevelManager* addManager(rt::GameObject* testMap = nullptr) {
        // The object starts inactive, so adding the component does not yet run its creation step.
        // setActive(true) runs it, which means the map is already loaded, or its absence reported,
        // when this helper returns.
        rt::GameObject* o = engine.createObject("LevelManager", nullptr, false);
        auto* m = o->addComponent<LevelManager>();
        m->testLevelMap = testMap;
        o->setActive(true);
        return m;
    }
};

// ---- the level record

TEST_F(LevelData, LevelRecordLoadsFromItsResourcePath) {
    const Level* level = engine.assets().loadResource<Level>("LevelsData/World1/Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->Time, 125.5f);
    EXPECT_FLOAT_EQ(level->camRightSize, 78.25f);
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(level->pos.size(), 4u);
    EXPECT_EQ(level->pos[1], rt::Vec2(84, -6));
    EXPECT_EQ(level->pos[3], rt::Vec2(-2, 12));
    // The error count is checked before the failing load below, which logs an error on purpose.
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);

    // A level with no data is an error naming the file.
    EXPECT_EQ(engine.assets().loadResource<Level>("LevelsData/World1/Level7"), nullptr);
    EXPECT_TRUE(engine.log().contains("LevelsData/World1/Level7"));
}

// ---- the numbered level map

TEST_F(LevelData, LevelManagerAddsNoSecondMapToASceneThatHasOne) {
    addDefaults();
    GlobalValue::levelPlaying = 2;  // a map that exists: only the present one may stop the load
    engine.createObject("Map")->addComponent<LevelMapType>();
    // A test map is handed over as well, so one map at the end means that neither the numbered map
    // nor the test map was added.
    LevelManager* manager = addManager(engine.assets().loadTemplate("prefabs/TestMap"));
    engine.runFrames(2);
    EXPECT_EQ(LevelManager::Instance.get(), manager);
    EXPECT_EQ(maps().size(), 1u);
    // Two frames have run, so a count of one also shows that the notice is not repeated per frame.
    EXPECT_EQ(countMessages(engine.log(), "Notice: There are a Level on this scene!"), 1);
}

TEST_F(LevelData, LevelManagerLoadsTheNumberedMapAtTheOriginUnturned) {
    addDefaults();
    GlobalValue::levelPlaying = 2;
    addManager(engine.assets().loadTemplate("prefabs/TestMap"));  // ignored with the defaults object
    auto all = maps();
    // Asserted because all[0] is read next; no frame is needed first, as the map is loaded when
    // the manager is activated.
    ASSERT_EQ(all.size(), 1u);
    LevelMapType* map = all[0];
    EXPECT_EQ(map->gameObject().name(), "Level Map 2");
    EXPECT_EQ(LevelMapType::Instance.get(), map);
    EXPECT_EQ(map->transform().position(), rt::Vec3(0, 0, 0));
    // The angle between the rotations is compared, not their components, because a quaternion and
    // its negative stand for the same rotation.
    EXPECT_NEAR(rt::Quat::angle(map->transform().rotation(), rt::Quat::identity()), 0, 1e-3f);
    // These values tell the two maps apart: map 2 is a BossFight, while the test map, checked
    // further down, is Normal.
    EXPECT_EQ(map->levelType, LEVELTYPE::BossFight);
    EXPECT_EQ(map->controllerType, CONTROLLER::RUNNER);
    EXPECT_TRUE(map->playerNoLimitLife);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
}

TEST_F(LevelData, LevelManagerReportsAMissingNumberedMapByItsPath) {
    addDefaults();
    GlobalValue::levelPlaying = -1;  // never advanced
    // Counting the objects beforehand keeps the check independent of what the engine already
    // holds.
    const std::size_t before = engine.objects().size();
    addManager(engine.assets().loadTemplate("prefabs/TestMap"));
    EXPECT_TRUE(engine.log().contains("\"LevelMap/Final Level/Level Map -1\""));
    // The test map was offered too, so this shows that it does not stand in for a missing numbered
    // map.
    EXPECT_EQ(engine.objects().size(), before + 1);  // the manager alone
    EXPECT_TRUE(maps().empty());
    // The number goes into the path as it is, sign included and without padding.
    EXPECT_EQ(LevelManager::levelMapPath(-1), "LevelMap/Final Level/Level Map -1");
    EXPECT_EQ(LevelManager::levelMapPath(12), "LevelMap/Final Level/Level Map 12");
}

TEST_F(LevelData, LevelManagerWithoutDefaultsCopiesTheTestMap) {
    // With nothing to copy the manager says so and makes nothing.
    addManager();
    EXPECT_TRUE(maps().empty());
    // The message names the field, so whoever edits the data can tell what to fill in.
    EXPECT_TRUE(engine.log().contains("field 'testLevelMap' is not set"));

    rt::GameObject* testMap = engine.assets().loadTemplate("prefabs/TestMap");
    ASSERT_NE(testMap, nullptr);
    addManager(testMap);
    auto all = maps();
    ASSERT_EQ(all.size(), 1u);
    LevelMapType* map = all[0];
    // The map in the scene must be a copy; the loaded template itself is not placed.
    EXPECT_NE(&map->gameObject(), testMap);
    EXPECT_EQ(map->transform().position(), rt::Vec3(0, 0, 0));
    EXPECT_NEAR(rt::Quat::angle(map->transform().rotation(), rt::Quat::identity()), 0, 1e-3f);
    // The copy carries the field values of the template.
    EXPECT_TRUE(map->forceLoadScene);
    EXPECT_EQ(map->sceneName, "credits");
    EXPECT_EQ(map->levelType, LEVELTYPE::Normal);
}

// ---- sections

TEST(LevelOptimizer, OptimizeLeavesTheSectionAndTheNextActive) {
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    auto* opt = engine.createObject("Optimizer")->addComponent<LevelOptimizer>();
    EXPECT_EQ(LevelOptimizer::Instance.get(), opt);
    std::vector<rt::GameObject*> sections;
    for (int i = 0; i < 6; ++i) {
        sections.push_back(engine.createObject("Section" + std::to_string(i)));
        opt->Tile.push_back(sections.back());
    }
    // A section i should stay active when it is Ln or Ln + 1. For 5 only section 5 is left, since
    // 6 is past the end; for -1 only section 0 is. INT_MAX is there because Ln + 1 does not fit in
    // an int, and signed overflow is undefined behaviour.
    struct Case {
        int ln;
        std::vector<int> active;
    } cases[] = {
        {3, {3, 4}}, {5, {5}}, {-1, {0}}, {0, {0, 1}}, {-2, {}}, {6, {}}, {INT_MAX, {}}, {INT_MIN, {}},
    };
    for (const Case& c : cases) {
        // With the sections switched on before each case, Optimize() has to switch off the
        // unwanted ones itself and cannot profit from the case before.
        for (auto* s : sections) s->setActive(true);
        opt->Optimize(c.ln);
        for (int i = 0; i < 6; ++i) {
            const bool want = std::find(c.active.begin(), c.active.end(), i) != c.active.end();
            EXPECT_EQ(sections[static_cast<std::size_t>(i)]->activeSelf(), want) << "Ln " << c.ln << " section " << i;
        }
    }

    // The player calls it by name with the number of the boundary it touched.
    EXPECT_TRUE(opt->call("Optimize", {"1"}));
    EXPECT_TRUE(sections[1]->activeSelf() && sections[2]->activeSelf() && !sections[3]->activeSelf());

    // A destroyed section is reported and the rest still follow.
    engine.destroy(sections[2]);
    opt->Optimize(2);
    EXPECT_TRUE(engine.log().contains("field 'Tile[2]'"));
    // Section 3 was off after the previous call and lies behind the destroyed entry, so it comes
    // on only if the walk goes on past that entry.
    EXPECT_TRUE(sections[3]->activeSelf());
    EXPECT_FALSE(sections[1]->activeSelf());
}

// ---- the level carrier

TEST(GameHandler, LaunchChoiceIsMovedIntoTheGame) {
    // The launcher and the game must share one type, not two of the same shape, for the choice set
    // by one to be found by the other.
    static_assert(std::is_same_v<app::LaunchChoice, LaunchChoice>);
    // The choice counts worlds from 1 while worldN counts from 0; levels count from 1 in both.
    // World 2, level 3 thus becomes worldN 1 and levelN 3.
    struct Case {
        bool given;
        int world, level;
        int wantLevelN, wantWorldN;
        bool warns;
    } cases[] = {
        {true, 2, 3, 3, 1, false},
        {true, 1, 1, 1, 0, false},
        {true, 0, 4, 1, 0, true},  // not a world: the holder's own values stay
        {false, 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        // A new engine per case keeps a choice or a holder from reaching the next case.
        rt::Engine engine(rt::EngineConfig{.echoLog = false});
        // The choice has to be set before the handler is created, because the handler takes it at
        // creation: the values are checked below without running a frame.
        if (c.given) app::setLaunchChoice(engine, c.world, c.level);
        auto* h = engine.createObject("GameHandler")->addComponent<GameHandler>();
        EXPECT_EQ(GameHandler::instnace.get(), h);
        // For world 0 with level 4 the expected level is 1: a bad world drops the whole choice,
        // the level with it.
        EXPECT_EQ(h->levelN, c.wantLevelN) << c.world << "/" << c.level;
        EXPECT_EQ(h->worldN, c.wantWorldN) << c.world << "/" << c.level;
        // Comparing with the flag checks both ways: the message must appear for the bad world and
        // stay away in the other cases.
        EXPECT_EQ(engine.log().contains("launch choice"), c.warns) << c.world << "/" << c.level;
    }
}

TEST_F(LevelData, GameHandlerSurvivesSceneLoadsAndALaterCopyRemovesItself) {
    app::setLaunchChoice(engine, 2, 3);
    ASSERT_TRUE(engine.scenes().readList());
    ASSERT_TRUE(engine.scenes().loadNow("Menu"));
    GameHandler* first = GameHandler::instnace.get();
    ASSERT_NE(first, nullptr);
    engine.frame();
    EXPECT_TRUE(first->gameObject().keepAcrossScenes());
    first->levelN = 4;  // as the level window writes it

    // Unlike loadNow(), this load is only asked for here and takes place during the frames that
    // follow.
    engine.scenes().load("Game");
    engine.runFrames(3);
    EXPECT_EQ(engine.scenes().activeName(), "Game");
    auto holders = engine.findObjectsOfType<GameHandler>(true);
    // The Game scene brings a holder of its own; after these frames only the carried one may be
    // left.
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0], first);
    EXPECT_EQ(GameHandler::instnace.get(), first);
    // A levelN of 4 shows that neither the launch choice, which said 3, nor the holder of the new
    // scene has overwritten the carried value.
    EXPECT_EQ(first->levelN, 4);
    EXPECT_EQ(first->worldN, 1);

    // The game scene's background follows the carried world (index 1: green), not the
    // scene's own holder.
    rt::GameObject* bg = engine.find("Background");
    ASSERT_NE(bg, nullptr);
    auto* quad = bg->getComponent<rt::MeshRenderer>();
    ASSERT_TRUE(quad && quad->material);
    EXPECT_EQ(quad->material->path(), "materials/green.json");
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 0);

    engine.destroy(&first->gameObject());
    engine.frame();
    // The static reference must be empty once its object is gone, or a later holder would take
    // itself for a second copy.
    EXPECT_FALSE(GameHandler::instnace);
}

// ---- the per-world background

TEST_F(LevelData, BgManagerPicksTheMaterialOfTheWorld) {
    auto red = engine.assets().load<rt::Material>("materials/red.json");
    auto green = engine.assets().load<rt::Material>("materials/green.json");
    auto magenta = engine.assets().load<rt::Material>("materials/magenta.json");
    ASSERT_TRUE(red && green && magenta);
    auto* holder = engine.createObject("GameHandler")->addComponent<GameHandler>();
    // When nothing can be picked, the expected material is magenta, the one the quad had before:
    // the manager then leaves the quad as it is and only warns.
    struct Case {
        int worldN;
        std::vector<std::shared_ptr<rt::Material>> bg;
        std::shared_ptr<rt::Material> want;
        const char* warning;  // nullptr: none
    } cases[] = {
        {0, {red, green}, red, nullptr},
        {1, {red, green}, green, nullptr},
        {2, {red, green}, magenta, "none for world index 2"},
        {-1, {red, green}, magenta, "none for world index -1"},
        {0, {}, magenta, "field 'Bg' has 0 material(s)"},
        {1, {red, nullptr}, magenta, "field 'Bg[1]' has no material"},
    };
    for (const Case& c : cases) {
        // The log is emptied so that the warning checks see this case alone; several cases expect
        // no warning at all.
        engine.log().drain();
        holder->worldN = c.worldN;
        rt::GameObject* o = engine.createObject("Background");
        auto* quad = o->addComponent<rt::MeshRenderer>();
        quad->material = magenta;  // what the data gave it
        // The object is already active, so Bg is filled only after the creation step. That works
        // because the material is picked later, in the frame run below.
        o->addComponent<BgManager>()->Bg = c.bg;
        engine.frame();
        // Shared pointers compare by identity, so this must be the very material object from the
        // list and not an equal one.
        EXPECT_EQ(quad->material, c.want) << "world " << c.worldN;
        if (c.warning) EXPECT_TRUE(engine.log().contains(c.warning)) << "world " << c.worldN;
        else EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 0) << "world " << c.worldN;
        engine.destroy(o);
    }

    // Without a holder there is no world to pick.
    engine.destroy(&holder->gameObject());
    // The frame lets the removal of the holder take effect before the next background looks for
    // one.
    engine.frame();
    rt::GameObject* o = engine.createObject("Background");
    auto* quad = o->addComponent<rt::MeshRenderer>();
    quad->material = magenta;
    o->addComponent<BgManager>()->Bg = {red};
    engine.frame();
    EXPECT_EQ(quad->material, magenta);
    EXPECT_TRUE(engine.log().contains("no GameHandler"));
}

// ---- materials and the background quad

TEST_F(LevelData, MaterialErrorsNameTheFileAndTheField) {
    // A texture that cannot be found fails the whole material. A bad tint or an unknown field, as
    // in the next material, is only reported, and the material still loads with a white tint.
    EXPECT_EQ(engine.assets().load<rt::Material>("materials/missing_texture.json"), nullptr);
    EXPECT_TRUE(engine.log().contains("materials/missing_texture.json: field 'texture': sprites/nowhere.svg"));

    auto tinted = engine.assets().load<rt::Material>("materials/bad_tint");  // the ending is optional
    ASSERT_NE(tinted, nullptr);
    EXPECT_TRUE(tinted->texture);
    EXPECT_EQ(tinted->tint, rt::Color::white());
    EXPECT_TRUE(engine.log().contains("materials/bad_tint.json: field 'tint'"));
    EXPECT_TRUE(engine.log().contains("materials/bad_tint.json: field 'shine'"));

    EXPECT_EQ(engine.assets().load<rt::Material>("materials/nothing.json"), nullptr);
    EXPECT_TRUE(engine.log().contains("materials/nothing.json"));
}

TEST(MeshRenderer, GameBackgroundMaterialsLoad) {
    // This test reads the game's own asset folder, not the test data, so a mistake in the shipped
    // background materials shows up here.
    rt::Engine engine(rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS, .echoLog = false});
    rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(16, 16));
    auto w1 = engine.assets().load<rt::Material>("materials/bg_world1.json");
    auto w2 = engine.assets().load<rt::Material>("materials/bg_world2.json");
    // On failure the latest log message is printed; the empty check comes first because back() on
    // an empty container is undefined.
    ASSERT_TRUE(w1 && w2) << (engine.log().pending().empty() ? "" : engine.log().pending().back().message);
    EXPECT_TRUE(w1->texture && w2->texture);
    EXPECT_NE(w1->tint, w2->tint);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
}

// Pixel (x, y) counted from the bottom-left.
rt::Rgba8 at(const rt::Image& img, int x, int yUp) { return img.pixel(x, img.height() - 1 - yUp); }

TEST_F(LevelData, MeshRendererDrawsItsTintedTextureAsAScaledUnitQuad) {
    // 200x100 pixels seen with orthographic size 5: 10 pixels a world unit, origin at the centre.
    rt::GameObject* cam = engine.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<rt::Camera>()->backgroundColor = rt::Color::black();

    // A sprite drawn in front (Default) of the quad (Background), although created first.
    rt::GameObject* front = engine.createObject("Front");
    front->transform().setPosition({1.5f, 0, 0});
    auto* sprite = front->addComponent<rt::SpriteRenderer>();
    // Ten pixels at 10 pixels a unit make a sprite one unit wide. Centred on x 1.5 it covers 1 to
    // 2, which is pixels 110 to 119.
    sprite->sprite = std::make_shared<rt::Sprite>(std::make_shared<const rt::Image>(10, 10, rt::Rgba8{0, 255, 0, 255}), 10.0f);

    rt::GameObject* o = engine.createObject("Background");
    o->transform().setLocalScale({4, 2, 1});
    auto* quad = o->addComponent<rt::MeshRenderer>();
    // The sorting layer decides what is drawn in front; the quad is created last, so creation
    // order alone could put it over the sprite.
    quad->sortingLayerName = "Background";
    quad->material = engine.assets().load<rt::Material>("materials/magenta.json");
    ASSERT_TRUE(quad->material);

    engine.frame();
    renderer->render();
    auto img = renderer->capture();
    ASSERT_TRUE(img);
    // World x -2..2, y -1..1 -> pixels x 80..119, rows 40..59. The texture's white left half
    // tinted magenta, its blue right half stays blue under the magenta tint.
    const rt::Rgba8 magenta{255, 0, 255, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255}, green{0, 255, 0, 255};
    // The points lie a few pixels inside or outside the edges, so rounding at a border cannot
    // decide the result. 97 and 103 stand on either side of the middle at 100, where the texture
    // changes colour.
    EXPECT_EQ(at(*img, 82, 42), magenta);
    EXPECT_EQ(at(*img, 97, 57), magenta);
    EXPECT_EQ(at(*img, 103, 50), blue);
    EXPECT_EQ(at(*img, 77, 50), black);
    EXPECT_EQ(at(*img, 90, 62), black);
    EXPECT_EQ(at(*img, 90, 37), black);
    // The sprite covers world x 1..2 over the quad's right end.
    EXPECT_EQ(at(*img, 115, 50), green);
    // Pixel 108 is just left of the sprite, which begins at 110, so the quad shows there.
    EXPECT_EQ(at(*img, 108, 50), blue);

    // A quad without a material draws nothing.
    quad->material = nullptr;
    engine.frame();
    renderer->render();
    img = renderer->capture();
    ASSERT_TRUE(img);
    // This point lay in the magenta half before, so black means that the quad is gone.
    EXPECT_EQ(at(*img, 90, 50), black);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 0);
}

}  // namespace
