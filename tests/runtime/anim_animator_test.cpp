// The animator at run time: transitions, time, frames, events, and how it behaves when paused,
// disabled or asked for things its controller does not have.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/anim/anim_setup.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/anim/controller_loader.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace {

// Receives clip events and notes each call with the frame it came in.
class AnimEventProbe : public rt::Component {
public:
    // Notes in the order the calls came. Tests compare the whole list, or clear it first to look
    // at a single stretch of frames.
    std::vector<std::string> calls;
    std::string tag;  // prefixes the notes, to tell two probes apart

    void Step() { note("Step"); }
    void Say(std::string s) { note("Say(" + s + ")"); }
    // std::to_string prints six decimals, so an event param of 7.5 is noted as "Num(7.500000)".
    void Num(float v) { note("Num(" + std::to_string(v) + ")"); }
    // Changes state from inside an event, while the animator is still working through the clip's
    // events. The note is written before play(), and the object must carry an Animator, since the
    // lookup result is used without a null check.
    void Switch() {
        note("Switch");
        gameObject().getComponent<rt::Animator>()->play("Other");
    }

    // The names given here are the ones clip events refer to in their "function" field; a method
    // left out of this list could not be reached by an event.
    static void describe(rt::ComponentClass<AnimEventProbe>& c) {
        c.op("Step", &AnimEventProbe::Step)
            .op("Say", &AnimEventProbe::Say)
            .op("Num", &AnimEventProbe::Num)
            .op("Switch", &AnimEventProbe::Switch);
    }

private:
    // Builds notes such as "Step@4", or "2:Step@4" with the tag "2:". The frame number is the
    // engine's running count, so it keeps rising across state changes within a test.
    void note(const std::string& what) {
        calls.push_back(tag + what + "@" + std::to_string(engine().time().frameCount()));
    }
};
RT_REGISTER_COMPONENT(AnimEventProbe);

using Calls = std::vector<std::string>;

// Gives each test its own engine with the animation system installed. A test usually parses a
// controller from JSON text, spawns an object that plays it, then steps frames and checks state,
// sprite, event notes and log.
class AnimAnimator : public ::testing::Test {
protected:
    // Frames of 1/8 s keep the times in these tests exact.
    AnimAnimator()
        : engine(rt::EngineConfig{.step = 0.125, .assetsDir = PLATFORMER_TEST_DATA "/anim", .echoLog = false}) {
        // Both calls are made before any test parses a controller, because clips refer to their
        // frames by sprite path.
        rt::registerSpriteLoader(engine);
        rt::installAnim(engine);
    }

    // Parses the text and fails the test on a null result or on any error in the log so far,
    // including one logged before this call. EXPECT is used because gtest's ASSERT macros cannot
    // return from a function that yields a value.
    std::shared_ptr<rt::AnimatorController> controller(const std::string& text) {
        std::string error;
        auto c = rt::parseAnimatorController(engine, rt::Json::parse(text), "anims/test.json", error);
        EXPECT_TRUE(c) << error;
        EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0) << logText();
        // The animator's log messages carry this path in brackets after the object name, and
        // several tests match that text exactly.
        if (c) c->setPath("anims/test.json");
        return c;
    }

    // Builds an object with renderer, probe and animator, and points obj, renderer and probe at
    // it. A second call redirects those three to the newer object, so a test that needs the
    // earlier animator must keep the returned pointer. A null controller is allowed.
    rt::Animator* spawn(std::shared_ptr<rt::AnimatorController> c, const char* name = "Hero") {
        obj = engine.createObject(name);
        renderer = obj->addComponent<rt::SpriteRenderer>();
        probe = obj->addComponent<AnimEventProbe>();
        auto* a = obj->addComponent<rt::Animator>();
        a->controller = std::move(c);
        return a;
    }

    // Needs an earlier spawn(), as renderer is null until then. The "(none)" text lets a missing
    // sprite show up as a readable mismatch.
    std::string spritePath() const { return renderer->sprite ? renderer->sprite->path() : "(none)"; }

    // Joins the pending messages, one per line, for failure output. gtest evaluates what is
    // streamed into a check only when that check fails.
    std::string logText() {
        std::string all;
        for (const auto& e : engine.log().pending()) all += e.message + "\n";
        return all;
    }

    rt::Engine engine;
    // Refer to the most recently spawned object; the fixture never deletes them.
    rt::GameObject* obj = nullptr;
    rt::SpriteRenderer* renderer = nullptr;
    AnimEventProbe* probe = nullptr;
};

// Run: a looping 1 s clip of four frames; Hurt: two frames over 0.5 s, not looping; Idle shows
// one frame; Other has no clip.
const char* kHero = R"({
  "parameters": {"speed": "float", "runRate": {"type": "float", "default": 1}, "lives": {"type": "int", "default": 3},
                 "grounded": {"type": "bool", "default": true}, "hurt": "trigger"},
  "clips": [
    {"name": "Run", "frames": ["sprites/f0.svg", "sprites/f1.svg", "sprites/f2.svg", "sprites/f3.svg"], "frameRate": 4,
     "events": [{"time": 0, "function": "Say", "param": "start"}, {"time": 0.5, "function": "Step"}]},
    {"name": "Hurt", "frames": ["sprites/f2.svg", "sprites/f3.svg"], "length": 0.5, "loop": false,
     "events": [{"time": 0.25, "function": "Step"}, {"time": 0.5, "function": "Say", "param": "end"}]},
    {"name": "Idle", "frames": ["sprites/f0.svg"], "frameRate": 4}
  ],
  "defaultState": "Run",
  "states": [{"name": "Run", "clip": "Run", "speedParameter": "runRate"}, {"name": "Hurt", "clip": "Hurt"},
             {"name": "Idle", "clip": "Idle"}, {"name": "Other"}],
  "transitions": [{"from": "Any", "to": "Hurt", "conditions": [{"param": "hurt", "mode": "If"}]}]
})";

// Each case first puts the parameters just on the wrong side of the condition, then on the right
// side, and expects the transition only after the second step.
TEST_F(AnimAnimator, ConditionsOfEachKindGateTheirTransition) {
    struct Case {
        const char* conditions;
        // Leaves the condition false; for the trigger it does nothing, since an unset trigger is
        // already false.
        std::function<void(rt::Animator&)> fail;
        std::function<void(rt::Animator&)> pass;
    };
    // The float cases use 0.5 against a threshold of 0.5, and the first int case 2 against 2, so
    // Greater and Less must be strict. The NotEqual case passes with -1, which shows that negative
    // values count as different from 0.
    const std::vector<Case> cases = {
        {R"([{"param": "f", "mode": "Greater", "threshold": 0.5}])", [](auto& a) { a.setFloat("f", 0.5f); },
         [](auto& a) { a.setFloat("f", 0.6f); }},
        {R"([{"param": "f", "mode": "Less", "threshold": 0.5}])", [](auto& a) { a.setFloat("f", 0.5f); },
         [](auto& a) { a.setFloat("f", 0.4f); }},
        {R"([{"param": "i", "mode": "Greater", "threshold": 2}])", [](auto& a) { a.setInt("i", 2); },
         [](auto& a) { a.setInt("i", 3); }},
        {R"([{"param": "i", "mode": "Equals", "threshold": 2}])", [](auto& a) { a.setInt("i", 3); },
         [](auto& a) { a.setInt("i", 2); }},
        {R"([{"param": "i", "mode": "NotEqual", "threshold": 0}])", [](auto& a) { a.setInt("i", 0); },
         [](auto& a) { a.setInt("i", -1); }},
        {R"([{"param": "b", "mode": "If"}])", [](auto& a) { a.setBool("b", false); }, [](auto& a) { a.setBool("b", true); }},
        {R"([{"param": "b", "mode": "IfNot"}])", [](auto& a) { a.setBool("b", true); },
         [](auto& a) { a.setBool("b", false); }},
        {R"([{"param": "t", "mode": "If"}])", [](auto&) {}, [](auto& a) { a.setTrigger("t"); }},
        // Every condition must hold.
        {R"([{"param": "b", "mode": "If"}, {"param": "f", "mode": "Greater", "threshold": 0}])",
         [](auto& a) { a.setBool("b", true); }, [](auto& a) { a.setFloat("f", 1); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.conditions);
        // The raw string stops right after "conditions": so the case's array can be inserted; the
        // trailing "}]}" closes the transition, the transition list and the document. Each case
        // gets a fresh controller and object, so no parameter value carries over.
        auto* a = spawn(controller(std::string(R"({
          "parameters": {"f": "float", "i": "int", "b": "bool", "t": "trigger"},
          "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Target"}],
          "transitions": [{"from": "Idle", "to": "Target", "conditions": )") + k.conditions + "}]}"));
        k.fail(*a);
        // Two frames pass without a transition, whereas after pass() a single frame has to be
        // enough.
        engine.runFrames(2);
        EXPECT_EQ(a->currentStateName(), "Idle");
        k.pass(*a);
        engine.frame();
        EXPECT_EQ(a->currentStateName(), "Target");
    }
}

// Covers the order in which transitions are tried and the rule for a target that is already
// current. The A to B transition is listed first on purpose: only the priority of "Any" can make
// Dead win.
TEST_F(AnimAnimator, AnyStateTransitionsComeFirstAndRestartOnlyWhenAllowed) {
    auto* a = spawn(controller(R"({
      "parameters": {"go": "bool", "die": "trigger", "again": "trigger"},
      "clips": [{"name": "Fall", "length": 1}],
      "defaultState": "A", "states": [{"name": "A"}, {"name": "B"}, {"name": "Dead", "clip": "Fall"}],
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"param": "go", "mode": "If"}]},
        {"from": "Any", "to": "Dead", "conditions": [{"param": "die", "mode": "If"}]},
        {"from": "Any", "to": "Dead", "conditions": [{"param": "again", "mode": "If"}], "canTransitionToSelf": true}
      ]})"));
    // With both set, A to B and Any to Dead are possible on the same frame.
    a->setBool("go", true);
    a->setTrigger("die");
    engine.frame();
    EXPECT_EQ(a->currentStateName(), "Dead");
    EXPECT_FALSE(a->getBool("die"));  // consumed by the transition
    EXPECT_TRUE(a->getBool("go"));    // bools are not
    engine.runFrames(2);
    // Three frames of 1/8 s on a 1 s clip give 0.375: the frame that enters Dead already advances
    // its time, so entering costs no frame.
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.375f);

    // The state it would go to is current and restarting is not allowed: nothing happens, and
    // the trigger waits.
    a->setTrigger("die");
    engine.frame();
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.5f);
    EXPECT_TRUE(a->getBool("die"));

    // "die" is still set here, and its transition is listed earlier. It must be passed over as not
    // allowed, without stopping the search before the "again" transition.
    a->setTrigger("again");
    engine.frame();
    EXPECT_EQ(a->currentStateName(), "Dead");
    // One frame's worth of time rather than 0.625, which shows that the state restarted from 0 and
    // then advanced in the same frame.
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.125f);
    EXPECT_FALSE(a->getBool("again"));
}

// A and B lead to each other on the same trigger, so a trigger that outlived its transition would
// show as the state flipping back and forth.
TEST_F(AnimAnimator, TriggerIsConsumedOnceAndWaitsUntilUsed) {
    auto* a = spawn(controller(R"({
      "parameters": {"t": "trigger"},
      "defaultState": "A", "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "t", "mode": "If"}]},
                      {"from": "B", "to": "A", "conditions": [{"param": "t", "mode": "If"}]}]})"));
    a->setTrigger("t");
    engine.runFrames(4);
    EXPECT_EQ(a->currentStateName(), "B");  // one trigger, one transition: not back to A

    a->setTrigger("t");
    // Resetting before any frame runs withdraws the trigger, so B never sees it.
    a->resetTrigger("t");
    engine.runFrames(2);
    EXPECT_EQ(a->currentStateName(), "B");

    // In a state where nothing uses it, a trigger stays set until a transition does.
    a->play("C");
    a->setTrigger("t");
    engine.runFrames(3);
    EXPECT_EQ(a->currentStateName(), "C");
    EXPECT_TRUE(a->getBool("t"));
    // The trigger set while in C is still waiting, and A's transition takes it on the next frame.
    a->play("A");
    engine.frame();
    EXPECT_EQ(a->currentStateName(), "B");
    EXPECT_FALSE(a->getBool("t"));
}

// An exit time is met when playback crosses it, not whenever the time lies beyond it. Transitions
// are checked before the frame's time is added, so a crossing made on one frame is acted on in the
// next.
TEST_F(AnimAnimator, ExitTimeWaitsForTheCrossingOnEveryPass) {
    auto* a = spawn(controller(R"({
      "parameters": {"ok": "bool"},
      "clips": [{"name": "Hurt", "length": 0.5, "loop": false}, {"name": "Loop", "length": 1}],
      "defaultState": "Idle",
      "states": [{"name": "Idle"}, {"name": "Hurt", "clip": "Hurt"}, {"name": "Loop", "clip": "Loop"}, {"name": "Next"}],
      "transitions": [
        {"from": "Hurt", "to": "Idle", "hasExitTime": true},
        {"from": "Loop", "to": "Next", "hasExitTime": true, "exitTime": 0.5,
         "conditions": [{"param": "ok", "mode": "If"}]}
      ]})"));
    a->play("Hurt");
    engine.runFrames(4);  // 0.5 s: the end of the clip is reached on this frame...
    EXPECT_EQ(a->currentStateName(), "Hurt");
    engine.frame();  // ...and the transition is taken on the next
    EXPECT_EQ(a->currentStateName(), "Idle");

    // The exit time passes while the condition is false; once it holds, the transition waits
    // for the next pass to reach half way.
    a->play("Loop");
    // Five frames reach 0.625. The crossing at 0.5 came on the fourth, and the fifth could have
    // left the state had "ok" been true.
    engine.runFrames(5);
    EXPECT_EQ(a->currentStateName(), "Loop");
    a->setBool("ok", true);
    // Twelve frames in total give 12 * 0.125 = 1.5. If the condition alone were enough once the
    // time was past 0.5, the state would have changed on the first of these seven.
    engine.runFrames(7);  // up to 1.5 passes
    EXPECT_EQ(a->currentStateName(), "Loop");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 1.5f);
    engine.frame();
    EXPECT_EQ(a->currentStateName(), "Next");
}

// Checks both the frame index and the sprite handed to the renderer. In Run the two share a
// number, as frame k shows fk.svg; in Hurt they differ, as index 1 shows f3.svg.
TEST_F(AnimAnimator, LoopingClipWrapsAndOneShotClipHoldsItsLastFrame) {
    auto* a = spawn(controller(kHero));
    struct Step {
        int frames;  // to run before the check
        int index;
    };
    // Times after each check: 0.125, 0.25, 0.5, 0.875, 1.0 (wrapped), 1.25.
    for (const Step& s : {Step{1, 0}, Step{1, 1}, Step{2, 2}, Step{3, 3}, Step{1, 0}, Step{2, 1}}) {
        // At 4 frames per second the index is the whole part of time * 4, wrapped at 4: 0.875 s
        // gives 3, and 1.25 s gives 5, which wraps to 1.
        engine.runFrames(s.frames);
        SCOPED_TRACE(engine.time().frameCount());
        EXPECT_EQ(a->currentFrameIndex(), s.index);
        EXPECT_EQ(spritePath(), "sprites/f" + std::to_string(s.index) + ".svg");
    }
    EXPECT_TRUE(a->currentStateInfo().loop);

    a->play("Hurt");
    // Hurt spreads two frames over 0.5 s, so each lasts 0.25 s and 0.375 s falls in the second.
    engine.runFrames(3);
    EXPECT_EQ(spritePath(), "sprites/f3.svg");
    // Ten frames since play() make 1.25 s, and 1.25 / 0.5 is the 2.5 expected below.
    engine.runFrames(7);
    rt::AnimatorStateInfo info = a->currentStateInfo();
    EXPECT_EQ(info.name, "Hurt");
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.5f);  // time goes on; the picture does not
    EXPECT_EQ(a->currentFrameIndex(), 1);
    EXPECT_EQ(spritePath(), "sprites/f3.svg");
}

// Exact lists are compared, so a missed, doubled or late event fails the test just as a wrong
// order does.
TEST_F(AnimAnimator, EventsFireOncePerCrossingIncludingLoopWraps) {
    auto* a = spawn(controller(kHero));
    // Added to the same object after the animator, so event delivery must also find components
    // that joined later.
    auto* second = obj->addComponent<AnimEventProbe>();
    second->tag = "2:";
    // Run's events: "start" at 0 (also on entering), Step at 0.5 s, on each pass.
    engine.runFrames(16);
    EXPECT_EQ(probe->calls, (Calls{"Say(start)@1", "Step@4", "Say(start)@8", "Step@12", "Say(start)@16"}));
    EXPECT_EQ(second->calls.size(), 5u);  // every component with the operation gets it

    // A one-shot clip fires its events once, the one at its very end included, then holds.
    probe->calls.clear();
    // Sixteen frames have run, so Hurt's first frame is number 17: its event at 0.25 s falls on
    // frame 18 and the one at 0.5 s on frame 20. The remaining six frames must add nothing.
    a->play("Hurt");
    engine.runFrames(10);
    EXPECT_EQ(probe->calls, (Calls{"Step@18", "Say(end)@20"}));

    // A long frame crosses several events, fired in time order.
    probe->calls.clear();
    a->play("Run");
    // One frame now goes from 0 to 1.25 s and passes the start, 0.5 s and the wrap at 1 s, which
    // fires the start event a second time.
    engine.time().setStep(1.25);
    engine.frame();
    EXPECT_EQ(probe->calls, (Calls{"Say(start)@27", "Step@27", "Say(start)@27"}));
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0) << logText();
}

// Clip Args holds one event for each way an argument can match or not; clip Cut checks an event
// that changes the state. All sit at 0.1 s, so a single 0.125 s frame crosses a clip's whole list,
// in the order written.
TEST_F(AnimAnimator, EventArgumentsFollowWhatEachOperationTakes) {
    auto* a = spawn(controller(R"({
      "clips": [
        {"name": "Args", "length": 1, "events": [
          {"time": 0.1, "function": "Step", "param": "not needed"},
          {"time": 0.1, "function": "Num", "param": 7.5},
          {"time": 0.1, "function": "Nobody"},
          {"time": 0.1, "function": "Say"}]},
        {"name": "Cut", "length": 1, "events": [
          {"time": 0.1, "function": "Switch"}, {"time": 0.1, "function": "Step"}]}
      ],
      "defaultState": "Args", "states": [{"name": "Args", "clip": "Args"}, {"name": "Cut", "clip": "Cut"}, {"name": "Other"}]})"));
    engine.frame();
    // Step takes no argument and its param is dropped. Say needs one and has none, so it is not
    // called but reported as an error.
    EXPECT_EQ(probe->calls, (Calls{"Step@1", "Num(7.500000)@1"}));
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 1) << logText();
    EXPECT_TRUE(engine.log().contains("Animator on 'Hero' (anims/test.json): event \"Say\" at 0.100000 s of clip \"Args\" "
                                      "has no \"param\", but AnimEventProbe.Say takes 1 argument(s)"))
        << logText();
    // An event no component receives is said, once.
    EXPECT_TRUE(engine.log().contains("Animator on 'Hero' (anims/test.json): event \"Nobody\" of clip \"Args\" reaches no "
                                      "component of 'Hero': none has that operation"))
        << logText();
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1) << logText();

    // An event that switches state ends the old clip's events for that frame.
    probe->calls.clear();
    a->play("Cut");
    engine.frame();
    // Step shares its time with Switch, yet is not called because the clip is no longer current by
    // then.
    EXPECT_EQ(probe->calls, (Calls{"Switch@2"}));
    EXPECT_EQ(a->currentStateName(), "Other");
}

// Summed float frame times can end up just below a boundary they should reach. The checks sit
// right before and right on each boundary, so being one frame late or early fails.
TEST_F(AnimAnimator, FrameAndEventTimesLandOnTheirFrameDespiteRounding) {
    // A frame time of 0.02 s is a hair under 0.02 as a float: five of them fall short of 0.1.
    engine.time().setStep(0.02);
    auto* a = spawn(controller(R"({
      "clips": [{"name": "Spin", "frames": ["sprites/f0.svg", "sprites/f1.svg", "sprites/f2.svg"], "frameRate": 10,
                 "events": [{"time": 0.3, "function": "Step"}]}],
      "defaultState": "Spin", "states": [{"name": "Spin", "clip": "Spin"}]})"));
    // Frame k of the clip starts at k/10 s = game frame 5k; the event sits at the clip's end.
    for (auto [frame, index] : {std::pair{4, 0}, {5, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 0}}) {
        // The table holds absolute frame numbers, so only the difference from the current count is
        // run: 4, then 1, then 4 and so on.
        engine.runFrames(frame - static_cast<int>(engine.time().frameCount()));
        EXPECT_EQ(a->currentFrameIndex(), index) << "frame " << frame;
        // Three frames at 10 per second make a 0.3 s clip. Frame 15 reaches its end, so the clip
        // wraps to index 0 and the event fires on that same frame.
        EXPECT_EQ(probe->calls, frame < 15 ? Calls{} : Calls{"Step@15"}) << "frame " << frame;
    }
}

// State changes made by play() are checked before a frame runs, as callers may read the state
// straight after the call.
TEST_F(AnimAnimator, PlaySwitchesAtOnceAndUnknownStatesWarnOnce) {
    auto* a = spawn(controller(kHero));
    engine.runFrames(2);
    a->play("Idle");
    EXPECT_EQ(a->currentStateName(), "Idle");
    // The second argument is a normalised start time: 0.5 of a 1 s clip at 4 frames per second is
    // index 2.
    a->play("Run", 0.5f);
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.5f);
    EXPECT_EQ(a->currentFrameIndex(), 2);
    engine.frame();
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.625f);
    // 0.625 s is still within the third frame, which lasts from 0.5 to 0.75 s.
    EXPECT_EQ(spritePath(), "sprites/f2.svg");
    // Entering at 0.5 s fires the event sitting there.
    EXPECT_EQ(probe->calls.back(), "Step@3");

    // Empties the log so the warning count below covers just the two failed calls.
    engine.log().drain();
    a->play("Nope");
    a->play("Nope");
    // A failed play() leaves the current state as it was.
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1) << logText();
    EXPECT_TRUE(engine.log().contains("Animator on 'Hero' (anims/test.json): no state \"Nope\" to play")) << logText();
}

// Game code may misuse a parameter on every frame, so the test counts warnings as well as checking
// that values stay put.
TEST_F(AnimAnimator, UnknownOrMistypedParametersWarnOncePerNameAndChangeNothing) {
    auto c = controller(kHero);
    auto* a = spawn(c);
    // Covers the setters, resetTrigger and the getters with one unknown name; the getters must
    // give 0 or false.
    const std::vector<std::function<void()>> misuses = {
        [&] { a->setFloat("nope", 1); },      [&] { a->setInt("nope", 1); },
        [&] { a->setBool("nope", true); },    [&] { a->setTrigger("nope"); },
        [&] { a->resetTrigger("nope"); },     [&] { EXPECT_EQ(a->getFloat("nope"), 0.0f); },
        [&] { EXPECT_EQ(a->getInt("nope"), 0); }, [&] { EXPECT_FALSE(a->getBool("nope")); },
    };
    // Two rounds of eight calls give one warning in total, so the limit is per name, not per
    // method.
    for (const auto& m : misuses) m();
    for (const auto& m : misuses) m();
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1) << logText();
    EXPECT_TRUE(engine.log().contains("Animator on 'Hero' (anims/test.json): parameter \"nope\" does not exist")) << logText();

    // A parameter used as another type is left alone; a trigger can be read as a bool.
    a->setFloat("grounded", 0);
    // The repeat adds no warning. With "nope" and "lives" the total comes to three.
    a->setFloat("grounded", 0);
    a->setTrigger("lives");
    // Both parameters still hold the defaults from the controller's JSON, true and 3.
    EXPECT_TRUE(a->getBool("grounded"));
    EXPECT_EQ(a->getInt("lives"), 3);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 3) << logText();
    EXPECT_TRUE(engine.log().contains("parameter \"grounded\" is a bool, not a float")) << logText();
    a->setTrigger("hurt");
    EXPECT_TRUE(a->getBool("hurt"));

    // Animators sharing the controller share the warnings.
    rt::Animator* other = spawn(c, "Twin");
    other->setBool("nope", true);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 3) << logText();
}

// Clip data and initialisation are separate questions: an animator without a playable state can
// still answer for its clips.
TEST_F(AnimAnimator, ClipLengthsAndInitialisation) {
    auto* a = spawn(controller(kHero));
    // Already true before any frame has run.
    EXPECT_TRUE(a->isInitialized());
    EXPECT_FLOAT_EQ(a->clipLength("Run"), 1.0f);
    EXPECT_FLOAT_EQ(a->clipLength("Hurt"), 0.5f);
    // An unknown clip name gives 0 rather than a failure.
    EXPECT_EQ(a->clipLength("Missing"), 0.0f);
    std::vector<std::string> names;
    for (const auto& clip : a->clips()) names.push_back(clip.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Run", "Hurt", "Idle"}));

    // With no controller at all, the queries must return empty or zero results.
    auto* bare = spawn(nullptr, "Bare");
    EXPECT_FALSE(bare->isInitialized());
    EXPECT_EQ(bare->clipLength("Run"), 0.0f);
    EXPECT_TRUE(bare->clips().empty());

    std::string error;
    // A controller without states still parses to a usable object, and the problem is only logged.
    auto stateless = rt::parseAnimatorController(
        engine, rt::Json::parse(R"({"clips": [{"name": "Run", "length": 2}]})"), "anims/stateless.json", error);
    ASSERT_TRUE(stateless);
    EXPECT_TRUE(engine.log().contains("anims/stateless.json: states: no states")) << logText();
    // The controller is swapped on a live animator, and the next calls already answer from the new
    // one.
    bare->controller = stateless;
    EXPECT_FALSE(bare->isInitialized());
    EXPECT_FLOAT_EQ(bare->clipLength("Run"), 2.0f);
    engine.runFrames(2);  // plays nothing, harms nothing
    EXPECT_EQ(bare->currentStateName(), "");
}

// Playback rate is the animator's own speed times the parameter the state names in
// "speedParameter".
TEST_F(AnimAnimator, SpeedsMultiply) {
    struct Case {
        float animatorSpeed;
        float runRate;
        float expected;  // normalised time after one 1/8 s frame of Run (1 s long)
    };
    // For 2 and 0.5 the frame advances 0.125 * 2 * 0.5 = 0.125, the same as at normal speed; a
    // speed of 0 stands still.
    for (const Case& k : {Case{1, 1, 0.125f}, Case{2, 1, 0.25f}, Case{2, 0.5f, 0.125f}, Case{0, 1, 0}}) {
        // Packs both inputs into one number for the failure message: 2 and 0.5 show as 20.5.
        SCOPED_TRACE(k.animatorSpeed * 10 + k.runRate);
        auto* a = spawn(controller(kHero));
        a->speed = k.animatorSpeed;
        a->setFloat("runRate", k.runRate);
        engine.frame();
        EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, k.expected);
    }
}

// At time scale 0, transitions stop along with time and events, so even a trigger that is ready
// has to wait.
TEST_F(AnimAnimator, TimeScaleZeroFreezesEverything) {
    auto* a = spawn(controller(kHero));
    engine.runFrames(2);
    const std::string sprite = spritePath();
    engine.time().setTimeScale(0);
    a->setTrigger("hurt");
    // Twenty frames would normally be 2.5 s, enough for several more events and for the move to
    // Hurt.
    engine.runFrames(20);
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.25f);
    EXPECT_EQ(spritePath(), sprite);
    EXPECT_EQ(probe->calls, (Calls{"Say(start)@1"}));

    engine.time().setTimeScale(1);
    // The trigger set during the freeze was kept, and the first frame with time moving takes it.
    engine.frame();
    EXPECT_EQ(a->currentStateName(), "Hurt");
}

// Disabling only pauses the animator, while deactivating its object resets it; the two are checked
// one after the other on the same animator.
TEST_F(AnimAnimator, DisabledKeepsItsFrameAndDeactivationStartsOver) {
    auto* a = spawn(controller(kHero));
    engine.runFrames(2);
    ASSERT_EQ(spritePath(), "sprites/f1.svg");
    a->setEnabled(false);
    // Six frames would have carried Run from 0.25 s to 1 s, past the event at 0.5 s. The single
    // note is the start event from frame 1.
    engine.runFrames(6);
    EXPECT_EQ(spritePath(), "sprites/f1.svg");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.25f);
    EXPECT_EQ(probe->calls.size(), 1u);

    a->setEnabled(true);  // goes on where it was
    engine.runFrames(2);
    // 0.25 plus two frames: the time spent disabled is not made up for.
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.5f);
    EXPECT_EQ(spritePath(), "sprites/f2.svg");

    // Deactivating the object and activating it again: a fresh start, parameters included.
    a->setInt("lives", 1);
    a->play("Idle");
    // State, time and parameters are back at their defaults as soon as the object is active again,
    // before a frame runs.
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.0f);
    EXPECT_EQ(a->getInt("lives"), 3);
    probe->calls.clear();
    engine.frame();
    EXPECT_EQ(spritePath(), "sprites/f0.svg");
    // Entering Run afresh fires its start event again. The number is 11 because the frames run
    // while the animator was disabled count too: 2 + 6 + 2, then this one.
    EXPECT_EQ(probe->calls, (Calls{"Say(start)@11"}));
}

}  // namespace
