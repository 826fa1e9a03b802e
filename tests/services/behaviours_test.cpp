// The self-contained behaviours that level objects carry: spinning, stepping, pulsing,
// flip-books, timed animator flags, parallax, the pointer-following cursor, the player's
// drawing layer and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/engine_setup.hpp"
#include "player/player.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/anim/anim_setup.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/particles/particle_system.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/render_components.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_system.hpp"
#include "services/auto_rotate.hpp"
#include "services/auto_rotate_step.hpp"
#include "services/auto_scale.hpp"
#include "services/auto_set_bool_anim.hpp"
#include "services/follow_mouse.hpp"
#include "services/follow_player_offset.hpp"
#include "services/screen_capt.hpp"
#include "services/set_layer_follow_player.hpp"
#include "services/simple_animation.hpp"

namespace {

// Runs level behaviours in an engine with echoing off and reads what they leave on transforms,
// renderers, animator flags, input, disk and the log. Frames are the clock: a test advances a
// counted number of them, then compares the state with the time they add up to, often just before
// and just after a change is due. GoogleTest builds a new fixture for each TEST_F, so objects and
// log counts do not carry over, while the static Player::Instance is not part of the fixture. The
// sound test at the end makes its own engine, because it needs an assets folder and the
// application's layers.
struct Behaviours : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    // Only converts seconds to frame counts and is not passed to the engine. The expectations hold
    // as long as the engine's own step is a sixtieth of a second.
    static constexpr int kFps = 60;

    // Runs before each test body, so cameras and sprite renderers can be added straight away.
    // Tests that use interface, particle or animation parts set those up themselves.
    void SetUp() override { rt::registerRenderComponents(); }

    float zAngle(rt::GameObject* o) const { return o->transform().localEulerAngles().z; }
};

TEST_F(Behaviours, AutoRotateTurnsInPlaceAtItsSpeed) {
    rt::GameObject* o = engine.createObject("Saw");
    o->transform().setPosition({3, 4, 1});
    o->addComponent<AutoRotate>()->speed = 90;
    // Half a second at 90 degrees a second gives 45. The start away from the origin matters: a
    // turn about the origin would also move the object and fail the position checks.
    engine.runFrames(kFps / 2);
    EXPECT_NEAR(zAngle(o), 45, 0.01f);
    const rt::Vec3 p = o->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 4, 1e-4f);
}

TEST_F(Behaviours, AutoRotateStepTurnsByItsStepThenRests) {
    rt::GameObject* o = engine.createObject("Ratchet");
    auto* r = o->addComponent<AutoRotateStep>();
    r->delayOnStart = 0.5f;
    r->rate = 1;
    engine.runFrames(kFps / 2);
    EXPECT_NEAR(zAngle(o), 0, 1e-3f) << "still waiting to begin";
    // The turn is sampled midway with wide limits, 10 to 35 degrees, since the exact angle depends
    // on which frame the step began in.
    engine.runFrames(3);  // speedRotate 10: a step takes 0.1 s, half of it done
    EXPECT_GT(zAngle(o), 10);
    EXPECT_LT(zAngle(o), 35);
    // Seven frames after the delay the step of six frames is over, and the angle has to be 45
    // without overshoot.
    engine.runFrames(4);
    EXPECT_NEAR(zAngle(o), 45, 1e-3f);
    // This reaches frame 92. A second counted from the start of the first step, near frame 30,
    // would already have begun the next turn, so an angle still at 45 shows that the rest is
    // counted from the step's end.
    engine.runFrames(kFps - 5);
    EXPECT_NEAR(zAngle(o), 45, 1e-3f) << "rests a second after each step";
    // Frame 105: the rest ends near frame 97 and six more frames finish the second step.
    engine.runFrames(13);
    EXPECT_NEAR(zAngle(o), 90, 1e-3f);
}

TEST_F(Behaviours, AutoScaleWithItsDefaultsGrowsInASecondAndShrinksInHalfOne) {
    rt::GameObject* o = engine.createObject("Coin");
    o->addComponent<AutoScale>();
    // Growing covers 0.2 in a second, about 0.0033 a frame, and shrinking twice that. The
    // tolerance of about 0.0067 therefore allows one frame of the faster way, or two of the
    // slower.
    const float oneFrame = 0.2f / kFps * 2;  // the fast way, with room for rounding
    auto scale = [&] { return o->transform().localScale().x; };
    engine.runFrames(kFps / 2);
    EXPECT_NEAR(scale(), 1.1f, oneFrame);
    engine.runFrames(kFps / 2);
    EXPECT_NEAR(scale(), 1.2f, oneFrame);
    engine.runFrames(kFps / 4);
    EXPECT_NEAR(scale(), 1.1f, oneFrame) << "back twice as fast";
    engine.runFrames(kFps / 4);
    EXPECT_NEAR(scale(), 1.0f, oneFrame);
    engine.runFrames(kFps / 2);
    EXPECT_NEAR(scale(), 1.1f, oneFrame) << "and growing again";
    // Depth is scaled along with width, so the object grows evenly instead of only in the plane.
    EXPECT_FLOAT_EQ(o->transform().localScale().z, o->transform().localScale().x);
}

TEST_F(Behaviours, AutoScaleMovesItsTargetOnly) {
    rt::GameObject* host = engine.createObject("Host");
    rt::GameObject* t = engine.createObject("Target");
    // With no target set the behaviour scales its own object, as the test above relies on. Setting
    // one has to leave the host alone.
    host->addComponent<AutoScale>()->target = t;
    engine.runFrames(kFps / 2);
    EXPECT_FLOAT_EQ(host->transform().localScale().x, 1.0f);
    EXPECT_GT(t->transform().localScale().x, 1.05f);
    // A target that was set and then destroyed must be told apart from one never set, or the host
    // would start pulsing here.
    engine.destroy(t);
    engine.runFrames(kFps);
    EXPECT_FLOAT_EQ(host->transform().localScale().x, 1.0f) << "a gone target is not replaced by the host";
}

TEST_F(Behaviours, SimpleAnimationCyclesThroughItsSprites) {
    auto img = std::make_shared<const rt::Image>(2, 2);
    std::vector<std::shared_ptr<rt::Sprite>> frames;
    // All three sprites share one image but are separate objects, so comparing pointers tells
    // which one is showing.
    for (int i = 0; i < 3; ++i) frames.push_back(std::make_shared<rt::Sprite>(img));
    rt::GameObject* o = engine.createObject("Torch");
    auto* r = o->addComponent<rt::SpriteRenderer>();
    auto* a = o->addComponent<SimpleAnimation>();
    a->spriters = frames;
    a->ratePerSprite = 0.25f;

    // Starts within 0.1 s, then a sprite every 0.25 s: 0, 1, 2, 0, 1 ...
    engine.runFrames(7);
    ASSERT_EQ(r->sprite, frames[0]);
    const std::shared_ptr<rt::Sprite> expected[] = {frames[1], frames[2], frames[0], frames[1]};
    for (const auto& e : expected) {
        // Fifteen frames are one period of 0.25 s. Samples fall at frames 22, 37, 52 and 67, each
        // a period after the first look at frame 7, so a varying start within 0.1 s does not
        // change the result.
        engine.runFrames(15);
        EXPECT_EQ(r->sprite, e);
    }
    // The position names the sprite to show next, not the one on screen: frames[1] is showing, so
    // it already stands at 2.
    EXPECT_EQ(a->currentPos, 2);
}

TEST_F(Behaviours, SimpleAnimationWithNothingToShowDoesNotFail) {
    rt::GameObject* o = engine.createObject("Empty");
    o->addComponent<rt::SpriteRenderer>();
    auto* a = o->addComponent<SimpleAnimation>();
    // An index beyond the end of an empty list: the behaviour has to check the list before it
    // indexes or wraps, as a remainder by a size of zero is undefined.
    a->currentPos = 7;
    engine.runFrames(kFps);
    EXPECT_EQ(o->getComponent<rt::SpriteRenderer>()->sprite, nullptr);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
}

TEST_F(Behaviours, AutoSetBoolAnimFlipsItsFlagOnATimer) {
    rt::installAnim(engine);
    auto c = std::make_shared<rt::AnimatorController>();
    rt::AnimatorParameter open;
    open.name = "open";
    open.type = rt::AnimatorParameterType::Bool;
    c->parameters = {open};
    rt::AnimatorState idle;
    idle.name = "Idle";
    // The single state has no transitions, so the flag can only be observed through getBool, not
    // through a change of state.
    c->states = {idle};
    c->defaultState = 0;
    // Called after the parameters, states and default state are filled in, and before the animator
    // receives the controller.
    c->index();

    rt::GameObject* o = engine.createObject("Gate");
    auto* anim = o->addComponent<rt::Animator>();
    anim->controller = c;
    auto* s = o->addComponent<AutoSetBoolAnim>();
    s->stateOnStart = true;
    s->delayOnStart = 1;
    s->rate = 0.5f;
    // The starting value is written by the first frame, without waiting for the delay.
    engine.frame();
    EXPECT_TRUE(anim->getBool("open"));
    // 1 s of delay, then a flip every 0.5 s.
    engine.runFrames(kFps + kFps / 2 - 2);
    EXPECT_TRUE(anim->getBool("open"));
    // The first flip is due at delay plus rate, 1.5 s or frame 90. The check above is at frame 89
    // and this one at 91, so a flip at the end of the delay alone would fail.
    engine.runFrames(2);
    EXPECT_FALSE(anim->getBool("open"));
    EXPECT_FALSE(s->state());
    engine.runFrames(kFps / 2);
    EXPECT_TRUE(anim->getBool("open"));
}

TEST_F(Behaviours, AutoSetBoolAnimWithoutAnAnimatorSaysSoOnce) {
    rt::GameObject* o = engine.createObject("Gate");
    auto* s = o->addComponent<AutoSetBoolAnim>();
    s->delayOnStart = 0;
    s->rate = 0.1f;
    // A second at 0.1 s a flip holds about ten flips, each finding no animator, yet the log may
    // gain only one warning.
    engine.runFrames(kFps);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1);
}

TEST_F(Behaviours, FollowPlayerOffsetDriftsByAHundredthOfTheCameraTimesItsSpeed) {
    rt::GameObject* cam = engine.createObject("Camera");
    cam->addComponent<rt::Camera>();
    cam->transform().setPosition({10, 0, -10});
    rt::GameObject* far = engine.createObject("Far");
    far->transform().setPosition({1, 2, 5});
    far->addComponent<FollowPlayerOffset>()->speed = 50;
    // The first frame fixes the camera position that drift is measured from, so it has to run
    // before the camera moves.
    engine.frame();
    cam->transform().setPosition({30, -4, -10});
    engine.frame();
    const rt::Vec3 p = far->transform().position();
    // Speed 50 over a hundred is a factor of 0.5. The camera went 20 right and 4 down, so the
    // object goes from (1, 2) to (11, 0) and keeps its own depth.
    EXPECT_NEAR(p.x, 1 + 20 * 0.5f, 1e-4f);
    EXPECT_NEAR(p.y, 2 - 4 * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 5);
}

TEST_F(Behaviours, FollowMouseHidesTheCursorWhileActiveAndSitsUnderThePointer) {
    rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(400, 200));
    rt::GameObject* cam = engine.createObject("Camera");
    cam->addComponent<rt::Camera>()->orthographicSize = 5;  // 20 pixels a unit
    cam->transform().setPosition({0, 0, -10});
    rt::GameObject* o = engine.createObject("Cursor");
    o->transform().setPosition({0, 0, 2});
    o->addComponent<FollowMouse>();
    // No frame has run yet: adding the component to an active object is enough to hide the cursor.
    EXPECT_FALSE(engine.input().cursorVisible());

    engine.input().pointerMove(0, {300, 150});
    engine.frame();
    const rt::Vec3 p = o->transform().position();
    // The pointer is 100 pixels right of and 50 above the centre of the 400 x 200 screen. At 20
    // pixels a unit that is (5, 2.5) from the camera, which stands at the origin in x and y.
    EXPECT_NEAR(p.x, 5, 1e-3f);
    EXPECT_NEAR(p.y, 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 2);

    o->setActive(false);
    EXPECT_TRUE(engine.input().cursorVisible());
    engine.input().reset();
    o->setActive(true);
    // This second reset comes after the cursor was hidden again and is the one under test:
    // clearing the input state must not clear the hidden cursor.
    engine.input().reset();
    EXPECT_FALSE(engine.input().cursorVisible()) << "losing the focus does not show the cursor again";
}

TEST_F(Behaviours, FollowMouseOnAnInterfaceElementPutsItsPivotUnderThePointer) {
    rt::registerUiComponents();
    rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(320, 180));  // a quarter of 1280 x 720
    rt::GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<rt::Canvas>();
    rt::GameObject* panel = engine.createObject("Panel", &canvas->transform());
    auto* pr = panel->addComponent<rt::RectTransform>();
    pr->anchorMin = pr->anchorMax = pr->pivot = {0, 0};
    pr->anchoredPosition = {100, 50};
    // The offset and scale of the parent make a plain copy of the canvas point wrong. The pointer
    // at (320, 180) is (320 - 100) / 2 = 110 and (180 - 50) / 2 = 65 panel units from the panel's
    // corner.
    panel->transform().setLocalScale({2, 2, 1});
    rt::GameObject* cursor = engine.createObject("Cursor", &panel->transform());
    auto* r = cursor->addComponent<rt::RectTransform>();
    r->sizeDelta = {10, 10};
    cursor->addComponent<FollowMouse>();

    engine.input().pointerMove(0, {80, 45});  // canvas point (320, 180)
    engine.frame();
    const rt::Rect box = r->canvasRect();
    // The cursor keeps its default pivot in the middle, so the centre of its box is the pivot.
    EXPECT_NEAR(box.center().x, 320, 1e-3f);
    EXPECT_NEAR(box.center().y, 180, 1e-3f);
}

TEST_F(Behaviours, SetLayerFollowPlayerDrawsInThePlayersLayer) {
    rt::Settings& settings = engine.assets().settings();
    // An object layer's number leads to a name here, and that name has to be among the sorting
    // layers too. Layer 8 passes both steps, while layer 9 has a name that no sorting layer
    // carries.
    settings.layers[8] = "Front";
    settings.layers[9] = "Nowhere";
    settings.sortingLayers = {"Default", "Back", "Front"};

    rt::GameObject* po = engine.createObject("Player");
    auto* player = po->addComponent<Player>();
    player->setEnabled(false);  // only its layer is needed here
    // Instance is set as soon as the component is added and stays set while it is disabled, which
    // the behaviour under test depends on.
    ASSERT_EQ(Player::Instance.get(), player);

    rt::GameObject* o = engine.createObject("Lamp");
    auto* own = o->addComponent<rt::SpriteRenderer>();
    rt::GameObject* child = engine.createObject("Glow", &o->transform());
    auto* glow = child->addComponent<rt::SpriteRenderer>();
    rt::registerParticleComponents();
    auto* sparks = child->addComponent<rt::ParticleSystem>();
    // Switched off before the behaviour is added, so the child is found only if the search
    // includes inactive objects.
    child->setActive(false);
    auto* s = o->addComponent<SetLayerFollowPlayer>();
    engine.frame();
    EXPECT_EQ(s->listSpriteRenderer.size(), 2u) << "its own and an inactive child's";
    EXPECT_EQ(s->listParticle.size(), 1u);

    po->setLayer(8);
    engine.frame();
    EXPECT_EQ(own->sortingLayerName, "Front");
    EXPECT_EQ(glow->sortingLayerName, "Front");
    EXPECT_EQ(sparks->sortingLayerName, "Front");

    // Counted as a difference, so warnings logged earlier do not matter. Three frames on the bad
    // layer may add just one.
    const int before = engine.log().count(rt::LogLevel::Warning);
    po->setLayer(9);
    engine.runFrames(3);
    EXPECT_EQ(own->sortingLayerName, "Front") << "no sorting layer of that name: it stays";
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), before + 1) << "said once";
    engine.destroy(po);
    engine.frame();
}

TEST_F(Behaviours, ScreenCaptSavesAShotWhenOIsPressed) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
        ("platformer_screen_capt_test_" + std::to_string(::getpid()));  // own folder per run, as builds may test side by side
    // Clears leftovers of an earlier run that had the same process number, and does nothing if the
    // folder is missing. The folder is absent when the shot is taken, so saving has to create it.
    std::filesystem::remove_all(dir);
    rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(64, 32));
    rt::GameObject* o = engine.createObject("Capture");
    auto* c = o->addComponent<ScreenCapt>();
    c->folder = dir.string();
    EXPECT_TRUE(o->keepAcrossScenes());

    engine.runFrames(3);
    EXPECT_TRUE(c->lastFile().empty()) << "nothing without the key";
    engine.input().keyDown(rt::Key::O);
    engine.frame();
    c->OnApplicationPause(true);  // the same press, seen again: still one file
    const std::string name = std::filesystem::path(c->lastFile()).filename().string();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.rfind("ScreenShot", 0), 0u) << name;
    // The prefix has 10 characters and the extension 4, so the digits are what lies between:
    // "ScreenShot42.png" has 16 characters and yields 2 from position 10. Without digits stoi
    // throws, which also fails the test.
    const int n = std::stoi(name.substr(10, name.size() - 14));
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 999);
    EXPECT_EQ(name.substr(name.size() - 4), ".png");
    EXPECT_TRUE(std::filesystem::exists(c->lastFile()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(Behaviours, ScreenCaptWithoutDrawingSaysWhy) {
    auto* c = engine.createObject("Capture")->addComponent<ScreenCapt>();
    // No renderer is installed in this test, so there is no picture to take: the result is an
    // empty name and a log line, not a crash.
    EXPECT_EQ(c->Capture(), "");
    EXPECT_TRUE(engine.log().contains("no screenshot saved"));
}

}  // namespace

namespace {

// Returns clip names in the order they were recorded and empties the record, so each call reports
// only what was played since the one before.
std::vector<std::string> playedClips(rt::Audio& audio) {
    std::vector<std::string> out;
    for (const rt::PlayRecord& p : audio.drainPlays()) out.push_back(p.clip);
    return out;
}

TEST(AutoSetBoolAnimSound, EachWayHasItsSoundWhileThePlayerIsNearEnough) {
    rt::Engine engine{rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/player", .echoLog = false}};
    app::installLayers(engine, app::EngineSetup{});
    rt::Audio& audio = rt::Audio::of(engine);
    rt::GameObject* manager = engine.assets().loadTemplate("prefabs/SoundManager");
    // Stops the test here if the prefab did not load, since the next line dereferences the
    // pointer.
    ASSERT_NE(manager, nullptr);
    engine.instantiate(*manager);
    rt::GameObject* po = engine.createObject("Player");
    po->addComponent<Player>()->setEnabled(false);  // only its position is needed here

    auto clip = [](const std::string& name) {
        // 441 samples at 44100 a second last a hundredth of a second. The name is what the play
        // record is compared by.
        return std::make_shared<rt::AudioClip>(name, 44100, 1, std::vector<float>(441, 0.1f));
    };
    rt::GameObject* gate = engine.createObject("Gate");
    gate->transform().setPosition({6, 0, 0});
    auto* s = gate->addComponent<AutoSetBoolAnim>();
    s->delayOnStart = 0;
    s->rate = 0.5f;
    s->soundOpen = clip("open");
    s->soundClose = clip("close");
    engine.runFrames(5);
    // The result is dropped on purpose: this empties the record, so sounds from the first five
    // frames do not count below.
    playedClips(audio);

    // Flips are due every 30 frames, near frames 30, 60 and 90. Looking at frames 35, 65 and 95
    // puts exactly one flip in each window.
    engine.runFrames(30);  // closes
    EXPECT_EQ(playedClips(audio), std::vector<std::string>{"close"});
    engine.runFrames(30);  // opens
    EXPECT_EQ(playedClips(audio), std::vector<std::string>{"open"});
    po->transform().setPosition({-5, 0, 0});  // 11 away: out of hearing
    engine.runFrames(30);
    EXPECT_TRUE(playedClips(audio).empty());
    // Distance silences only the sound; the flag keeps its timer, so the gate is closed again
    // after the third flip.
    EXPECT_FALSE(s->state()) << "it still closes unheard";
    // Player::Instance is static and outlives this engine, so the player is destroyed, and a frame
    // run, while the engine still exists.
    engine.destroy(po);
    engine.frame();
}

}  // namespace
