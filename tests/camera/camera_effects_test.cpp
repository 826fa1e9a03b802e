// Screen shakes, the fade-in overlay, the menu zoom, the simple follow and loading the camera
// pieces from data.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/engine_setup.hpp"
#include "menus/group_enemy_system_ui.hpp"
#include "camera/camera_auto_zoom_in_out_ui.hpp"
#include "camera/camera_controller.hpp"
#include "camera/camera_fade_in_effect.hpp"
#include "camera/camera_follow.hpp"
#include "camera/camera_look_point.hpp"
#include "camera/camera_play.hpp"
#include "camera/camera_play_shake.hpp"
#include "camera/zoom_zone.hpp"
#include "runtime/assets/object_loader.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/load_context.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/render_backend.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/ui/ui_system.hpp"

namespace {

// Runs the camera components in a whole engine and checks their fields, the log and the pixels
// they produce. The fixture makes one main camera over a black background and a live CameraPlay
// that carries the static shake requests into the world. engine.frame() moves game time on by one
// step of kDt, renderer->render() draws the present state and capture() reads that picture, so
// image tests call them in this order. Effects that run out remove their own component, which is
// why tests look for what is left on the object instead of trusting an old pointer. The last two
// tests check loading from JSON and the defaults of fresh components.
constexpr float kDt = 1.0f / 60.0f;

class CameraEffectsTest : public ::testing::Test {
protected:
    CameraEffectsTest() {
        // The layers go in before anything else, as the next line asks the engine for its
        // renderer.
        app::installLayers(engine, app::EngineSetup{});
        renderer = engine.system<rt::Renderer>();
        camObj = engine.createObject("Main Camera");
        camObj->setTag("MainCamera");
        // The follow test relies on this start: its first step takes z from -10 to -10.5.
        camObj->transform().setPosition({0, 0, -10});
        cam = camObj->addComponent<rt::Camera>();
        cam->backgroundColor = rt::Color::black();
        // Shake requests are static: they reach the world through a live CameraPlay (or the
        // scene's CameraFollow).
        engine.createObject("Shaker")->addComponent<CameraPlay>();
    }

    // Asked for afresh each time, because a shake takes itself off the camera when it ends and a
    // kept list would hold dead pointers.
    std::vector<CameraPlay_Shake*> shakes() const { return camObj->getComponents<CameraPlay_Shake>(); }

    // Draws the scene as it stands without advancing the game, so a change made since the last
    // frame shows at once. If no image comes back, the failure is recorded and a default colour
    // returned, so that the caller can go on without reading an empty result.
    rt::Rgba8 centrePixel() {
        renderer->render();
        auto img = renderer->capture();
        EXPECT_TRUE(img.has_value());
        return img ? img->pixel(img->width() / 2, img->height() / 2) : rt::Rgba8{};
    }

    // Has its initialiser here, so it exists before the constructor's body uses it. The pointers
    // below are borrowed from it and are not to be deleted.
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::Renderer* renderer = nullptr;
    rt::GameObject* camObj = nullptr;
    rt::Camera* cam = nullptr;
};

// ---- shakes

TEST_F(CameraEffectsTest, EachShakeRequestFormGivesItsDurationSpeedAndSize) {
    EXPECT_EQ(CameraPlay::CurrentCamera.get(), cam) << "taken when the CameraPlay was created";
    struct Case {
        const char* form;
        // A plain function pointer is enough, since the lambdas capture nothing; wrapping the
        // calls lets each row leave out different arguments and so test the default values.
        CameraPlay_Shake* (*request)();
        float duration, speed, size;
    };
    const Case cases[] = {
        {"()", [] { return CameraPlay::EarthQuakeShake(); }, 1, 15, 2},
        {"(d)", [] { return CameraPlay::EarthQuakeShake(0.4f); }, 0.4f, 15, 2},
        {"(d, speed)", [] { return CameraPlay::EarthQuakeShake(0.4f, 30); }, 0.4f, 30, 2},
        {"(d, speed, size)", [] { return CameraPlay::EarthQuakeShake(0.4f, 30, 5); }, 0.4f, 30, 5},
    };
    for (const Case& c : cases) {
        CameraPlay_Shake* s = c.request();
        ASSERT_NE(s, nullptr) << c.form;
        EXPECT_EQ(&s->gameObject(), camObj) << c.form;
        EXPECT_FLOAT_EQ(s->Duration, c.duration) << c.form;
        EXPECT_FLOAT_EQ(s->Speed, c.speed) << c.form;
        EXPECT_FLOAT_EQ(s->Size, c.size) << c.form;
        // No frame runs in this test, so the clock is still at its start.
        EXPECT_FLOAT_EQ(s->Timer, 0) << c.form;
        EXPECT_FLOAT_EQ(s->Value, 0) << c.form;
        EXPECT_TRUE(s->enabled()) << c.form;
    }
    // Every request adds a component of its own instead of restarting the running one, and without
    // a frame none has run out.
    EXPECT_EQ(shakes().size(), 4u) << "requests stack";
}

TEST_F(CameraEffectsTest, TheDefaultShakeLastsASecondAndFeedsTheShaderItsValues) {
    CameraPlay_Shake* s = CameraPlay::EarthQuakeShake();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->SCShader);
    engine.frame();
    EXPECT_NEAR(s->Timer, kDt, 1e-6f);
    // The material is read only after a render, when the shake has handed its values to the
    // shader.
    renderer->render();
    ASSERT_TRUE(s->SCMaterial);
    const rt::EffectMaterial& m = *s->SCMaterial;
    // _Value carries the shake's speed of 15, and _TimeX below its timer after one step.
    EXPECT_FLOAT_EQ(m.getFloat("_Value"), 15);
    EXPECT_FLOAT_EQ(m.getFloat("_Value2"), 0.016f);
    EXPECT_FLOAT_EQ(m.getFloat("_Value3"), 0.016f);
    EXPECT_NEAR(m.getFloat("_TimeX"), kDt, 1e-6f);
    EXPECT_EQ(m.getVector("_ScreenResolution"), (rt::Vec4{1280, 720, 0, 0}));

    // A second of game time: the sixty-first step passes 1 (sixty steps of 1/60 fall just short).
    engine.runFrames(59);
    // 1 + 59 = 60 steps so far, and the shake is still there.
    EXPECT_EQ(shakes().size(), 1u);
    engine.frame();
    EXPECT_TRUE(shakes().empty());
}

TEST_F(CameraEffectsTest, StackedShakesRunOutEachOnItsOwn) {
    // Its pointer is not kept, since this shake is gone by the time the test looks.
    CameraPlay::EarthQuakeShake(0.5f);
    CameraPlay_Shake* longer = CameraPlay::EarthQuakeShake(1);
    // Thirty steps make the 0.5 s and the thirty-first passes it. The longer shake ends the same
    // way at step 61, which is 31 + 30.
    engine.runFrames(31);
    ASSERT_EQ(shakes().size(), 1u);
    EXPECT_EQ(shakes()[0], longer);
    engine.runFrames(30);
    EXPECT_TRUE(shakes().empty());
}

TEST_F(CameraEffectsTest, AShakeMovesTheWorldImageAndTheImageSettlesWhenItEnds) {
    rt::GameObject* square = engine.createObject("Square");
    auto* sr = square->addComponent<rt::SpriteRenderer>();
    // White on the black background, so that shifting the picture changes pixels along the
    // square's edges.
    auto img = std::make_shared<rt::Image>(100, 100, rt::Rgba8{255, 255, 255, 255});
    sr->sprite = std::make_shared<rt::Sprite>(img);
    engine.frame();
    renderer->render();
    // A copy of the picture at rest, which both the shaken and the settled picture are compared
    // with.
    const rt::Image still = *renderer->capture();

    CameraPlay::EarthQuakeShake(0.5f, 15, 10);
    bool moved = false;
    // One differing frame is enough; the loop allows ten, since the displacement varies and a
    // single frame might not show it.
    for (int i = 0; i < 10 && !moved; ++i) {
        engine.frame();
        renderer->render();
        const rt::Image shaken = *renderer->capture();
        moved = !std::equal(shaken.data(), shaken.data() + shaken.width() * shaken.height(), still.data());
    }
    EXPECT_TRUE(moved);
    // The shake lasts 0.5 s, some 30 frames, so 40 more are past its end even if the loop stopped
    // at its first frame.
    engine.runFrames(40);
    renderer->render();
    const rt::Image after = *renderer->capture();
    // Compares pixel by pixel with no tolerance: nothing of the displacement may remain.
    EXPECT_TRUE(std::equal(after.data(), after.data() + after.width() * after.height(), still.data()));
}

TEST_F(CameraEffectsTest, TheShakeTakesTheMainCameraAgainWhenItsCameraIsGone) {
    engine.destroy(camObj);
    // Lets the removal finish, so that the old camera is gone before the new one is made.
    engine.frame();
    rt::GameObject* second = engine.createObject("Second Camera");
    // This camera has no MainCamera tag and is still taken, being the one left in the scene.
    second->addComponent<rt::Camera>();
    CameraPlay_Shake* s = CameraPlay::EarthQuakeShake();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(&s->gameObject(), second);
    EXPECT_EQ(&CameraPlay::CurrentCamera->gameObject(), second);
}

TEST_F(CameraEffectsTest, AShakeOfNoDurationEndsOnItsFirstFrameWithoutMovingTheImage) {
    rt::GameObject* square = engine.createObject("Square");
    auto img = std::make_shared<rt::Image>(100, 100, rt::Rgba8{255, 255, 255, 255});
    square->addComponent<rt::SpriteRenderer>()->sprite = std::make_shared<rt::Sprite>(img);
    engine.frame();
    renderer->render();
    const rt::Image still = *renderer->capture();
    // The timer moves first and is then compared with the duration. For 1.5 steps it reads 1 after
    // the first frame, so the shake lives on, and 2 after the second, so it ends: one frame shown.
    // For 0 or less the first frame already ends it.
    const struct {
        float duration;
        int framesShown;  // frames it lasts through, the first included
    } cases[] = {{0, 0}, {-1, 0}, {1.5f * kDt, 1}, {2.5f * kDt, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        // A large shake, so that any frame drawn through it would show it.
        CameraPlay_Shake* s = CameraPlay::EarthQuakeShake(c.duration, 15, 10);
        ASSERT_NE(s, nullptr);
        // The count of one also shows that the shake of the case before has gone.
        ASSERT_EQ(shakes().size(), 1u) << "made at once, whatever the duration";
        for (int f = 0; f < c.framesShown; ++f) {
            engine.frame();
            EXPECT_EQ(shakes().size(), 1u) << "frame " << f;
        }
        // One frame beyond those it lasts through, the one that must remove it.
        engine.frame();
        EXPECT_TRUE(shakes().empty());
        renderer->render();
        // Checked besides the pixels, so that a displacement too small to change the picture is
        // noticed too.
        EXPECT_EQ(renderer->imageDisplacement(), rt::Vec2{});
        const rt::Image after = *renderer->capture();
        EXPECT_TRUE(std::equal(after.data(), after.data() + after.width() * after.height(), still.data()));
    }
}

TEST_F(CameraEffectsTest, WithoutImageEffectsAShakeSwitchesItselfOffAndGoes) {
    // Without a backend the renderer reports no image effects, which the next line makes sure of
    // before the requests.
    renderer->setBackend(nullptr);
    ASSERT_FALSE(renderer->supportsImageEffects());
    // It could never draw nor run out: it is gone as soon as it is made, however many come.
    EXPECT_EQ(CameraPlay::EarthQuakeShake(), nullptr);
    EXPECT_EQ(CameraPlay::EarthQuakeShake(), nullptr);
    EXPECT_TRUE(shakes().empty());
    // Gives any removal put off to the frame's end its chance before the components are counted.
    engine.frame();
    EXPECT_EQ(camObj->componentCount(), 1u) << "only the camera is left on its object";
}

// Uses a plain engine instead of the fixture, which would bring a camera and a live CameraPlay
// with it.
TEST(CameraPlayStatic, AShakeWithNoCameraInTheSceneIsDroppedAndSaid) {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    app::installLayers(engine, app::EngineSetup{});
    // The request reaches no world, so it is told to the engine that runs.
    EXPECT_EQ(CameraPlay::EarthQuakeShake(), nullptr);
    EXPECT_TRUE(engine.log().contains("CameraPlay.EarthQuakeShake: no main camera"));
    // Exactly one warning: a dropped request is told once and causes no others.
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1);
}

// ---- the fade-in overlay

TEST_F(CameraEffectsTest, AFadeOfTwoSecondsIsHalfTransparentAfterOneAndGoneAfterTwo) {
    rt::GameObject* o = engine.createObject("Flash");
    auto* fade = o->addComponent<CameraFadeInEffect>();
    fade->color = rt::Color::white();
    fade->time = 2;
    engine.frame();
    // Alpha is 1 - elapsed / time, so one step of a two-second fade takes off (1/60) / 2 = 1/120.
    EXPECT_NEAR(fade->colorLerp.a, 1 - kDt / 2, 1e-5f);
    // 255 x (1 - 1/120) = 252.9, which rounds to 253.
    EXPECT_EQ(centrePixel().r, 255 - 2) << "white over the black background, a 120th transparent";

    // 1 + 59 = 60 steps make one second, half of the fade; half of 255 gives 127.5, hence the
    // tolerance of 1 on the pixel.
    engine.runFrames(59);
    EXPECT_NEAR(fade->colorLerp.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(fade->colorLerp.r, 1) << "the colour itself fades out, it does not darken";
    EXPECT_NEAR(centrePixel().r, 128, 1);

    // That is 120 steps, where the fade is still on its object; the next one removes it.
    engine.runFrames(60);
    EXPECT_NE(o->getComponent<CameraFadeInEffect>(), nullptr) << "until the time has passed";
    engine.frame();
    EXPECT_EQ(o->getComponent<CameraFadeInEffect>(), nullptr);
    EXPECT_TRUE(o->isAlive()) << "only the effect goes";
    EXPECT_EQ(centrePixel(), (rt::Rgba8{0, 0, 0, 255})) << "its overlay went with it";
}

TEST_F(CameraEffectsTest, TheFadeIsDrawnOverTheInterface) {
    // The interface draws at its overlay order; the fade must come later.
    EXPECT_GT(CameraFadeInEffect::kOverlayOrder, rt::UiSystem::kOverlayOrder);
    rt::GameObject* o = engine.createObject("Flash");
    auto* fade = o->addComponent<CameraFadeInEffect>();
    fade->color = rt::Color(1, 0, 0, 1);
    fade->time = 10;
    // Fills the screen with blue at the interface's own order, so that whichever is drawn later
    // decides the pixel.
    renderer->addOverlay(rt::UiSystem::kOverlayOrder, [](rt::Renderer& r) {
        r.drawNow(rt::DrawItem::rect(rt::Rect(0, 0, 1280, 720), rt::Color::blue()));
    });
    engine.frame();
    const rt::Rgba8 p = centrePixel();
    // After one step of a ten-second fade alpha is 1 - 1/600, so red is about 254.6 and the blue
    // beneath shows through by less than 1.
    EXPECT_GT(p.r, 250);
    EXPECT_LT(p.b, 5);
}

TEST_F(CameraEffectsTest, ADisabledFadeIsNotDrawn) {
    auto* fade = engine.createObject("Flash")->addComponent<CameraFadeInEffect>();
    fade->time = 10;
    engine.frame();
    // The colour is left at its default, which shows full red over black; a 600th of fading is
    // lost in rounding.
    EXPECT_EQ(centrePixel().r, 255);
    // No frame runs between this and the next picture, so the switch has to take effect in drawing
    // and not in the update.
    fade->setEnabled(false);
    EXPECT_EQ(centrePixel().r, 0);
}

// ---- the menu zoom

TEST_F(CameraEffectsTest, TheMenuZoomGoesFromMinToMaxAndBackForever) {
    auto* zoom = camObj->addComponent<CameraAutoZoomInOutUI>();  // speed 1, 4 .. 5
    engine.frame();
    // The component was given no camera and took the one on its own object.
    EXPECT_EQ(zoom->camera.get(), cam);
    // At speed 1 the size grows by 1/60 a frame, so 30 frames take it from 4 to 4.5.
    EXPECT_NEAR(cam->orthographicSize, 4 + kDt, 1e-5f);
    engine.runFrames(29);
    EXPECT_NEAR(cam->orthographicSize, 4.5f, 1e-4f);
    engine.runFrames(31);  // the sixty-first step reaches 5
    // Sixty float steps end just short of 5, and the sixty-first is held at the limit, hence an
    // exact comparison. The way back starts with the next frame.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    engine.runFrames(30);
    EXPECT_NEAR(cam->orthographicSize, 5 - 30 * kDt, 1e-4f);
    // 30 + 31 = 61 steps down, the same count as on the way up, and the size is held at 4 just as
    // exactly.
    engine.runFrames(31);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
    engine.frame();
    EXPECT_NEAR(cam->orthographicSize, 4 + kDt, 1e-5f) << "and out again";
}

TEST_F(CameraEffectsTest, TheMenuZoomWithoutACameraIsReported) {
    engine.createObject("NoCamera")->addComponent<CameraAutoZoomInOutUI>();
    engine.frame();
    // The message has to name the object, so that the one at fault can be found in a scene.
    EXPECT_TRUE(engine.log().contains("NoCamera"));
}

// ---- the simple follow

TEST_F(CameraEffectsTest, TheSimpleFollowClosesInOnTheCharacter) {
    rt::GameObject* hero = engine.createObject("Character");
    hero->transform().setPosition({3, 2, 0});
    auto* ctl = camObj->addComponent<CameraController>();  // tracking speed 2
    engine.frame();
    // Nobody set a target: the follow found the object called Character by itself.
    EXPECT_EQ(ctl->target.get(), hero);
    // Lerp toward (x + 1, y, -15) by 2 x 3 x dt = a tenth of the way.
    const rt::Vec3 p = camObj->transform().position();
    // The goal is (4, 2, -15) and the start (0, 0, -10), so a tenth of the way is (0.4, 0.2,
    // -10.5).
    EXPECT_NEAR(p.x, 0.4f, 1e-5f);
    EXPECT_NEAR(p.y, 0.2f, 1e-5f);
    EXPECT_NEAR(p.z, -10.5f, 1e-5f);
    // Each frame leaves nine tenths of the distance, and 0.9 to the power of 200 is below a
    // millionth of a millionth of a thousand units, far inside the tolerance.
    engine.runFrames(200);
    EXPECT_NEAR(camObj->transform().position().x, 4, 1e-3f);
    EXPECT_NEAR(camObj->transform().position().z, -15, 1e-3f);
}

TEST_F(CameraEffectsTest, TheSimpleFollowKeepsAGivenTargetAndReportsAMissingOne) {
    // A decoy: had the follow looked up Character despite the given target, the camera would head
    // for x 51 and not for -9 + 1 = -8.
    engine.createObject("Character")->transform().setPosition({50, 0, 0});
    rt::GameObject* other = engine.createObject("Other");
    other->transform().setPosition({-9, 0, 0});
    auto* ctl = camObj->addComponent<CameraController>();
    ctl->target = other;
    engine.runFrames(300);
    EXPECT_NEAR(camObj->transform().position().x, -8, 1e-3f);

    // A target that goes leaves the camera where it is, with a warning.
    engine.destroy(other);
    engine.frame();
    // Taken after the frame that completes the removal, so it is the place where the camera must
    // stay.
    const rt::Vec3 held = camObj->transform().position();
    engine.runFrames(5);
    EXPECT_EQ(camObj->transform().position(), held);
    EXPECT_TRUE(engine.log().contains("\"Character\""));
}

// ---- data

TEST_F(CameraEffectsTest, EveryCameraPieceLoadsFromData) {
    // The values differ from the defaults tested below, so a key that the loader skipped would
    // show up as a failed check. References are by name and may point forward: Cam refers to Look,
    // which comes after it.
    const rt::Json records = rt::Json::parse(R"([
      {"name": "Cam", "components": [
        {"type": "CameraFollow", "limitLeft": -1, "limitRight": 80, "limitDown": -2, "limitUp": 9,
         "_min": [0.5, -4], "_max": [70, 20], "isFollowing": true, "allowAutoZoomIn": true,
         "timeDelay": 4, "speed": 6, "minPercent": 70, "zoomSpeed": 2, "manualControl": true},
        {"type": "CameraAutoZoomInOutUI", "speed": 0.5, "minSize": 3, "maxSize": 6},
        {"type": "CameraController", "target": "Look", "trackingSpeed": 4},
        {"type": "CameraFadeInEffect", "color": "#ff000080", "time": 3},
        {"type": "CameraPlay"}]},
      {"name": "Look", "components": [
        {"type": "CameraLookPoint", "lookTarget": false, "setCameraLimitMin": false, "setCameraLimitMax": false,
         "movePlayerToPoint": false, "activeGate": false, "changeGameMusic": false, "moveCameraToTarget": false,
         "cameraMoveToSpeed": 3, "cameraMoveBackSpeed": 4, "targetCameraLook": "Look", "limitMinPos": "Look",
         "limitMaxPos": "Look", "movePlayerSpeed": 2.5, "movePlayerToPointPos": "Look", "delayGate": 0.5,
         "theGate": "Gate", "mainCamera": "Cam", "isWorked": true},
        {"type": "ZoomZone", "orthographicSize": 3.5}]},
      {"name": "Gate"},
      {"name": "WaveUI", "components": [{"type": "GroupEnemySystemUI", "warning": "Gate", "clean": "Look"}]},
      {"name": "Shake", "components": [{"type": "CameraPlay_Shake", "Duration": 2, "Speed": 9, "Size": 3}]}
    ])");
    rt::LoadContext ctx;
    ctx.engine = &engine;
    ctx.file = "camera_pieces.json";
    rt::BuiltObjects built = rt::buildObjects(engine, records, ctx, false);
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    // Roots come in the order of the records: Cam, Look, Gate, WaveUI, Shake.
    rt::GameObject* camRec = built.roots[0];
    rt::GameObject* lookRec = built.roots[1];

    const auto* f = camRec->getComponent<CameraFollow>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->limitLeft, -1);
    EXPECT_EQ(f->limitRight, 80);
    EXPECT_EQ(f->limitDown, -2);
    EXPECT_EQ(f->limitUp, 9);
    EXPECT_EQ(f->_min, (rt::Vec2{0.5f, -4}));
    EXPECT_EQ(f->_max, (rt::Vec2{70, 20}));
    EXPECT_TRUE(f->isFollowing());
    EXPECT_TRUE(f->allowAutoZoomIn);
    EXPECT_EQ(f->timeDelay, 4);
    EXPECT_EQ(f->speed, 6);
    EXPECT_EQ(f->minPercent, 70);
    EXPECT_EQ(f->zoomSpeed, 2);
    EXPECT_TRUE(f->manualControl);
    const auto* z = camRec->getComponent<CameraAutoZoomInOutUI>();
    EXPECT_EQ(z->speed, 0.5f);
    EXPECT_EQ(z->minSize, 3);
    EXPECT_EQ(z->maxSize, 6);
    const auto* c = camRec->getComponent<CameraController>();
    // A reference to an object resolves to the object built from the record of that name.
    EXPECT_EQ(c->target.get(), lookRec);
    EXPECT_EQ(c->trackingSpeed, 4);
    const auto* fade = camRec->getComponent<CameraFadeInEffect>();
    // The colour is written as red, green, blue, alpha in hex: 80 is 128, so alpha is 128 / 255.
    EXPECT_EQ(fade->color, (rt::Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(fade->time, 3);

    const auto* l = lookRec->getComponent<CameraLookPoint>();
    // These flags are true by default, so the data turns them off to prove that each is read.
    EXPECT_FALSE(l->lookTarget || l->setCameraLimitMin || l->setCameraLimitMax || l->movePlayerToPoint ||
                 l->activeGate || l->changeGameMusic || l->moveCameraToTarget);
    EXPECT_EQ(l->cameraMoveToSpeed, 3);
    EXPECT_EQ(l->cameraMoveBackSpeed, 4);
    EXPECT_EQ(l->targetCameraLook.get(), lookRec);
    EXPECT_EQ(l->movePlayerSpeed, 2.5f);
    EXPECT_EQ(l->delayGate, 0.5f);
    EXPECT_EQ(l->theGate.get(), built.roots[2]);
    // The data gives an object's name, but the field holds a component: the loader picks the
    // CameraFollow on that object.
    EXPECT_EQ(l->mainCamera.get(), f);
    EXPECT_TRUE(l->isWorked);
    EXPECT_EQ(lookRec->getComponent<ZoomZone>()->orthographicSize, 3.5f);
    const auto* ui = built.roots[3]->getComponent<GroupEnemySystemUI>();
    EXPECT_EQ(ui->warning.get(), built.roots[2]);
    const auto* s = built.roots[4]->getComponent<CameraPlay_Shake>();
    EXPECT_EQ(s->Duration, 2);
    EXPECT_EQ(s->Speed, 9);
    EXPECT_EQ(s->Size, 3);
    // Hands the built objects to the engine along with their ownership, which is moved out of
    // built; the checks are done by then.
    engine.adopt(built.roots, std::move(built.owned));
}

TEST_F(CameraEffectsTest, FreshPiecesHaveTheirDefaults) {
    // Inactive and never stepped, so the fields are read as constructed, before any update could
    // change them.
    rt::GameObject* o = engine.createObject("Defaults", nullptr, false);
    const auto* f = o->addComponent<CameraFollow>();
    EXPECT_EQ(f->limitLeft, -6);
    EXPECT_EQ(f->limitRight, 1000);
    EXPECT_EQ(f->limitDown, -3);
    EXPECT_EQ(f->limitUp, 1000);
    EXPECT_FALSE(f->isFollowing());
    EXPECT_FALSE(f->allowAutoZoomIn);
    EXPECT_EQ(f->timeDelay, 3);
    EXPECT_EQ(f->speed, 10);
    EXPECT_EQ(f->minPercent, 80);
    EXPECT_EQ(f->zoomSpeed, 1);
    EXPECT_FALSE(f->isZooming || f->manualControl);
    const auto* l = o->addComponent<CameraLookPoint>();
    // One condition over all the flags: the chain is true only if none of them starts out false.
    EXPECT_TRUE(l->lookTarget && l->setCameraLimitMin && l->setCameraLimitMax && l->movePlayerToPoint &&
                l->activeGate && l->changeGameMusic && l->moveCameraToTarget);
    EXPECT_EQ(l->cameraMoveToSpeed, 1);
    EXPECT_EQ(l->cameraMoveBackSpeed, 2);
    EXPECT_EQ(l->movePlayerSpeed, 1.5f);
    EXPECT_EQ(l->delayGate, 1);
    EXPECT_FALSE(l->isWorked);
    EXPECT_EQ(o->addComponent<ZoomZone>()->orthographicSize, 2.5f);
    const auto* z = o->addComponent<CameraAutoZoomInOutUI>();
    EXPECT_EQ(z->speed, 1);
    EXPECT_EQ(z->minSize, 4);
    EXPECT_EQ(z->maxSize, 5);
    EXPECT_EQ(o->addComponent<CameraController>()->trackingSpeed, 2);
}

}  // namespace
