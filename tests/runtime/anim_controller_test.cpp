// Animator controller files: what a good file gives, and how bad ones are reported.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/anim_setup.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/anim/animator_controller.hpp"
#include "runtime/anim/controller_loader.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/render_components.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace {

// Loads controller JSON files from the test data folder through a real engine and checks the three
// places where their content shows: the controller asset, the log, and an Animator driven frame by
// frame. The fixture is built anew for each test, so log and loaded assets never carry over from
// one test to the next. A typical test loads a file, compares names, indices and times, then gives
// the controller to an Animator and runs frames. Where warnings are counted or cases follow one
// another, the log is drained first, so that only the messages of the step under test remain.
class AnimControllerFile : public ::testing::Test {
protected:
    // Paths in the tests are relative to this folder. The sprite loader is registered as well
    // because clips refer to their frames by sprite path, and the tests compare the loaded
    // sprites.
    AnimControllerFile() : engine(rt::EngineConfig{.assetsDir = PLATFORMER_TEST_DATA "/anim", .echoLog = false}) {
        rt::registerSpriteLoader(engine);
        rt::installAnim(engine);
    }

    std::shared_ptr<rt::AnimatorController> load(const std::string& path) {
        return engine.assets().load<rt::AnimatorController>(path);
    }

    // Joins the pending messages, one per line, for the output of a failed check. It only reads
    // them, so calling it does not change what a later count or contains sees.
    std::string logText() {
        std::string all;
        for (const auto& e : engine.log().pending()) all += e.message + "\n";
        return all;
    }

    rt::Engine engine;
};

TEST_F(AnimControllerFile, GoodFileGivesParametersClipsStatesAndTransitions) {
    auto c = load("anims/hero.json");
    ASSERT_TRUE(c);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0) << logText();
    // The same asset with or without the extension.
    EXPECT_EQ(load("anims/hero"), c);

    ASSERT_EQ(c->parameters.size(), 5u);
    // Lookups by name return an index, and -1 for an unknown name. The cast would turn -1 into a
    // huge subscript, so a parameter looked up this way has to exist in hero.json.
    const auto& runRate = c->parameters[static_cast<std::size_t>(c->parameterIndex("runRate"))];
    EXPECT_EQ(runRate.type, rt::AnimatorParameterType::Float);
    EXPECT_FLOAT_EQ(runRate.defaultFloat, 1.5f);
    EXPECT_EQ(c->parameters[static_cast<std::size_t>(c->parameterIndex("lives"))].defaultInt, 3);
    EXPECT_TRUE(c->parameters[static_cast<std::size_t>(c->parameterIndex("isGrounded"))].defaultBool);
    EXPECT_EQ(c->parameters[static_cast<std::size_t>(c->parameterIndex("hurt"))].type, rt::AnimatorParameterType::Trigger);

    // Length from the frame rate, from "length" alone (frames share it), and from both (the
    // last frame holds).
    struct ClipCase {
        const char* name;
        double length;
        double frameDuration;
        bool loop;
    };
    // Run has four frames of 0.25 s, which make 1.0 s. Hold is the case where the length of 2.0 s
    // is more than its frames fill.
    for (const ClipCase& k : {ClipCase{"Run", 1.0, 0.25, true}, ClipCase{"Hurt", 0.5, 0.25, false},
                              ClipCase{"Hold", 2.0, 0.25, true}}) {
        SCOPED_TRACE(k.name);
        const rt::AnimationClip* clip = c->clip(k.name);
        // The lines below dereference the clip, so a missing one has to end the test here.
        ASSERT_TRUE(clip);
        EXPECT_DOUBLE_EQ(clip->length, k.length);
        EXPECT_DOUBLE_EQ(clip->frameDuration, k.frameDuration);
        EXPECT_EQ(clip->loop, k.loop);
    }
    // At 0.25 s a frame, 1.9 s would fall in slot 7 (1.9 / 0.25 = 7.6). The last frame holds
    // instead, and index 0 is the last one here.
    EXPECT_EQ(c->clip("Hold")->frameAt(1.9), 0);

    const rt::AnimationClip& run = *c->clip("Run");
    ASSERT_EQ(run.frames.size(), 4u);
    // frames and framePaths run in parallel: the sprite at an index was loaded from the path at
    // the same index.
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        ASSERT_TRUE(run.frames[i]) << i;
        EXPECT_EQ(run.frames[i]->path(), run.framePaths[i]);
    }
    // Events come sorted by time, file order kept among equal times; a number param as text.
    ASSERT_EQ(run.events.size(), 3u);
    EXPECT_EQ(run.events[0].function, "Say");
    EXPECT_EQ(run.events[1].function, "Step");
    EXPECT_FALSE(run.events[1].hasParam);
    EXPECT_EQ(run.events[2].param, "7");

    EXPECT_EQ(c->states[static_cast<std::size_t>(c->defaultState)].name, "Idle");
    // A state may have no clip. It then still counts as one second long rather than zero.
    EXPECT_EQ(c->stateClip(c->stateIndex("Empty")), nullptr);
    EXPECT_DOUBLE_EQ(c->stateLength(c->stateIndex("Empty")), 1.0);
    ASSERT_EQ(c->anyStateTransitions.size(), 1u);
    // The transitions live in one list on the controller. The any-state list and the lists of the
    // states hold indices into it, hence the double lookup here and for Hurt below.
    EXPECT_EQ(c->transitions[static_cast<std::size_t>(c->anyStateTransitions[0])].to, c->stateIndex("Hurt"));
    const auto& fromHurt = c->states[static_cast<std::size_t>(c->stateIndex("Hurt"))].transitions;
    ASSERT_EQ(fromHurt.size(), 1u);
    EXPECT_TRUE(c->transitions[static_cast<std::size_t>(fromHurt[0])].hasExitTime);
    EXPECT_FLOAT_EQ(c->transitions[static_cast<std::size_t>(fromHurt[0])].exitTime, 1.0f);
}

TEST_F(AnimControllerFile, UnreadableFilesNameTheFileAndGiveNoController) {
    struct Case {
        const char* path;
        const char* message;
    };
    // Only the malformed file gets a line number, the place where parsing stopped. The other two
    // messages concern the file as a whole.
    for (const Case& k : {Case{"anims/broken.json", "anims/broken.json:4: malformed JSON"},
                          Case{"anims/not_record.json", "anims/not_record.json: expected a record"},
                          Case{"anims/absent.json", "anims/absent.json: cannot be read"}}) {
        SCOPED_TRACE(k.path);
        engine.log().drain();
        EXPECT_FALSE(load(k.path));
        EXPECT_TRUE(engine.log().contains(k.message)) << logText();
    }

    // An animator left without its controller keeps running and says so once.
    rt::registerAnimComponents();
    rt::GameObject* obj = engine.createObject("Hero");
    auto* a = obj->addComponent<rt::Animator>();
    // The load fails as in the loop above, so the animator gets a null controller.
    a->controller = load("anims/broken.json");
    // Removes the load error, so that the counts below see only what the animator itself reports.
    engine.log().drain();
    a->setBool("isGrounded", true);
    a->setTrigger("hurt");
    a->play("Run");
    // Three setter and play calls and three frames have gone by, yet one warning is expected: it
    // comes once per animator, not once per call or frame.
    engine.runFrames(3);
    EXPECT_FALSE(a->isInitialized());
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1) << logText();
    EXPECT_TRUE(engine.log().contains("Animator on 'Hero' has no controller")) << logText();
}

TEST_F(AnimControllerFile, BadPiecesAreReportedWithFileAndFieldAndTheRestWorks) {
    auto c = load("anims/bad_pieces.json");
    ASSERT_TRUE(c);
    const std::string f = "anims/bad_pieces.json: ";
    // Indices in the messages are positions in the file, with dropped entries counted. That is why
    // clips[3] can be named although only two clips survive.
    for (const std::string& expected : {
             f + "layers: unknown field",
             f + "parameters.mood: unknown type \"colour\"",
             f + "parameters.count.default: expected a whole number",
             f + "clips[0].frames[1]: missing sprite \"sprites/nothere.svg\"",
             f + "clips[0].events[0].time: 9.000000 s is outside the clip (0..0.750000 s); moved to 0.750000 s",
             f + "clips[0].events[1].time: missing",
             f + "clips[1].name: a clip named \"Walk\" already exists",
             f + "clips[2].name: missing",
             f + "clips[3].fps: unknown field",
             f + "clips[3]: needs \"frameRate\" or \"length\" (12 frames a second used)",
             f + "defaultState: unknown state \"Sleep\" (the first state, \"Idle\", used)",
             f + "states[1].clip: unknown clip \"Leap\"",
             f + "states[2].name: a state named \"Idle\" already exists",
             f + "states[3].name: \"Any\" is reserved",
             f + "transitions[0].conditions[0].param: unknown parameter \"speeed\"",
             f + "transitions[1].to: unknown state \"Fly\"",
             f + "transitions[2].conditions[0].mode: unknown mode \"Bigger\"",
             f + "transitions[3].conditions[0].mode: If does not apply to \"speed\", a float parameter",
             f + "transitions[4].conditions[0].threshold: missing",
             f + "transitions[5]: has neither conditions nor an exit time",
         }) {
        EXPECT_TRUE(engine.log().contains(expected)) << "missing: " << expected << "\nlog:\n" << logText();
    }

    // What survived: the good parameters, clips, states and the one sound transition.
    EXPECT_EQ(c->parameters.size(), 3u);
    // A parameter of unknown type is dropped, so its name is no longer found.
    EXPECT_EQ(c->parameterIndex("mood"), -1);
    ASSERT_EQ(c->clips.size(), 2u);
    // Blink is the clip with neither a frame rate nor a length, so it runs at the fallback of 12
    // frames a second.
    EXPECT_DOUBLE_EQ(c->clip("Blink")->frameDuration, 1.0 / 12);
    const rt::AnimationClip& walk = *c->clip("Walk");
    ASSERT_EQ(walk.frames.size(), 3u);
    // A missing sprite leaves a null in its place instead of shortening the list, so the later
    // frames keep their times: 3 frames of 0.25 s are still 0.75 s.
    EXPECT_TRUE(walk.frames[0] && !walk.frames[1] && walk.frames[2]);
    ASSERT_EQ(walk.events.size(), 1u);
    // The event at 9 s was moved to the end of the clip. The one without a time was dropped, which
    // is why a single event is left.
    EXPECT_DOUBLE_EQ(walk.events[0].time, 0.75);
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->defaultState, 0);
    ASSERT_EQ(c->transitions.size(), 1u);
    EXPECT_TRUE(c->anyStateTransitions.empty());

    // An animator on it plays; the frame whose sprite is missing keeps the one before.
    rt::registerAnimComponents();
    rt::GameObject* obj = engine.createObject("Walker");
    auto* sr = obj->addComponent<rt::SpriteRenderer>();
    auto* a = obj->addComponent<rt::Animator>();
    a->controller = c;
    // Half of Walk's frame duration, so two engine frames advance the clip by exactly one sprite.
    engine.time().setStep(0.125);
    engine.runFrames(2);  // 0.25 s: frame 1, whose sprite is missing
    EXPECT_EQ(a->currentFrameIndex(), 1);
    EXPECT_EQ(sr->sprite, walk.frames[0]);
    engine.runFrames(2);  // 0.5 s: frame 2
    EXPECT_EQ(sr->sprite, walk.frames[2]);
    a->setFloat("speed", 5);  // the dropped transitions on "speed" must not fire
    engine.frame();
    EXPECT_EQ(a->currentStateName(), "Idle");
    // The trigger feeds the one transition that survived, which shows that dropping its faulty
    // neighbours did not damage it.
    a->setTrigger("hit");
    engine.frame();
    EXPECT_EQ(a->currentStateName(), "Jump");
    engine.frame();  // a state whose clip is unknown plays nothing and leaves the sprite
    EXPECT_EQ(sr->sprite, walk.frames[2]);
}

TEST_F(AnimControllerFile, ObjectDataLoadsTheControllerField) {
    rt::registerAnimComponents();
    rt::registerRenderComponents();
    rt::GameObject* tmpl = engine.assets().loadTemplate("prefabs/hero");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0) << logText();
    rt::GameObject* hero = engine.instantiate(*tmpl);
    auto* a = hero->getComponent<rt::Animator>();
    ASSERT_TRUE(a);
    // Comparing pointers shows that the field was resolved through the asset cache: the prefab and
    // a direct load share one controller.
    EXPECT_EQ(a->controller, load("anims/hero.json"));
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    // The length is that of the clip itself. It stays 1.0 s although the animator's speed is 0.5.
    EXPECT_FLOAT_EQ(a->clipLength("Run"), 1.0f);
    // The animator writes to the renderer while frames run, so one has to pass before the sprite
    // can be checked.
    engine.frame();
    ASSERT_TRUE(hero->getComponent<rt::SpriteRenderer>()->sprite);
    EXPECT_EQ(hero->getComponent<rt::SpriteRenderer>()->sprite->path(), "sprites/f0.svg");
}

}  // namespace
