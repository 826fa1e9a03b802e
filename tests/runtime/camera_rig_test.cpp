// The follow-camera rig: first-frame snap, damped follow, dead zone, confinement to the level's
// outline, the orthographic size it writes, and what happens without a target.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/camera/follow_camera_rig.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/physics/polygon_collider.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"

namespace rt {
namespace {

constexpr float kAspect = 1280.0f / 720.0f;

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() : engine(EngineConfig{.echoLog = false}) {
        registerPhysicsComponents();
        registerCameraComponents();
        Renderer::install(engine, std::make_unique<SoftwareBackend>(1280, 720));
        Physics::install(engine);
        GameObject* camObj = engine.createObject("Main Camera");
        camObj->setTag("MainCamera");
        camObj->transform().setPosition({0, 0, -10});
        cam = camObj->addComponent<Camera>();
        player = engine.createObject("Player");
        rig = engine.createObject("Vcam")->addComponent<FollowCameraRig>();
        rig->follow = player;
    }

    void place(GameObject* o, Vec2 p) { o->transform().setPosition({p.x, p.y, 0}); }
    Vec2 camXY() const {
        const Vec3 p = cam->transform().position();
        return {p.x, p.y};
    }
    // A level outline on an object placed at `at`: the points are local to it.
    PolygonCollider* level(Vec2 at, std::vector<Vec2> points) {
        GameObject* o = engine.createObject("Level");
        place(o, at);
        auto* poly = o->addComponent<PolygonCollider>();
        poly->isTrigger = true;
        poly->points = std::move(points);
        return poly;
    }
    static std::vector<Vec2> box(Vec2 mn, Vec2 mx) { return {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}}; }
    void expectViewInside(Vec2 mn, Vec2 mx) const {
        const Rect r = cam->worldRect();
        EXPECT_GE(r.x, mn.x - 1e-4f);
        EXPECT_LE(r.xMax(), mx.x + 1e-4f);
        EXPECT_GE(r.y, mn.y - 1e-4f);
        EXPECT_LE(r.yMax(), mx.y + 1e-4f);
    }

    Engine engine;
    Camera* cam = nullptr;
    GameObject* player = nullptr;
    FollowCameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, CameraRigSnapsOnFirstFrameAndKeepsDepth) {
    place(player, {20, 7});
    rig->offset = {1, 2};
    engine.frame();
    EXPECT_FLOAT_EQ(cam->transform().position().x, 21);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 9);
    EXPECT_FLOAT_EQ(cam->transform().position().z, -10);
}

TEST_F(CameraRigTest, CameraRigFollowsWithDampingPerAxis) {
    rig->damping = {1, 0};
    engine.frame();
    place(player, {10, 4});
    engine.frame();
    // x is smoothed, y (damping 0) snaps.
    EXPECT_GT(camXY().x, 0);
    EXPECT_LT(camXY().x, 10);
    EXPECT_FLOAT_EQ(camXY().y, 4);

    float last = camXY().x;
    for (int i = 0; i < 600; ++i) {
        engine.frame();
        const float x = camXY().x;
        ASSERT_GE(x, last) << "frame " << i;
        ASSERT_LE(x, 10.0f) << "overshoot at frame " << i;
        last = x;
    }
    EXPECT_NEAR(camXY().x, 10, 1e-3f);
}

TEST_F(CameraRigTest, CameraRigSnapNowSkipsTheSmoothing) {
    engine.frame();
    place(player, {30, -5});
    rig->snapNow();
    EXPECT_FLOAT_EQ(camXY().x, 30);
    EXPECT_FLOAT_EQ(camXY().y, -5);
    // Nothing left of the old motion: the next frames stay put.
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(camXY().x, 30);
    EXPECT_FLOAT_EQ(camXY().y, -5);
}

TEST_F(CameraRigTest, CameraRigDeadZoneHoldsUntilTheTargetLeavesIt) {
    rig->damping = {0, 0};
    rig->deadZone = {2, 1};
    engine.frame();
    place(player, {1.5f, -0.5f});
    engine.frame();
    EXPECT_FLOAT_EQ(camXY().x, 0);
    EXPECT_FLOAT_EQ(camXY().y, 0);
    // Leaving the zone drags the view so that the target sits on the zone's edge.
    place(player, {5, -3});
    engine.frame();
    EXPECT_FLOAT_EQ(camXY().x, 3);
    EXPECT_FLOAT_EQ(camXY().y, -2);
    // Back inside: no motion.
    place(player, {4, -2.5f});
    engine.frame();
    EXPECT_FLOAT_EQ(camXY().x, 3);
    EXPECT_FLOAT_EQ(camXY().y, -2);
}

TEST_F(CameraRigTest, CameraRigIsConfinedOnAllFourSides) {
    // The outline's points are local to an object that is not at the origin.
    const Vec2 at{100, 10};
    rig->confiner = level(at, box({-50, -20}, {50, 20}));
    rig->damping = {0, 0};
    const Vec2 mn{50, -10}, mx{150, 30};
    const float halfW = 5 * kAspect;
    struct Case {
        Vec2 target;
        Vec2 expected;
    };
    const Case cases[] = {
        {{-500, 10}, {mn.x + halfW, 10}},
        {{500, 10}, {mx.x - halfW, 10}},
        {{100, -500}, {100, mn.y + 5}},
        {{100, 500}, {100, mx.y - 5}},
        {{120, 15}, {120, 15}},
    };
    for (const Case& c : cases) {
        place(player, c.target);
        engine.frame();
        EXPECT_NEAR(camXY().x, c.expected.x, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(camXY().y, c.expected.y, 1e-4f) << c.target.x << "," << c.target.y;
        expectViewInside(mn, mx);
    }
}

TEST_F(CameraRigTest, CameraRigCentresOnALevelNarrowerThanTheView) {
    // 10 wide (the view is about 17.8) and 40 high: x is centred, y still follows.
    rig->confiner = level({0, 0}, box({-5, -20}, {5, 20}));
    rig->damping = {0, 0};
    place(player, {40, 3});
    engine.frame();
    EXPECT_FLOAT_EQ(camXY().x, 0);
    EXPECT_FLOAT_EQ(camXY().y, 3);
    place(player, {-40, -3});
    engine.frame();
    EXPECT_FLOAT_EQ(camXY().x, 0);
    EXPECT_FLOAT_EQ(camXY().y, -3);
}

TEST_F(CameraRigTest, CameraRigSettlesWithoutTremblingAtAnEdge) {
    rig->confiner = level({0, 0}, box({-30, -30}, {30, 30}));
    engine.frame();
    // The target runs off past the right edge and stands there.
    place(player, {100, 0});
    const float edge = 30 - 5 * kAspect;
    std::vector<float> xs;
    for (int i = 0; i < 600; ++i) {
        engine.frame();
        xs.push_back(camXY().x);
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        ASSERT_GE(xs[i], xs[i - 1]) << "moved back at frame " << i;
        ASSERT_LE(xs[i], edge + 1e-4f) << "past the edge at frame " << i;
    }
    EXPECT_NEAR(xs.back(), edge, 1e-3f);
    // Settled: the last frames are all the same.
    for (std::size_t i = xs.size() - 60; i < xs.size(); ++i) EXPECT_EQ(xs[i], xs.back());
    // Coming back into the level is not delayed by speed built up against the edge.
    place(player, {0, 0});
    engine.frame();
    EXPECT_LT(camXY().x, edge);
}

TEST_F(CameraRigTest, CameraRigWritesItsSizeAndAZoomOutStaysInsideTheLevel) {
    rig->confiner = level({0, 0}, box({-40, -12}, {40, 12}));
    rig->orthographicSize = 6.5f;
    place(player, {-100, -100});
    engine.frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6.5f);
    expectViewInside({-40, -12}, {40, 12});
    // A zoom-out in the corner, even with smoothing, never shows the outside.
    rig->damping = {1, 1};
    rig->orthographicSize = 10;
    engine.frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
    expectViewInside({-40, -12}, {40, 12});
    // Taller than the level: centred vertically.
    rig->orthographicSize = 20;
    engine.frame();
    EXPECT_FLOAT_EQ(camXY().y, 0);
}

TEST_F(CameraRigTest, CameraRigWithoutTargetStays) {
    rig->follow = nullptr;
    cam->transform().setPosition({3, 4, -10});
    rig->orthographicSize = 7;
    engine.runFrames(3);
    EXPECT_FLOAT_EQ(camXY().x, 3);
    EXPECT_FLOAT_EQ(camXY().y, 4);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
}

TEST_F(CameraRigTest, CameraRigStaysWhenTheTargetIsDestroyed) {
    place(player, {8, 2});
    engine.frame();
    engine.destroy(player);
    engine.runFrames(3);
    EXPECT_FLOAT_EQ(camXY().x, 8);
    EXPECT_FLOAT_EQ(camXY().y, 2);
    EXPECT_FALSE(rig->follow);
    EXPECT_TRUE(engine.log().pending().empty());
}

TEST_F(CameraRigTest, CameraRigDrivesTheCameraItIsGiven) {
    GameObject* other = engine.createObject("Other Camera");
    other->transform().setPosition({0, 0, -5});
    Camera* second = other->addComponent<Camera>();
    rig->camera = second;
    rig->orthographicSize = 3;
    place(player, {12, 1});
    engine.frame();
    EXPECT_FLOAT_EQ(other->transform().position().x, 12);
    EXPECT_FLOAT_EQ(second->orthographicSize, 3);
    EXPECT_FLOAT_EQ(camXY().x, 0);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

TEST_F(CameraRigTest, CameraRigReportsBadData) {
    rig->orthographicSize = 0;
    rig->confiner = level({0, 0}, {{0, 0}, {1, 0}});
    place(player, {50, 0});
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_TRUE(engine.log().contains("'orthographicSize'"));
    EXPECT_TRUE(engine.log().contains("'confiner'"));
    // Reported once, not every frame (the physics may report the outline too).
    int fromRig = 0;
    for (const LogEntry& e : engine.log().pending())
        if (e.message.find("FollowCameraRig") != std::string::npos) ++fromRig;
    EXPECT_EQ(fromRig, 2);
    // The view still follows, unconfined.
    EXPECT_FLOAT_EQ(camXY().x, 50);
}

}  // namespace
}  // namespace rt
