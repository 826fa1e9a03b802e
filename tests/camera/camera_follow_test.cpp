// The game scene's camera: zoom zones, the idle zoom-in and its counter, the hand-over switch
// with the follow-camera rig, the cinematic look point and the wave banner it shows.
#include "camera/camera_follow.hpp"

#include <gtest/gtest.h>

#include "app/engine_setup.hpp"
#include "menus/group_enemy_system_ui.hpp"
#include "level_play/game_manager.hpp"
#include "camera/camera_look_point.hpp"
#include "player/player.hpp"
#include "camera/zoom_zone.hpp"
#include "runtime/camera/follow_camera_rig.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/render/camera.hpp"

namespace {

// The expected values below count frames in steps of this length, so they hold only while
// engine.frame() advances game time by 1/60 s.
constexpr float kDt = 1.0f / 60.0f;

// The camera object starts without a CameraFollow: a test adds it through addFollow() once the
// rest of its scene is set up, because the component takes its starting size from what it finds on
// the camera.
class CameraFollowTest : public ::testing::Test {
protected:
    CameraFollowTest() {
        app::installLayers(engine, app::EngineSetup{});
        // The level play controller only for its state and its player: its object never runs.
        gm = engine.createObject("GameManager", nullptr, false)->addComponent<GameManager>();
        // The controller's object is created inactive and so never wakes to register itself; both
        // access points are set by hand. The idle counter needs them and stands still when they
        // are null.
        GameManager::Instance = gm;
        LevelController::setCurrent(gm);
        // The idle counter runs in this state and is frozen in the others tested below.
        gm->State = GameManager::GameState::Playing;

        // A player without a Controller2D stands still and keeps the input it is given.
        playerObj = engine.createObject("Player");
        // Zones and look points notice the player through physics contacts, so it needs a
        // collider.
        playerObj->addComponent<rt::BoxCollider>();
        player = playerObj->addComponent<Player>();
        gm->Player = player;

        camObj = engine.createObject("Main Camera");
        camObj->setTag("MainCamera");
        camObj->transform().setPosition({0, 0, -10});
        cam = camObj->addComponent<rt::Camera>();
        // This becomes maxSize on the first frame, and most of the sizes expected below are worked
        // out from it.
        cam->orthographicSize = 5;
    }

    // With false, the switch keeps the component's own default, which is off; the size then stays
    // put even though zoom requests are still recorded.
    CameraFollow* addFollow(bool following = true) {
        follow = camObj->addComponent<CameraFollow>();
        if (following) follow->setIsFollowing(true);
        return follow;
    }

    // The box is 2 x 2 around pos: a zone at x 10 covers 9 to 11, which leaves the player outside
    // it at x 0 and x 30. The default size is half the camera's starting 5.
    ZoomZone* zoneAt(rt::Vec2 pos, float size = 2.5f) {
        rt::GameObject* o = engine.createObject("Zone");
        o->transform().setPosition({pos.x, pos.y, 0});
        auto* box = o->addComponent<rt::BoxCollider>();
        box->size = {2, 2};
        box->isTrigger = true;
        auto* zone = o->addComponent<ZoomZone>();
        zone->orthographicSize = size;
        return zone;
    }

    // The player jumps there at once, but a contact starts or ends only in the physics step of the
    // next frame.
    void movePlayer(rt::Vec2 pos) { playerObj->transform().setPosition({pos.x, pos.y, 0}); }

    // Declared before the pointers and built before the constructor body that uses it. The objects
    // belong to the engine, so nothing here deletes them.
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    GameManager* gm = nullptr;
    rt::GameObject* playerObj = nullptr;
    Player* player = nullptr;
    rt::GameObject* camObj = nullptr;
    rt::Camera* cam = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, TheStartingSizeIsTakenBeforeTheFirstFrame) {
    addFollow();
    // The percentage is set after the component is added and still counts, because minSize is
    // worked out later: 5 x 50 / 100 = 2.5.
    follow->minPercent = 50;
    EXPECT_EQ(CameraFollow::Instance.get(), follow);
    engine.frame();
    EXPECT_EQ(follow->camera.get(), cam);
    EXPECT_FLOAT_EQ(follow->maxSize, 5);
    EXPECT_FLOAT_EQ(follow->minSize, 2.5f);
    // Half the view width: size x width / height of the 1280x720 target.
    EXPECT_NEAR(follow->CameraHalfWidth(), 5 * 1280.0f / 720.0f, 1e-4f);
}

TEST_F(CameraFollowTest, AZoneEnteredTwiceZoomsOnceAndLeavingOpensThreeTimesFaster) {
    addFollow();
    // A second box on the player: the zone sees the player twice in each physics step.
    playerObj->addComponent<rt::BoxCollider>()->size = {0.5f, 0.5f};
    ZoomZone* zone = zoneAt({10, 0});
    engine.frame();
    ASSERT_FLOAT_EQ(follow->maxSize, 5);

    movePlayer({10, 0});
    engine.frame();
    EXPECT_FALSE(zone->isZooming) << "the zone acts while the contact continues, not as it begins";
    // Entering takes two frames to act: the contact begins in the first and continues in the
    // second, where the zone makes its request.
    engine.frame();
    EXPECT_TRUE(zone->isZooming);
    EXPECT_TRUE(follow->isZooming);
    EXPECT_FLOAT_EQ(follow->ZoomSize, 2.5f);
    // Closing in at zoomSpeed x dt a frame.
    EXPECT_NEAR(cam->orthographicSize, 5 + (2.5f - 5) * kDt, 1e-5f);

    // The request is made once: a size changed under it is not asked for again while inside.
    follow->ZoomSize = 3;
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(follow->ZoomSize, 3);

    // Read before the player leaves, since the first opening step is measured from this size.
    const float inside = cam->orthographicSize;
    movePlayer({30, 0});
    engine.frame();
    // Leaving acts in the frame in which the contact ends, unlike entering, which needs a second
    // one.
    EXPECT_FALSE(zone->isZooming);
    EXPECT_FALSE(follow->isZooming);
    // Opening back out at speed x dt x 3 (10 x 3 / 60 = half the way a frame).
    EXPECT_NEAR(cam->orthographicSize, inside + (5 - inside) * 0.5f, 1e-5f);
    // Each frame halves the remaining gap, so thirty of them leave far less than the tolerance.
    engine.runFrames(30);
    EXPECT_NEAR(cam->orthographicSize, 5, 1e-4f);

    // Back in again: a new contact, a new request.
    movePlayer({10, 0});
    engine.runFrames(2);
    EXPECT_TRUE(follow->isZooming);
    EXPECT_FLOAT_EQ(follow->ZoomSize, 2.5f);
}

TEST_F(CameraFollowTest, OnlyThePlayerZooms) {
    addFollow();
    ZoomZone* zone = zoneAt({10, 0});
    rt::GameObject* crate = engine.createObject("Crate");
    crate->addComponent<rt::BoxCollider>();
    crate->transform().setPosition({10, 0, 0});
    // One frame more than a player would need to set the zone off.
    engine.runFrames(3);
    EXPECT_FALSE(zone->isZooming);
    EXPECT_FALSE(follow->isZooming);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

TEST_F(CameraFollowTest, WithoutFollowingNothingZoomsEvenInsideAZone) {
    addFollow(false);
    follow->allowAutoZoomIn = true;
    follow->timeDelay = 0.5f;
    zoneAt({10, 0});
    movePlayer({10, 0});
    // Sixty frames bring the counter to about 1 s, well past the 0.5 s delay, so both the zone and
    // the idle zoom have reason to close in.
    engine.runFrames(60);
    EXPECT_TRUE(follow->isZooming) << "the zone still asks";
    EXPECT_GT(follow->timeCounting, 0.5f) << "and the idle time still counts";
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);

    // The request made while following was off is still held, so the very next frame starts to
    // close in without a new contact.
    follow->setIsFollowing(true);
    engine.frame();
    EXPECT_LT(cam->orthographicSize, 5);
}

TEST_F(CameraFollowTest, ManualControlLeavesTheSizeAlone) {
    addFollow();
    follow->manualControl = true;
    follow->ZoomIn(2);
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    follow->manualControl = false;
    follow->ZoomOut();
    // The size is set by hand below maxSize to give the opening something to do: 3 + (5 - 3) x 0.5
    // = 4.
    cam->orthographicSize = 3;
    engine.frame();
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-5f) << "back toward maxSize, half the way a frame";
}

TEST_F(CameraFollowTest, TheIdleZoomStartsAfterTheDelayAndAnyInputResetsTheCounter) {
    addFollow();
    follow->allowAutoZoomIn = true;  // delay 3 s, speed 10, 80 %
    // 179 frames are about 2.98 s, just short of the delay; two more make about 3.02 s and cross
    // it.
    engine.runFrames(179);
    EXPECT_NEAR(follow->timeCounting, 179 * kDt, 1e-4f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    engine.runFrames(2);
    // Closing in at speed x dt toward 80 % of the starting size.
    EXPECT_LT(cam->orthographicSize, 5);
    // Speed 10 closes 1/6 of the remaining gap a frame, so after 120 frames the size has settled
    // at 80 % of 5, which is 4.
    engine.runFrames(120);
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-3f);

    // A key held (any key, not only the moves) keeps the counter at 0: the view opens again.
    engine.input().keyDown(rt::Key::F7);
    for (int i = 0; i < 240; ++i) {
        engine.frame();
        // The counter must be exactly 0 after each frame, the first included: a held key keeps
        // resetting it, where a single reset would let it grow again.
        ASSERT_EQ(follow->timeCounting, 0) << "frame " << i;
    }
    EXPECT_NEAR(cam->orthographicSize, 5, 1e-3f);
    engine.input().keyUp(rt::Key::F7);
    engine.runFrames(2);
    EXPECT_GT(follow->timeCounting, 0);

    // So does the player's movement input.
    player->input = {1, 0};
    engine.frame();
    EXPECT_EQ(follow->timeCounting, 0);
    // The vertical axis and negative values count as input too.
    player->input = {0, -1};
    engine.frame();
    EXPECT_EQ(follow->timeCounting, 0);
    player->input = {0, 0};
    engine.frame();
    // Counting restarts from zero in the first frame without input, so it holds one step and
    // nothing from before.
    EXPECT_NEAR(follow->timeCounting, kDt, 1e-6f);
}

TEST_F(CameraFollowTest, TheIdleCounterRunsOnlyWhileTheLevelIsPlayed) {
    addFollow();
    for (auto state : {GameManager::GameState::Menu, GameManager::GameState::Dead, GameManager::GameState::Finish,
                       GameManager::GameState::Waiting}) {
        gm->State = state;
        // Starting from 1 tells the outcomes apart: a reset would give 0 and ten counted frames
        // about 1.17, so an unchanged 1 means that the counter is paused.
        follow->timeCounting = 1;
        engine.runFrames(10);
        EXPECT_FLOAT_EQ(follow->timeCounting, 1) << static_cast<int>(state);
    }
    GameManager::Instance = nullptr;
    LevelController::setCurrent(nullptr);
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(follow->timeCounting, 1) << "no controller, no level being played";
}

TEST_F(CameraFollowTest, WithARigTheZoomGoesThroughTheRig) {
    auto* rig = camObj->addComponent<rt::FollowCameraRig>();
    // This differs from the camera's own 5, so the starting size read below shows which of the two
    // was used. The rig has to be there before the first frame.
    rig->orthographicSize = 6.5f;
    addFollow();
    engine.frame();
    EXPECT_FLOAT_EQ(follow->maxSize, 6.5f) << "the rig's size is the view's starting size";
    follow->ZoomIn(2.5f);
    engine.runFrames(30);
    EXPECT_LT(rig->orthographicSize, 6);
    // The zoom changes the rig's size and the rig passes it on to the camera, so the two must stay
    // equal both closing in and opening out.
    EXPECT_FLOAT_EQ(cam->orthographicSize, rig->orthographicSize);
    follow->ZoomOut();
    engine.runFrames(30);
    EXPECT_NEAR(rig->orthographicSize, 6.5f, 1e-3f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, rig->orthographicSize);
}

TEST_F(CameraFollowTest, HandingTheCameraToASequencePausesTheRigThatDrivesIt) {
    // The rig sits on another object and drives the main camera.
    auto* rig = engine.createObject("Vcam")->addComponent<rt::FollowCameraRig>();
    // The player stands at x 0, so a rig still running would pull the camera away from the x 40
    // set below.
    rig->follow = playerObj;
    addFollow();
    engine.frame();
    follow->setIsFollowing(false);
    EXPECT_FALSE(rig->enabled());
    camObj->transform().setPosition({40, 3, -10});
    engine.runFrames(3);
    EXPECT_FLOAT_EQ(camObj->transform().position().x, 40) << "the sequence moves the camera, the rig does not";
    follow->setIsFollowing(true);
    EXPECT_TRUE(rig->enabled());

    // Switching the component off hands the camera over as well; a rig switched off by someone
    // else is not switched on by the camera.
    follow->setEnabled(false);
    EXPECT_FALSE(rig->enabled());
    follow->setEnabled(true);
    EXPECT_TRUE(rig->enabled());
    rig->setEnabled(false);
    // The rig is already off at this point, so the hand-over has nothing to pause and must not
    // switch it on when following returns.
    follow->setIsFollowing(false);
    follow->setIsFollowing(true);
    EXPECT_FALSE(rig->enabled());
}

TEST_F(CameraFollowTest, ANonPositiveTargetSizeIsReportedAndTheViewKeepsItsSize) {
    addFollow();
    engine.frame();
    // A size of 0 is no usable view. The request is logged under the field's name and not applied,
    // so the camera stays at 5.
    follow->ZoomIn(0);
    engine.runFrames(3);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_TRUE(engine.log().contains("ZoomSize"));
}

// ---- the cinematic look point

class CameraLookPointTest : public CameraFollowTest {
protected:
    // Runs after the base constructor, so the camera and player exist. The rig is added before the
    // CameraFollow and follows the player, which makes a hand-over visible in rig->enabled().
    // Following starts off, so a test that ends with isFollowing() true shows that it was switched
    // on along the way.
    CameraLookPointTest() {
        rig = camObj->addComponent<rt::FollowCameraRig>();
        rig->follow = playerObj;
        rig->orthographicSize = 5;
        addFollow(false);

        uiObj = engine.createObject("WaveUI");
        warning = engine.createObject("Warning", &uiObj->transform());
        ui = uiObj->addComponent<GroupEnemySystemUI>();
        ui->warning = warning;
        ui->clean = engine.createObject("Clean", &uiObj->transform());

        rt::GameObject* o = engine.createObject("LookPoint");
        o->transform().setPosition({10, 0, 0});
        auto* box = o->addComponent<rt::BoxCollider>();
        box->size = {1, 4};
        // The trigger covers x 9.5 to 10.5 and y -2 to 2, so a player moved to (10, 1) is inside
        // it.
        box->isTrigger = true;
        look = o->addComponent<CameraLookPoint>();
        look->targetCameraLook = marker("Boss", {20, 6});
        look->limitMinPos = marker("ArenaLeft", {4, 0});
        look->limitMaxPos = marker("ArenaRight", {30, 0});
        // The height of 7 differs from the player's 1, which shows that only x and z are taken
        // from the spot.
        look->movePlayerToPointPos = marker("Spot", {13, 7, 2});
        // Created inactive, so it shows only once the sequence switches it on.
        gate = engine.createObject("Gate", nullptr, false);
        look->theGate = gate;
        look->changeGameMusic = false;
    }

    rt::GameObject* marker(const char* name, rt::Vec3 pos) {
        rt::GameObject* m = engine.createObject(name);
        m->transform().setPosition(pos);
        return m;
    }

    rt::Vec3 camPos() const { return camObj->transform().position(); }

    rt::FollowCameraRig* rig = nullptr;
    rt::GameObject* uiObj = nullptr;
    rt::GameObject* warning = nullptr;
    GroupEnemySystemUI* ui = nullptr;
    CameraLookPoint* look = nullptr;
    rt::GameObject* gate = nullptr;
};

// The frame counts follow the stages in turn: 61 steps out to the target, 30 back, 41 for the
// player's walk, one frame for the gate and about a second of waiting. A changed speed or an added
// stage shifts the later checks.
TEST_F(CameraLookPointTest, TheSequenceLocksTheArenaShowsTheTargetAndHandsEverythingBack) {
    movePlayer({7, 1});
    // The player waits outside the trigger while the components start, so the banners are hidden
    // and mainCamera is set before the contact.
    engine.runFrames(2);
    EXPECT_FALSE(warning->activeSelf()) << "the banner overlay hides its banners when it starts";
    EXPECT_EQ(look->mainCamera.get(), follow);

    movePlayer({10, 1});
    engine.frame();  // the contact begins in this frame's physics step
    EXPECT_TRUE(look->isWorked);
    EXPECT_FLOAT_EQ(follow->_min.x, 4);
    EXPECT_FLOAT_EQ(follow->_max.x, 30);
    EXPECT_TRUE(player->isFrozen);
    EXPECT_FALSE(follow->isFollowing());
    EXPECT_FALSE(rig->enabled());
    EXPECT_TRUE(warning->activeSelf());
    // The start point is read from the component because the camera has already made its first
    // step when the frame ends.
    const rt::Vec3 start = look->mainCameraStartPoint;
    const rt::Vec3 target{20, 6, start.z};
    // One step a frame, cameraMoveToSpeed x dt of the trip each, the first on the contact frame.
    EXPECT_NEAR(camPos().x, start.x + (target.x - start.x) * kDt, 1e-4f);
    engine.runFrames(29);
    EXPECT_NEAR(camPos().x, start.x + (target.x - start.x) * 30 * kDt, 1e-3f);
    EXPECT_NEAR(camPos().y, start.y + (target.y - start.y) * 30 * kDt, 1e-3f);
    EXPECT_FLOAT_EQ(camPos().z, start.z);
    // The trip of 1 takes 61 steps: sixty steps of 1/60 add up to just under 1.
    engine.runFrames(31);
    EXPECT_NEAR(camPos().x, 20, 1e-3f);
    EXPECT_NEAR(camPos().y, 6, 1e-3f);

    // Back to the arena's left edge plus half a view, at twice the speed (30 steps).
    const float back = 4 + follow->CameraHalfWidth();
    // The left edge at 4 plus half a view of about 8.89 puts the end of the way back at about
    // 12.89, and the halfway point at about 16.44.
    engine.runFrames(15);
    EXPECT_NEAR(camPos().x, 20 + (back - 20) * 0.5f, 1e-3f);
    engine.runFrames(15);
    EXPECT_NEAR(camPos().x, back, 1e-3f);
    // Only x comes from the arena's edge; the height returns to that of the start point, not the
    // marker's.
    EXPECT_NEAR(camPos().y, start.y, 1e-3f);
    EXPECT_FLOAT_EQ(camPos().z, start.z);

    // The player walks to the spot's x and z, keeping its height, 1.5 of the way a second.
    engine.runFrames(20);
    const rt::Vec3 p = playerObj->transform().position();
    // Twenty steps of 1.5 / 60 make half of the 3 units, so x is 11.5.
    EXPECT_NEAR(p.x, 10 + 3 * 20 * 1.5f * kDt, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 1);
    // Forty steps would make up the whole way; one more lets the last step land despite rounding.
    engine.runFrames(21);
    EXPECT_NEAR(playerObj->transform().position().x, 13, 1e-3f);
    EXPECT_NEAR(playerObj->transform().position().z, 2, 1e-3f);
    EXPECT_FALSE(gate->activeSelf());

    // Then the gate shows, and after a second of game time everything is handed back.
    engine.frame();
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_TRUE(player->isFrozen);
    EXPECT_TRUE(warning->activeSelf());
    // 59 frames after the gate's wait began is still under a second; four more go past it with
    // room for rounding.
    engine.runFrames(58);
    EXPECT_TRUE(player->isFrozen);
    engine.runFrames(4);
    EXPECT_FALSE(player->isFrozen);
    EXPECT_TRUE(follow->isFollowing());
    EXPECT_TRUE(rig->enabled());
    EXPECT_FALSE(warning->activeSelf());
}

TEST_F(CameraLookPointTest, ALookThatShowsNoWaveLeavesTheWarningBannerHidden) {
    look->showWaveWarning = false;
    movePlayer({7, 1});
    engine.runFrames(2);
    movePlayer({10, 1});
    engine.frame();
    EXPECT_TRUE(look->isWorked);
    EXPECT_TRUE(player->isFrozen);
    // The cap of 300 frames ends the loop if the player is never released. The banner is checked
    // before each step, so the state after the last one is checked below the loop.
    for (int f = 0; f < 300 && player->isFrozen; ++f) {
        EXPECT_FALSE(warning->activeSelf()) << "frame " << f;
        engine.frame();
    }
    EXPECT_FALSE(player->isFrozen);
    EXPECT_FALSE(warning->activeSelf());
}

TEST_F(CameraLookPointTest, ALookPointTouchedASecondTimeDoesNothing) {
    look->movePlayerToPoint = false;
    look->activeGate = false;
    movePlayer({10, 1});
    // Without the walk and the gate the sequence is over in about 92 frames, so 120 are enough.
    engine.runFrames(120);
    ASSERT_FALSE(player->isFrozen);
    ASSERT_TRUE(follow->isFollowing());

    // These values are marks that a second run would overwrite with the arena's edge and the
    // camera's position.
    follow->_min.x = -100;
    look->mainCameraStartPoint = {-1, -1, -1};
    // The player has to leave the trigger first: staying inside would bring no new contact to
    // ignore.
    movePlayer({0, 1});
    engine.runFrames(2);
    movePlayer({10, 1});
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(follow->_min.x, -100);
    EXPECT_FALSE(player->isFrozen);
    EXPECT_TRUE(follow->isFollowing());
    EXPECT_TRUE(rig->enabled());
    EXPECT_EQ(look->mainCameraStartPoint, (rt::Vec3{-1, -1, -1})) << "no second trip";
}

TEST_F(CameraLookPointTest, OnlyTheControllersPlayerStartsIt) {
    rt::GameObject* other = engine.createObject("Other");
    other->addComponent<rt::BoxCollider>();
    // The newest Player is the one registered as the current character, so this shows that the
    // look point goes by the controller's player, not by the type or the registration.
    other->addComponent<Player>();  // a player, but not the level's
    other->transform().setPosition({10, 1, 0});
    engine.runFrames(3);
    EXPECT_FALSE(look->isWorked);
    EXPECT_FALSE(player->isFrozen);
}

TEST_F(CameraLookPointTest, WithoutTheMinimumLockTheCameraReturnsToWhereItStarted) {
    look->setCameraLimitMin = false;
    look->setCameraLimitMax = false;
    look->movePlayerToPoint = false;
    look->activeGate = false;
    const float minBefore = follow->_min.x;
    movePlayer({10, 1});
    engine.frame();
    const rt::Vec3 start = look->mainCameraStartPoint;
    // With the contact frame this makes 91 steps: 61 out and 30 back, this time to the start point
    // because no left edge was locked.
    engine.runFrames(60 + 30);
    EXPECT_NEAR(camPos().x, start.x, 1e-3f);
    EXPECT_NEAR(camPos().y, start.y, 1e-3f);
    EXPECT_FLOAT_EQ(follow->_min.x, minBefore);
    EXPECT_TRUE(player->isFrozen);
    engine.frame();
    EXPECT_FALSE(player->isFrozen) << "handed back in the frame after the last step";
}

TEST_F(CameraLookPointTest, EmptyFieldsAreReportedAndTheSequenceStillHandsBack) {
    look->targetCameraLook = nullptr;
    look->limitMaxPos = nullptr;
    look->theGate = nullptr;
    // At speed 0 the way back would never advance, so the player can be released only if the
    // sequence does not wait for that trip to finish.
    look->cameraMoveBackSpeed = 0;
    movePlayer({10, 1});
    // Four seconds leave time for the stages that still have their fields, such as the walk to the
    // spot.
    engine.runFrames(240);
    EXPECT_TRUE(engine.log().contains("targetCameraLook"));
    EXPECT_TRUE(engine.log().contains("limitMaxPos"));
    EXPECT_TRUE(engine.log().contains("theGate"));
    EXPECT_TRUE(engine.log().contains("cameraMoveBackSpeed"));
    EXPECT_FALSE(player->isFrozen);
    EXPECT_TRUE(follow->isFollowing());
    EXPECT_TRUE(rig->enabled());
}

// ---- the wave banners

TEST_F(CameraLookPointTest, TheCleanBannerGoesTwoSecondsAfterItShows) {
    // The overlay hides its banners when it starts, so this frame must come before ShowWarning()
    // or the banner would be hidden again.
    engine.frame();
    EXPECT_EQ(GroupEnemySystemUI::Instance.get(), ui);
    ui->ShowWarning(true);
    EXPECT_TRUE(warning->activeSelf());
    ui->ShowClean();
    EXPECT_TRUE(ui->clean->activeSelf());
    // 110 frames are about 1.83 s, and the twelve below bring the total to about 2.03 s, just past
    // the two seconds. By then the warning shown earlier must be gone too.
    engine.runFrames(110);
    EXPECT_TRUE(ui->clean->activeSelf());
    engine.runFrames(12);
    EXPECT_FALSE(ui->clean->activeSelf());
    EXPECT_FALSE(warning->activeSelf());
}

}  // namespace
