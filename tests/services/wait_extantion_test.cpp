/*
 * Exercises WaitExtantion::Wait, which runs an action once after a delay in real time, as a
 * routine of an owning component. The engine is stepped by hand, so a delay becomes a number of
 * frames. The handle that Wait returns tells whether the wait started and can stop that wait
 * alone, while deactivating or destroying the owner ends its waits. Captured shared pointers and
 * the engine's log show what became of actions that were stopped, refused or failed.
 */
#include "services/wait_extantion.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "runtime/core/engine.hpp"
#include "runtime/reflect/component_class.hpp"

namespace {

// Has no behaviour of its own; Wait just needs a component to run its routine on.
class WaitOwner : public rt::Component {
public:
    static void describe(rt::ComponentClass<WaitOwner>&) {}
};
RT_REGISTER_COMPONENT(WaitOwner);

// 60 frames of 1/60 s make one second of real time.
constexpr int kFramesPerSecond = 60;

TEST(WaitExtantion, RunsAfterOneSecondOfRealTimeWhateverTheTimeScale) {
    // Measured in scaled time, the wait would never end at 0 and would be over after 30 frames at
    // 2.
    for (float scale : {0.0f, 0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        rt::Engine engine(rt::EngineConfig{.echoLog = false});
        engine.time().setTimeScale(scale);
        auto* owner = engine.createObject("Owner")->addComponent<WaitOwner>();
        int runs = 0;
        EXPECT_TRUE(WaitExtantion::Wait(owner, 1.0f, [&] { ++runs; }));
        // 59 frames make 59/60 s, just short of the delay; the single frame after the check
        // completes it.
        engine.runFrames(kFramesPerSecond - 1);
        EXPECT_EQ(runs, 0) << "ran before the second was over";
        engine.frame();
        EXPECT_EQ(runs, 1);
        engine.runFrames(kFramesPerSecond * 2);
        EXPECT_EQ(runs, 1) << "ran more than once";
    }
}

TEST(WaitExtantion, ANewWaitCountsFromTheFrameItIsMadeIn) {
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    engine.time().setTimeScale(0);
    auto* owner = engine.createObject("Owner")->addComponent<WaitOwner>();
    // Lets 0.5 s pass first. A wait counted from the engine's start would already be due when it
    // is made, instead of 30 frames later.
    engine.runFrames(30);
    int runs = 0;
    WaitExtantion::Wait(owner, 0.5f, [&] { ++runs; });
    engine.runFrames(kFramesPerSecond / 2 - 1);
    EXPECT_EQ(runs, 0);
    engine.frame();
    EXPECT_EQ(runs, 1);

    // A zero delay still waits for the next frame rather than running inside the caller.
    WaitExtantion::Wait(owner, 0.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    engine.frame();
    EXPECT_EQ(runs, 2);
}

// Every way the owner can end its routines before the second is over: the action must never
// run, and whatever it captured must be released (the wait does not linger).
TEST(WaitExtantion, NeverRunsWhenItsOwnerStopsBeforeTheDelayIsOver) {
    struct Case {
        const char* name;
        std::function<void(rt::Engine&, rt::GameObject& parent, WaitOwner& owner)> end;
    };
    const Case cases[] = {
        {"owner's object deactivated", [](rt::Engine&, rt::GameObject&, WaitOwner& o) { o.gameObject().setActive(false); }},
        {"deactivated and at once reactivated",
         [](rt::Engine&, rt::GameObject&, WaitOwner& o) {
             // The owner is active again before the next frame, so a wait that only looked at the
             // active state once per frame would miss the interruption.
             o.gameObject().setActive(false);
             o.gameObject().setActive(true);
         }},
        {"parent deactivated", [](rt::Engine&, rt::GameObject& p, WaitOwner&) { p.setActive(false); }},
        {"owner's object destroyed", [](rt::Engine& e, rt::GameObject&, WaitOwner& o) { e.destroy(&o.gameObject()); }},
        {"parent destroyed", [](rt::Engine& e, rt::GameObject& p, WaitOwner&) { e.destroy(&p); }},
        {"owner component destroyed", [](rt::Engine& e, rt::GameObject&, WaitOwner& o) { e.destroy(&o); }},
        {"owner stops all its routines", [](rt::Engine&, rt::GameObject&, WaitOwner& o) { o.stopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Engine engine(rt::EngineConfig{.echoLog = false});
        engine.time().setTimeScale(0);
        rt::GameObject* parent = engine.createObject("Parent");
        auto* owner = engine.createObject("Owner", &parent->transform())->addComponent<WaitOwner>();
        // The action's capture shares ownership of this counter, so watch expires only when the
        // action itself has been destroyed, not merely skipped.
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> watch = token;
        ASSERT_TRUE(WaitExtantion::Wait(owner, 1.0f, [token] { ++*token; }));
        std::shared_ptr<int> seen = token;  // observe runs without keeping the capture alive below
        token.reset();

        engine.runFrames(kFramesPerSecond / 2);
        c.end(engine, *parent, *owner);
        // No frame has run since the owner was stopped, so even a destroyed parent can still be
        // asked whether it is alive. This branch is for the case that deactivates the parent.
        if (parent->isAlive() && !parent->activeSelf()) {
            engine.frame();
            parent->setActive(true);  // coming back does not bring the wait back
        }
        // Two more seconds, well past the half second that was left.
        engine.runFrames(kFramesPerSecond * 2);
        EXPECT_EQ(*seen, 0);
        // Released before the check, because seen would otherwise keep the counter alive itself.
        seen.reset();
        EXPECT_TRUE(watch.expired()) << "the stopped wait still holds its action";
    }
}

TEST(WaitExtantion, AWaitPendingWhenTheGameEndsNeverRunsAndIsReleased) {
    int runs = 0;
    std::weak_ptr<int> watch;
    {
        rt::Engine engine(rt::EngineConfig{.echoLog = false});
        auto* owner = engine.createObject("Owner")->addComponent<WaitOwner>();
        auto token = std::make_shared<int>(0);
        watch = token;
        // Five seconds need 300 frames and only 3 are run, so the wait is still pending when the
        // engine is destroyed.
        WaitExtantion::Wait(owner, 5.0f, [token, &runs] { ++runs; });
        engine.runFrames(3);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(watch.expired());
}

TEST(WaitExtantion, StoppingOneWaitLeavesTheOwnersOthers) {
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    auto* owner = engine.createObject("Owner")->addComponent<WaitOwner>();
    int a = 0, b = 0;
    rt::RoutineHandle ha = WaitExtantion::Wait(owner, 1.0f, [&] { ++a; });
    rt::RoutineHandle hb = WaitExtantion::Wait(owner, 1.0f, [&] { ++b; });
    ASSERT_TRUE(ha);
    ASSERT_TRUE(hb);
    EXPECT_NE(ha, hb);
    engine.runFrames(10);
    owner->stopRoutine(ha);
    // With these 60 frames b has had 70 in all and is past its second, while a was stopped after
    // 10.
    engine.runFrames(kFramesPerSecond);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(WaitExtantion, AWaitThatCannotStartSaysSoAndNeverRuns) {
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    auto* owner = engine.createObject("Owner", nullptr, false)->addComponent<WaitOwner>();
    int runs = 0;
    EXPECT_FALSE(WaitExtantion::Wait(owner, 0.1f, [&] { ++runs; }));
    EXPECT_TRUE(engine.log().contains("inactive"));

    // Without an owner there is no engine at hand: the running one's log is told.
    EXPECT_FALSE(WaitExtantion::Wait(nullptr, 0.1f, [&] { ++runs; }));
    EXPECT_TRUE(engine.log().contains("WaitExtantion.Wait: no component given"));

    // A refused wait is not kept for later: activating the owner and running 60 frames, far more
    // than 0.1 s needs, still runs nothing.
    owner->gameObject().setActive(true);
    engine.runFrames(kFramesPerSecond);
    EXPECT_EQ(runs, 0);
}

TEST(WaitExtantion, AnActionThatFailsIsLoggedAndTheGameGoesOn) {
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    auto* owner = engine.createObject("Owner")->addComponent<WaitOwner>();
    int after = 0;
    // Due after about 6 frames, before the second wait at about 12, so the later action shows that
    // frames and other routines go on after the exception.
    WaitExtantion::Wait(owner, 0.1f, [] { throw std::runtime_error("boom"); });
    WaitExtantion::Wait(owner, 0.2f, [&] { ++after; });
    engine.runFrames(kFramesPerSecond);
    EXPECT_TRUE(engine.log().contains("boom"));
    EXPECT_EQ(after, 1);
}

TEST(WaitExtantion, AnActionMayDestroyItsOwnOwner) {
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    auto* owner = engine.createObject("Owner")->addComponent<WaitOwner>();
    rt::Ref<rt::GameObject> obj = &owner->gameObject();
    int runs = 0;
    WaitExtantion::Wait(owner, 0.1f, [&] {
        ++runs;
        // Called from within a routine of the very owner it destroys, so ending that routine must
        // not destroy the action while it is still running.
        engine.destroy(obj.get());
    });
    engine.runFrames(kFramesPerSecond);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(obj);
}

}  // namespace
