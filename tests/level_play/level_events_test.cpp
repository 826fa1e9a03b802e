// What the player's touches do to a level (checkpoints on the ground under their flag, dead
// zones, tutorial and section markers, the level end), the respawn of a continue, the pick of
// the character holder replacing the level's player, and the background sized to the view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/engine_setup.hpp"
#include "game_data/game_handler.hpp"
#include "level_play/game_manager.hpp"
#include "game_data/global_value.hpp"
#include "level_objects/level_optimizer.hpp"
#include "level_play/main_menu_update_coins.hpp"
#include "player/character_holder.hpp"
#include "player/player.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/camera/follow_camera_rig.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/mesh_renderer.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/ui/ui_text.hpp"

namespace {

const std::string kData = std::string(PLATFORMER_TEST_DATA) + "/level_events";

struct LevelEventsTest : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.assetsDir = kData, .echoLog = false}};
    GameManager* gm = nullptr;
    Player* player = nullptr;
    rt::GameObject* keeper = nullptr;
    std::vector<rt::GameObject*> buttons;

    void SetUp() override { app::installLayers(engine, app::EngineSetup{}); }

    // Places a copy at x 1, away from the level's start point at x 2, so a test can tell that the
    // player was moved there. The EXPECT does not end the function, hence the null check before
    // the template is used.
    rt::GameObject* spawn(const char* prefab) {
        rt::GameObject* t = engine.assets().loadTemplate(prefab);
        EXPECT_NE(t, nullptr);
        return t ? engine.instantiate(*t, rt::Vec3{1, 0.05f, 0}) : nullptr;
    }

    // Level 2 of world 1 with the test character, played once the intro is over.
    void play(bool runIntro = true, rt::FollowCameraRig* rig = nullptr) {
        // The handler is made inactive and switched on after levelN is set, so that its creation
        // step finds the level already chosen.
        rt::GameObject* h = engine.createObject("GameHandler", nullptr, false);
        auto* handler = h->addComponent<GameHandler>();
        handler->levelN = 2;
        h->setActive(true);
        // The player has to be in the scene before the manager is switched on below, because
        // gm->Player is already set when setActive() returns.
        rt::GameObject* scenePlayer = spawn("prefabs/Player");
        rt::GameObject* o = engine.createObject("GameManager", nullptr, false);
        gm = o->addComponent<GameManager>();
        if (rig) {
            rig->follow = scenePlayer;
            gm->Vcam = rig;
        }
        keeper = engine.createObject("Windows");
        gm->windowKeeper = keeper;
        // This is a bit mask and not a layer number: bit 12 selects layer 12.
        gm->groundLayer = 1 << 12;
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(engine.createObject("Btn" + std::to_string(i)));
            gm->BottomBtn.emplace_back(buttons.back());
        }
        o->setActive(true);
        // The player is taken from the manager and not from scenePlayer, since a character holder
        // may have replaced the scene's player during activation.
        player = gm->Player.get();
        ASSERT_NE(player, nullptr);
        // Sixty frames are one second at the default step, enough for the intro to end and the
        // state to become Playing.
        if (runIntro) engine.runFrames(60);
    }

    // Puts the character's feet at p for one frame, so that it touches what is there.
    void touchAt(rt::Vec2 p) {
        // The player is put straight at p and does not travel there, so going from x 10 to x 50
        // does not run it through the zones in between.
        player->transform().setPosition({p.x, p.y, 0});
        engine.frame();
        engine.frame();
    }

    // Windows opened by the manager become children of the keeper, so counting the children counts
    // the open windows.
    int windows() const { return static_cast<int>(keeper->transform().children().size()); }
};

TEST_F(LevelEventsTest, TheLevelStartsWithThePlayerAtTheStartPoint) {
    play();
    EXPECT_EQ(gm->State, GameManager::GameState::Playing);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_NEAR(player->transform().position().x, 2, 1e-4);
    // Before a flag is touched, the checkpoint is the start point itself.
    EXPECT_EQ(gm->currentCheckpoint, rt::Vec2(2, 0.05f));
}

TEST_F(LevelEventsTest, ACheckpointSavesTheGroundUnderItsFlagOrItsOwnPlaceOverAGap) {
    play();
    touchAt({10, 2.6f});
    EXPECT_NEAR(gm->currentCheckpoint.x, 10, 1e-4);
    // The player touches the flag at height 2.6, yet the saved height is 0: the ground below
    // counts, not the place of the touch.
    EXPECT_NEAR(gm->currentCheckpoint.y, 0, 1e-4);
    touchAt({50, 2.6f});
    // There is no ground under this flag, so its own position is saved; the height is the flag's
    // 3, not the player's 2.6.
    EXPECT_EQ(gm->currentCheckpoint, rt::Vec2(50, 3));
}

TEST_F(LevelEventsTest, ADeadZoneEndsTheLevelUnlessInGodMode) {
    play();
    // The same zone is touched with the mode on and then off, so the flag alone makes the
    // difference.
    player->HeroMode = true;
    touchAt({15, 2.6f});
    EXPECT_EQ(gm->State, GameManager::GameState::Playing);

    player->HeroMode = false;
    touchAt({10, 0.05f});  // away from the zone, so that the next touch begins a contact
    touchAt({15, 2.6f});
    EXPECT_EQ(gm->State, GameManager::GameState::Dead);
    EXPECT_EQ(windows(), 1);
}

TEST_F(LevelEventsTest, AContinueRespawnsAtTheCheckpointAndPlaysOnAfterOneAndAHalfSeconds) {
    play();
    touchAt({10, 2.6f});
    touchAt({15, 2.6f});
    ASSERT_EQ(gm->State, GameManager::GameState::Dead);
    // Both flags are set by hand to the values of a dead player, so the checks below show that
    // Continue() itself resets them.
    player->isPlaying = false;
    player->isDead = true;

    gm->Continue();
    // The player died at x 15 and returns to the flag at x 10, at the ground height saved there.
    EXPECT_NEAR(player->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(player->transform().position().y, 0, 1e-4);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_FALSE(player->isDead);
    // One and a half seconds are 90 frames at 60 a second. After 89 the state is still Dead and
    // after 91 it is Playing, although the player may already move in between.
    engine.runFrames(89);
    EXPECT_EQ(gm->State, GameManager::GameState::Dead);
    engine.runFrames(2);
    EXPECT_EQ(gm->State, GameManager::GameState::Playing);
}

TEST_F(LevelEventsTest, ATutorialMarkerWaitsForItsWindowAndASecondOneIsIgnoredMeanwhile) {
    play();
    touchAt({20, 2.6f});
    EXPECT_EQ(gm->State, GameManager::GameState::Waiting);
    EXPECT_TRUE(gm->gameIsPaused);
    EXPECT_FALSE(player->isPlaying);
    EXPECT_EQ(windows(), 1);
    for (rt::GameObject* b : buttons) EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(engine.find("3"), nullptr);  // the marker is used up

    // Still paused: the next marker is not even looked at (the player is not playing either).
    player->isPlaying = true;
    touchAt({22, 2.6f});
    EXPECT_EQ(windows(), 1);
    // The untouched marker is still in the scene, whereas the first one was removed when it took
    // effect.
    EXPECT_NE(engine.find("4"), nullptr);
}

TEST_F(LevelEventsTest, SectionMarkersSwitchSectionsByTheirNumberAndABadNameIsReported) {
    play();
    auto* optimizer = engine.createObject("Sections")->addComponent<LevelOptimizer>();
    // The sections are created active, so the marker has to switch off 0 and 3.
    for (int i = 0; i < 4; ++i) optimizer->Tile.emplace_back(engine.createObject("Section" + std::to_string(i)));
    engine.frame();
    touchAt({25, 2.6f});
    std::vector<bool> active;
    for (const auto& t : optimizer->Tile) active.push_back(t->activeSelf());
    // The marker at x 25 carries the number 1, which leaves section 1 and the next one active.
    EXPECT_EQ(active, (std::vector<bool>{false, true, true, false}));

    touchAt({28, 2.6f});
    EXPECT_TRUE(engine.log().contains("Second"));
    // A marker name that is not a number is reported and switches nothing, so section 1 stays on
    // from the marker before.
    EXPECT_TRUE(optimizer->Tile[1]->activeSelf());
}

TEST_F(LevelEventsTest, TheLevelEndStopsThePlayerAndOpensTheWinWindowAfterTheZoom) {
    play();
    touchAt({35, 2.6f});
    EXPECT_FALSE(player->isPlaying);
    for (rt::GameObject* b : buttons) EXPECT_FALSE(b->activeSelf());
    // The window must not open at the touch itself, only when the delay and the zoom are over.
    EXPECT_EQ(windows(), 0);
    // Together that is 1.2 seconds, or 72 frames at 60 a second; 75 leaves a small margin.
    engine.runFrames(75);  // 0.2 s, then a 1 s zoom
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(keeper->transform().children().front()->gameObject().name(), "WinWindowCanvas");
    // The road of the level end changes no play state.
    EXPECT_EQ(gm->State, GameManager::GameState::Playing);
}

// ---- the character holder

struct HolderCase {
    const char* what;
    int storedPick;  // 0: nothing stored, 1/2: the first/second template, -1: no template's id
    const char* expected;  // name of the picked template, or "" for none
};

TEST_F(LevelEventsTest, TheHolderPicksTheStoredCharacterTheFirstByDefaultAndNoneForAStrangeId) {
    rt::GameObject* first = engine.assets().loadTemplate("prefabs/Player");
    rt::GameObject* second = engine.assets().loadTemplate("prefabs/Hero");
    ASSERT_TRUE(first && second);
    for (const HolderCase& c : {HolderCase{"nothing stored", 0, "Player"}, HolderCase{"second stored", 2, "Hero"},
                                HolderCase{"first stored", 1, "Player"}, HolderCase{"unknown id", -1, ""}}) {
        SCOPED_TRACE(c.what);
        const std::string& key = GlobalValue::ChoosenCharacterInstanceID;
        // The stored pick is cleared first, so a case does not see the one before; the "nothing
        // stored" case depends on it.
        engine.store().deleteKey(key);
        if (c.storedPick == 1) engine.store().setInt(key, first->instanceId());
        if (c.storedPick == 2) engine.store().setInt(key, second->instanceId());
        if (c.storedPick == -1) engine.store().setInt(key, 12345);
        rt::GameObject* o = engine.createObject("Holder", nullptr, false);
        auto* holder = o->addComponent<CharacterHolder>();
        // The list is filled while the object is inactive, because the holder makes its pick when
        // it is switched on.
        holder->Characters = {first, second};
        o->setActive(true);
        ASSERT_EQ(CharacterHolder::Instance.get(), holder);
        // An unknown id gives no character at all and does not fall back to the first, unlike an
        // absent one.
        EXPECT_EQ(holder->CharacterPicked ? holder->CharacterPicked->name() : std::string(), c.expected);
        engine.destroy(o);
        // The old holder must be gone before the next case, or the new one would find it in place
        // and give way.
        engine.frame();
    }
}

TEST_F(LevelEventsTest, ALaterHolderGivesWay) {
    auto* first = engine.createObject("Holder")->addComponent<CharacterHolder>();
    // A Ref turns empty when its object is destroyed, so it can still be tested after the frame; a
    // raw pointer would dangle.
    rt::Ref<rt::GameObject> later = engine.createObject("Holder2");
    later->addComponent<CharacterHolder>();
    engine.frame();
    EXPECT_EQ(CharacterHolder::Instance.get(), first);
    EXPECT_FALSE(later);
}

TEST_F(LevelEventsTest, ThePickedCharacterReplacesTheLevelsPlayerAtItsPlace) {
    rt::GameObject* hero = engine.assets().loadTemplate("prefabs/Hero");
    // The pick is stored before the holder is switched on, which is when it is read.
    engine.store().setInt(GlobalValue::ChoosenCharacterInstanceID, hero->instanceId());
    rt::GameObject* o = engine.createObject("Holder", nullptr, false);
    o->addComponent<CharacterHolder>()->Characters = {hero};
    o->setActive(true);

    // The camera follows the level's own player until the swap, then the copy.
    auto* rig = engine.createObject("Rig")->addComponent<rt::FollowCameraRig>();
    // The intro is skipped so that the checks see the result of the swap directly after
    // activation. play() points the rig at the scene's player before the manager starts.
    play(false, rig);
    ASSERT_EQ(player->gameObject().name(), "Hero");
    EXPECT_EQ(rig->follow.get(), &player->gameObject());
    EXPECT_FLOAT_EQ(player->moveSpeed, 7);
    EXPECT_NEAR(player->transform().position().x, 2, 1e-4);  // then moved to the start point
    // The replaced player is removed by the end of this frame; counting before it could still meet
    // both.
    engine.frame();
    int players = 0;
    for (const auto& obj : engine.objects())
        if (obj->isAlive() && obj->getComponent<Player>()) ++players;
    EXPECT_EQ(players, 1);
}

// ---- the view

TEST_F(LevelEventsTest, TheBackgroundIsStretchedToTheCamerasView) {
    rt::GameObject* cam = engine.createObject("Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<rt::Camera>();
    camera->nearClipPlane = 0.3f;
    camera->fieldOfView = 60;
    rt::GameObject* bg = engine.createObject("Bg");
    bg->addComponent<rt::MeshRenderer>();
    play(false);
    // The background is assigned only after the manager has started, so stretchBg() is called by
    // hand.
    gm->Bg = bg->getComponent<rt::MeshRenderer>();
    gm->stretchBg();
    // The factor 0.017453292 turns degrees into radians. 60 degrees times 1.52 is about 1.592
    // radians, just past a quarter turn of 1.571, where the tangent is negative; the leading minus
    // makes the height positive, about 14.8. So close to that point, a small change of the angle
    // changes the result a great deal.
    const float h = -(0.31f * std::tan(60 * 0.017453292f * 1.52f));
    EXPECT_GT(h, 14);  // wider than a field of view of 60 degrees covers at the near plane
    EXPECT_NEAR(bg->transform().localScale().y, h, 1e-3);
    EXPECT_NEAR(bg->transform().localScale().x, h * camera->aspect(), 1e-3);
    EXPECT_EQ(bg->transform().localScale().z, 0);
}

TEST_F(LevelEventsTest, AFloatingTextShowsAtTheScreenPointOfItsPlace) {
    rt::GameObject* cam = engine.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<rt::Camera>();
    // The template is inactive, so the copy must be switched on to be seen.
    rt::GameObject* tmpl = engine.createObject("Float", nullptr, false);
    tmpl->addComponent<rt::UiText>();
    rt::GameObject* menu = engine.createObject("Menu");
    play(false);
    gm->FloatingText = tmpl;
    gm->menuManager = menu;
    gm->ShowFloatingText("+100", {1, 1, 0}, rt::Color{1, 0, 0, 1});
    ASSERT_EQ(menu->transform().children().size(), 1u);
    rt::GameObject& shown = menu->transform().children().front()->gameObject();
    // The template is hidden; the copy shows.
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(shown.getComponent<rt::UiText>()->text, "+100");
    EXPECT_EQ(shown.getComponent<rt::UiText>()->color, (rt::Color{1, 0, 0, 1}));
    // The expected place comes from the camera's own projection of the same world point, so the
    // test does not depend on the size of the view. Only x and y are compared.
    const rt::Vec3 screen = camera->worldToScreenPoint({1, 1, 0});
    EXPECT_NEAR(shown.transform().position().x, screen.x, 1e-3);
    EXPECT_NEAR(shown.transform().position().y, screen.y, 1e-3);
}

TEST_F(LevelEventsTest, TheCoinLabelFollowsTheStoredCoins) {
    rt::GameObject* label = engine.createObject("Coins");
    auto* text = label->addComponent<rt::UiText>();
    label->addComponent<MainMenuUpdateCoins>();
    GlobalValue::SetSavedCoins(250);
    engine.frame();
    EXPECT_EQ(text->text, "250");
    // Nobody tells the label about the change; it has to read the coins again during the next
    // frame.
    GlobalValue::SetSavedCoins(7);
    engine.frame();
    EXPECT_EQ(text->text, "7");
}

}  // namespace
