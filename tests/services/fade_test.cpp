// The timed fades: every kind eases its alpha the same way and ends on the requested one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/render_components.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/tiles/tile_map.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/ui_system.hpp"
#include "services/mm_fade.hpp"

namespace {

// Puts four MMFade routines through the same alpha checks by way of a table: each FadeKind entry
// knows how to add its component, start the fade and read the result. For each entry the tests
// build a FadeRun, which makes an engine with a target and a separate owner, runs one frame and
// starts the entry's routine on the owner. From there they step whole frames and read the alpha
// back through the same entry. FadeOwner adds nothing of its own; it is the component whose
// running routines are counted. Two further tests call MMFade directly, for a colour that must
// stay as it is and for null targets.
class FadeOwner : public rt::Component {
public:
    static void describe(rt::ComponentClass<FadeOwner>&) {}
};
RT_REGISTER_COMPONENT(FadeOwner);

// One kind of fade: makes its target on an object, starts a fade to alpha `to` of a colour
// whose red, green and blue are (0.2, 0.4, 0.6), and reads the alpha and colour back.
struct FadeKind {
    std::string name;
    // Adds the component it fades, so it has to run before alpha or color, which use the result of
    // getComponent without a check.
    std::function<rt::Routine(rt::GameObject&, float duration, float to)> begin;
    std::function<float(rt::GameObject&)> alpha;
    std::function<rt::Color(rt::GameObject&)> color;  // none: the kind has only an alpha
};

// The three channels differ from one another and from 1, so a swapped or untouched channel shows
// up. The alpha here is not used; the entries pass `to` in its place.
const rt::Color kTint{0.2f, 0.4f, 0.6f, 1};

std::vector<FadeKind> kinds() {
    return {
        {"FadeSpriteRenderer",
         [](rt::GameObject& o, float d, float to) {
             auto* s = o.addComponent<rt::SpriteRenderer>();
             return MMFade::FadeSpriteRenderer(s, d, rt::Color{kTint.r, kTint.g, kTint.b, to});
         },
         [](rt::GameObject& o) { return o.getComponent<rt::SpriteRenderer>()->color.a; },
         [](rt::GameObject& o) { return o.getComponent<rt::SpriteRenderer>()->color; }},
        {"FadeSprite",
         [](rt::GameObject& o, float d, float to) {
             // The same component as in the entry above, but the fade is read back from
             // materialColor(), because FadeSprite works on the material's colour and not on the
             // renderer's.
             auto* s = o.addComponent<rt::SpriteRenderer>();
             return MMFade::FadeSprite(s, d, rt::Color{kTint.r, kTint.g, kTint.b, to});
         },
         [](rt::GameObject& o) { return o.getComponent<rt::SpriteRenderer>()->materialColor().a; },
         [](rt::GameObject& o) { return o.getComponent<rt::SpriteRenderer>()->materialColor(); }},
        {"FadeTileMapRenderer",
         [](rt::GameObject& o, float d, float to) {
             auto* m = o.addComponent<rt::TileMap>();
             return MMFade::FadeTileMapRenderer(m, d, rt::Color{kTint.r, kTint.g, kTint.b, to});
         },
         [](rt::GameObject& o) { return o.getComponent<rt::TileMap>()->color.a; },
         [](rt::GameObject& o) { return o.getComponent<rt::TileMap>()->color; }},
        {"FadeCanvasGroup",
         [](rt::GameObject& o, float d, float to) {
             auto* g = o.addComponent<rt::CanvasGroup>();
             return MMFade::FadeCanvasGroup(g, d, to);
         },
         [](rt::GameObject& o) { return o.getComponent<rt::CanvasGroup>()->alpha; },
         nullptr},
    };
}

struct FadeRun {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::GameObject* target = nullptr;
    FadeOwner* owner = nullptr;

    FadeRun(const FadeKind& kind, float duration, float to) {
        rt::registerUiComponents();
        rt::registerRenderComponents();
        rt::registerTileComponents();
        target = engine.createObject("Target");
        owner = engine.createObject("Owner")->addComponent<FadeOwner>();
        // Started from within a run, as game code does: before the first frame there is no
        // frame time yet.
        engine.frame();
        // The routine belongs to another object than the target, so a test can destroy the target
        // and still read the owner's routineCount.
        owner->startRoutine(kind.begin(*target, duration, to), "fade");
    }
};

TEST(MMFade, EasesFromTheCurrentAlphaAndEndsOnTheRequestedOne) {
    for (const FadeKind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        FadeRun run(kind, 0.5f, 0);
        EXPECT_FLOAT_EQ(kind.alpha(*run.target), 1.0f) << "starts where the target is";
        if (kind.color) {
            // Red, green and blue are already the requested ones right after the start, before
            // another frame has run; the alpha alone is eased.
            const rt::Color c = kind.color(*run.target);
            EXPECT_FLOAT_EQ(c.r, kTint.r);
            EXPECT_FLOAT_EQ(c.g, kTint.g);
            EXPECT_FLOAT_EQ(c.b, kTint.b);
        }
        run.engine.runFrames(5);  // t = 1/6: eased, so less than a sixth of the way
        const float early = kind.alpha(*run.target);
        EXPECT_GT(early, 1.0f - 1.0f / 6);
        EXPECT_LT(early, 1.0f);
        // Fifteen frames of 1/60 s are half the duration. An easing that is symmetric about its
        // middle passes exactly halfway there, so 0.5 holds although the quarters are not linear.
        run.engine.runFrames(10);  // 0.25 s of 0.5 s
        EXPECT_NEAR(kind.alpha(*run.target), 0.5f, 1e-4f);
        // Now 29 of the 30 frames that make up 0.5 s. The two after that go one past the end, so
        // rounding in the summed frame times cannot leave the fade short.
        run.engine.runFrames(14);
        EXPECT_GT(kind.alpha(*run.target), 0.0f) << "not there before the time is up";
        run.engine.runFrames(2);
        EXPECT_FLOAT_EQ(kind.alpha(*run.target), 0.0f);
    }
}

TEST(MMFade, WithoutADurationTheNextFrameShowsTheEnd) {
    for (const FadeKind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // An end of 0.2 instead of 0 tells the requested alpha from a target that was merely
        // cleared.
        FadeRun run(kind, 0.0f, 0.2f);
        EXPECT_FLOAT_EQ(kind.alpha(*run.target), 1.0f);
        run.engine.frame();
        EXPECT_FLOAT_EQ(kind.alpha(*run.target), 0.2f);
        EXPECT_EQ(run.owner->routineCount, 0);
    }
}

TEST(MMFade, EndsQuietlyWhenTheTargetGoes) {
    for (const FadeKind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        FadeRun run(kind, 0.5f, 0);
        run.engine.runFrames(10);
        // Ten of 30 frames are over, so the fade is still running; the later count of 0 is
        // therefore due to the lost target and not to a fade that had finished.
        EXPECT_EQ(run.owner->routineCount, 1);
        run.engine.destroy(run.target);
        run.engine.runFrames(2);
        EXPECT_EQ(run.owner->routineCount, 0);
        EXPECT_EQ(run.engine.log().count(rt::LogLevel::Error), 0);
    }
}

TEST(MMFade, FadeSpriteLeavesTheRenderersOwnColourToTheAnimations) {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::registerRenderComponents();
    auto* s = engine.createObject("Sign")->addComponent<rt::SpriteRenderer>();
    s->color = rt::Color{1, 0, 0, 0.8f};
    auto* owner = engine.createObject("Owner")->addComponent<FadeOwner>();
    engine.frame();
    // A fade of 0.1 s takes six frames, so ten are enough to bring the material's alpha to 0 while
    // the renderer's own red and 0.8 stay.
    owner->startRoutine(MMFade::FadeSprite(s, 0.1f, rt::Color::clear()), "fade");
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(s->materialColor().a, 0.0f);
    EXPECT_FLOAT_EQ(s->color.a, 0.8f);
    EXPECT_FLOAT_EQ(s->color.r, 1.0f);
}

TEST(MMFade, NothingToFadeEndsAtOnce) {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    auto* owner = engine.createObject("Owner")->addComponent<FadeOwner>();
    // Both ask for a whole second, or 60 frames. A count of 0 after a single frame shows that a
    // null target ends the routine without waiting out its duration.
    owner->startRoutine(MMFade::FadeSpriteRenderer(nullptr, 1, rt::Color::clear()), "fade");
    owner->startRoutine(MMFade::FadeCanvasGroup(nullptr, 1, 0), "fade");
    engine.frame();  // finished routines are dropped in the next pass
    EXPECT_EQ(owner->routineCount, 0);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
}

}  // namespace
