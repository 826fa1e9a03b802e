// Timed routines: each kind of wait, time scale 0, stopping, and how routines end with their
// object (deactivation, destruction) or with a fault.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/runtime/core_probe.hpp"

namespace coretest {
namespace {

using Lines = std::vector<std::string>;

// Frame stamp for journal lines. The count is 0 until the first frame runs, so a routine started
// before any frame writes "@0".
std::string at(rt::Engine* e) { return "@" + std::to_string(e->time().frameCount()); }

// The tag is taken by value because a coroutine keeps copies of its parameters across waits. A
// reference would point to the caller's temporary, which is gone by the time the routine resumes.
rt::Routine afterFrame(rt::Engine* e, std::string tag) {
    note(tag + ":start" + at(e));
    co_await rt::nextFrame();
    note(tag + ":resume" + at(e));
}

rt::Routine afterSeconds(rt::Engine* e, std::string tag, float seconds, bool real) {
    note(tag + ":start" + at(e));
    if (real) co_await rt::waitRealSeconds(seconds);
    else co_await rt::waitSeconds(seconds);
    note(tag + ":resume" + at(e));
}

rt::Routine until(rt::Engine* e, std::string tag, const bool* flag) {
    // The lambda copies the pointer, not the value, so each check reads the flag as it is then.
    // The flag must outlive the routine.
    co_await rt::waitUntil([flag] { return *flag; });
    note(tag + ":resume" + at(e));
}

rt::Routine atEndOfFrame(rt::Engine* e, std::string tag) {
    note(tag + ":start" + at(e));
    co_await rt::endOfFrame();
    note(tag + ":resume" + at(e));
}

// Has no end of its own, so it serves as a sign of life: one line per frame for as long as
// something has not stopped it.
rt::Routine ticking(rt::Engine* e, std::string tag) {
    for (;;) {
        co_await rt::nextFrame();
        note(tag + at(e));
    }
}

rt::Routine child(rt::Engine* e, std::string tag) {
    note(tag + ":start" + at(e));
    co_await rt::nextFrame();
    note(tag + ":1" + at(e));
    co_await rt::nextFrame();
    note(tag + ":end" + at(e));
}

rt::Routine instant(std::string tag) {
    note(tag + ":ran");
    // The co_return is what makes this function a coroutine, although it never waits and finishes
    // in its first step.
    co_return;
}

rt::Routine parent(rt::Engine* e, std::string tag) {
    note(tag + ":start" + at(e));
    // A child that ends without waiting costs no frame: "afterQuick" carries the same frame number
    // as "start".
    co_await instant(tag + ".quick");
    note(tag + ":afterQuick" + at(e));
    co_await child(e, tag + ".child");
    note(tag + ":after" + at(e));
}

rt::Routine thrower(rt::Engine* e, std::string tag, bool atOnce) {
    // The co_await further down makes the whole function a coroutine, so even this early throw
    // happens inside the routine's body and is handled by the routine machinery, not thrown by the
    // call to thrower itself.
    if (atOnce) throw std::runtime_error("thrown before any wait");
    co_await rt::nextFrame();
    note(tag + ":throwing" + at(e));
    throw std::runtime_error("bad luck");
}

rt::Routine throwingChild() {
    co_await rt::nextFrame();
    throw std::runtime_error("deep fault");
}

rt::Routine awaitsThrowingChild(std::string tag) {
    // The child's exception comes out of this co_await, so the note below must never be written.
    co_await throwingChild();
    note(tag + ":after");
}

rt::Routine switchesOwnObjectOff(rt::Engine* e, rt::GameObject* self, std::string tag) {
    co_await rt::nextFrame();
    note(tag + ":before" + at(e));
    // Ends this routine while its own body is still running. The rest of the step is carried out,
    // but the wait below is never resumed.
    self->setActive(false);
    note(tag + ":after" + at(e));  // the current step goes on to its next wait
    co_await rt::nextFrame();
    note(tag + ":resumed" + at(e));
}

rt::Routine destroysOwnObject(rt::Engine* e, rt::GameObject* self, std::string tag) {
    co_await rt::nextFrame();
    // The object is only marked here and freed at the end of the frame, so the running step can
    // still finish. Tag and engine pointer are the routine's own copies and do not depend on it.
    e->destroy(self);
    note(tag + ":after" + at(e));
    co_await rt::nextFrame();
    note(tag + ":resumed" + at(e));
}

class CoreRoutine : public CoreTest {
protected:
    // The name is also the prefix of the lines the probe writes, as in "H.update", which lets
    // journalOf tell several hosts apart.
    CoreProbe* host(const std::string& name = "H") { return probed(name)->getComponent<CoreProbe>(); }
    rt::Engine* e() { return &engine; }
};

TEST_F(CoreRoutine, NextFrameResumesOnTheFollowingFrameNotTheSameOne) {
    CoreProbe* h = host();
    h->hooks["update"] = [this](CoreProbe& p) {
        // The hook runs in every frame, so without the frame check each of the three frames would
        // start another routine.
        if (engine.time().frameCount() == 1) p.startRoutine(afterFrame(e(), "nf"));
    };
    engine.runFrames(3);
    // The routine pass of frame 1 comes after update, so a routine started in update is already
    // waiting when that pass runs. It must still be left until frame 2.
    EXPECT_EQ(journalOf("nf"), (Lines{"nf:start@1", "nf:resume@2"}));
}

TEST_F(CoreRoutine, RoutineRunsAtOnceUpToItsFirstWait) {
    host()->startRoutine(afterFrame(e(), "r"));
    EXPECT_EQ(journal(), (Lines{"r:start@0"}));
    engine.frame();
    EXPECT_EQ(journalOf("r"), (Lines{"r:start@0", "r:resume@1"}));
}

TEST_F(CoreRoutine, WaitSecondsCountsGameTimeAndRealSecondsRunOnUnderASlowClock) {
    CoreProbe* h = host();
    h->startRoutine(afterSeconds(e(), "game", 0.5f, false));
    h->startRoutine(afterSeconds(e(), "real", 0.5f, true));
    // At 1/60 s a frame, 29 frames make about 0.483 s, just short of the half second; the 30th
    // completes it.
    engine.runFrames(29);
    EXPECT_TRUE(journalOf("game:resume").empty());
    engine.frame();
    EXPECT_EQ(journalOf("game:resume"), (Lines{"game:resume@30"})) << "0.5 s of 1/60 s steps";
    EXPECT_EQ(journalOf("real:resume"), (Lines{"real:resume@30"}));

    journal().clear();
    engine.time().setTimeScale(0.5f);
    h->startRoutine(afterSeconds(e(), "game", 0.5f, false));
    h->startRoutine(afterSeconds(e(), "real", 0.5f, true));
    // Both waits start at frame 30. The real one needs 30 more frames and ends at 60. Game time
    // now gains 1/120 s a frame, so the other needs 60 and ends at 90.
    engine.runFrames(60);
    EXPECT_EQ(journalOf("real:resume"), (Lines{"real:resume@60"}));
    EXPECT_EQ(journalOf("game:resume"), (Lines{"game:resume@90"})) << "half speed: twice the frames";
}

TEST_F(CoreRoutine, TimeScaleZeroHoldsGameTimeWaitsOnly) {
    CoreProbe* h = host();
    h->startRoutine(afterSeconds(e(), "game", 0.5f, false));
    h->startRoutine(afterSeconds(e(), "real", 0.5f, true));
    h->startRoutine(ticking(e(), "tick"));
    // Starting at -1, a value no frame gives, shows that the hook really ran before the values are
    // judged.
    float seenDelta = -1, seenUnscaled = -1;
    h->hooks["update"] = [&](CoreProbe& p) {
        seenDelta = p.time().deltaTime();
        seenUnscaled = p.time().unscaledDeltaTime();
    };
    engine.runFrames(10);
    engine.time().setTimeScale(0);
    // Clears the lines of the first 10 frames, so that the counts of 60 below cover the stopped
    // clock alone.
    journal().clear();
    engine.runFrames(60);  // frames 11..70
    EXPECT_EQ(seenDelta, 0.0f);
    EXPECT_GT(seenUnscaled, 0.0f);
    EXPECT_EQ(journalOf("tick").size(), 60u) << "frame waits resume every frame";
    EXPECT_EQ(journalOf("real:resume"), (Lines{"real:resume@30"}));
    EXPECT_TRUE(journalOf("game:resume").empty()) << "game time stood still";
    EXPECT_TRUE(journalOf("H.fixedUpdate").empty()) << "no physics step while the clock is stopped";
    EXPECT_EQ(journalOf("H.update").size(), 60u);

    engine.time().setTimeScale(1);
    engine.runFrames(30);
    // Ten frames were counted before the stop and none of the 60 stopped ones, so the remaining 20
    // run from frame 71 to frame 90.
    EXPECT_EQ(journalOf("game:resume"), (Lines{"game:resume@90"})) << "the 20 frames left of the wait";
}

TEST_F(CoreRoutine, WaitUntilResumesInTheFirstFrameItsConditionHolds) {
    bool ready = false;
    host()->startRoutine(until(e(), "u", &ready));
    engine.runFrames(5);
    EXPECT_TRUE(journalOf("u").empty());
    // Set between frames 5 and 6, so frame 6 makes the first check that can succeed. Two more
    // frames run to show that it resumes only once.
    ready = true;
    engine.runFrames(3);
    EXPECT_EQ(journalOf("u"), (Lines{"u:resume@6"}));
}

TEST_F(CoreRoutine, EndOfFrameResumesAfterTheLateStepsAndBeforeDestruction) {
    CoreProbe* h = host();
    rt::GameObject* victim = probed("V");
    // Gets the start steps out of the way, so the journal of frame 2 holds nothing but the regular
    // steps.
    engine.frame();
    journal().clear();
    h->hooks["update"] = [&](CoreProbe& p) {
        if (engine.time().frameCount() == 2) {
            p.startRoutine(atEndOfFrame(e(), "eof"));
            engine.destroy(victim);
        }
    };
    engine.frame();
    // H was created first, so its update destroys V before V's turn comes: V has a fixedUpdate but
    // no update or lateUpdate. Its onDisable and onDestroy then wait until the end-of-frame
    // routines have run.
    EXPECT_EQ(journal(), (Lines{"H.fixedUpdate", "V.fixedUpdate", "H.update", "eof:start@2", "H.lateUpdate",
                                "eof:resume@2", "V.onDisable", "V.onDestroy"}));
}

TEST_F(CoreRoutine, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    host()->startRoutine(parent(e(), "p"));
    engine.runFrames(3);
    // Everything up to the child's first wait happens inside startRoutine, before frame 1. After
    // that the routine pass sits between update and lateUpdate, and when the child ends in frame 2
    // the parent goes on within the same pass.
    EXPECT_EQ(journal(), (Lines{"p:start@0", "p.quick:ran", "p:afterQuick@0", "p.child:start@0", "H.start",
                                "H.fixedUpdate", "H.update", "p.child:1@1", "H.lateUpdate", "H.fixedUpdate",
                                "H.update", "p.child:end@2", "p:after@2", "H.lateUpdate", "H.fixedUpdate",
                                "H.update", "H.lateUpdate"}));
}

TEST_F(CoreRoutine, StopByHandleByNameAndAll) {
    CoreProbe* h = host();
    rt::RoutineHandle a = h->startRoutine(ticking(e(), "a"));
    // Two routines may share a name; stopping by that name ends both of them.
    h->startRoutine(ticking(e(), "blink1"), "blink");
    h->startRoutine(ticking(e(), "blink2"), "blink");
    h->startRoutine(ticking(e(), "walk"), "walk");
    ASSERT_TRUE(a);
    engine.frame();
    h->stopRoutine(a);
    engine.frame();
    // The handle stops just the one routine it was given for: "a" wrote in frame 1 only, while
    // "walk" goes on.
    EXPECT_EQ(journalOf("a"), (Lines{"a@1"}));
    EXPECT_EQ(journalOf("walk"), (Lines{"walk@1", "walk@2"}));
    h->stopRoutine("blink");
    engine.frame();
    EXPECT_EQ(journalOf("blink1"), (Lines{"blink1@1", "blink1@2"}));
    EXPECT_EQ(journalOf("blink2"), (Lines{"blink2@1", "blink2@2"}));
    EXPECT_EQ(journalOf("walk").size(), 3u);
    h->stopAllRoutines();
    engine.runFrames(2);
    EXPECT_EQ(journalOf("walk").size(), 3u);
    h->stopRoutine(a);  // stopping what already ended is harmless
}

TEST_F(CoreRoutine, DeactivationEndsRoutinesAndReactivationDoesNotResumeThem) {
    CoreProbe* h = host();
    h->startRoutine(ticking(e(), "t"));
    // A wait of 0.1 s is about 6 frames. Two pass before the deactivation and ten after the
    // reactivation, so a wait that had survived would show.
    h->startRoutine(afterSeconds(e(), "later", 0.1f, false));
    engine.runFrames(2);
    h->gameObject().setActive(false);
    engine.runFrames(2);
    h->gameObject().setActive(true);
    engine.runFrames(10);
    EXPECT_EQ(journalOf("t"), (Lines{"t@1", "t@2"}));
    EXPECT_TRUE(journalOf("later:resume").empty());
}

TEST_F(CoreRoutine, ParentDeactivationEndsTheRoutinesOfChildren) {
    rt::GameObject* p = probed("P");
    rt::GameObject* c = probed("C", &p->transform());
    c->getComponent<CoreProbe>()->startRoutine(ticking(e(), "t"));
    engine.frame();
    p->setActive(false);
    // No frame runs between off and on, so the routines must end inside setActive(false) itself
    // and not through a check made in the next frame.
    p->setActive(true);
    engine.runFrames(3);
    EXPECT_EQ(journalOf("t"), (Lines{"t@1"}));
}

TEST_F(CoreRoutine, DisabledComponentKeepsItsRoutines) {
    CoreProbe* h = host();
    h->startRoutine(ticking(e(), "t"));
    // Switching the component off is not the same as deactivating its object: it stops no
    // routines.
    h->setEnabled(false);
    engine.runFrames(3);
    EXPECT_EQ(journalOf("t").size(), 3u);
}

TEST_F(CoreRoutine, DestroyEndsRoutinesAtOnceEvenThoseOfGrandchildren) {
    rt::GameObject* killer = probed("K");
    rt::GameObject* a = probed("A");
    rt::GameObject* b = probed("B", &a->transform());
    rt::GameObject* c = probed("C", &b->transform());
    a->getComponent<CoreProbe>()->startRoutine(ticking(e(), "ta"));
    c->getComponent<CoreProbe>()->startRoutine(ticking(e(), "tc"));
    engine.frame();
    killer->getComponent<CoreProbe>()->hooks["update"] = [&](CoreProbe&) { engine.destroy(a); };
    engine.frame();  // the destruction comes before this frame's routine pass
    EXPECT_EQ(journalOf("ta"), (Lines{"ta@1"}));
    EXPECT_EQ(journalOf("tc"), (Lines{"tc@1"}));
}

TEST_F(CoreRoutine, DestroyingTheOwningComponentAloneEndsItsRoutines) {
    rt::GameObject* a = probed("A");
    auto* second = a->addComponent<CoreProbe>();
    // Two probes sit on one object, so the label is what keeps their journal lines apart.
    second->label = "A2";
    second->startRoutine(ticking(e(), "t"));
    second->startRoutine(afterSeconds(e(), "s", 1, false));
    engine.frame();
    second->destroySelf();
    // The second routine waits 1 s, about 60 frames, so 70 are enough to show that it never comes
    // back.
    engine.runFrames(70);
    EXPECT_EQ(journalOf("t"), (Lines{"t@1"}));
    EXPECT_TRUE(journalOf("s:resume").empty());
    EXPECT_EQ(a->componentCount(), 1u);
}

TEST_F(CoreRoutine, ComponentDestroyedByADestructionStepTakesItsRoutinesAlong) {
    rt::GameObject* a = probed("A");
    rt::GameObject* b = probed("B");
    auto* second = b->addComponent<CoreProbe>();
    second->label = "B2";
    second->startRoutine(ticking(e(), "t"));
    // The second probe is destroyed while destruction steps are already being carried out, so the
    // engine has to cope with its work growing as it goes through it.
    a->getComponent<CoreProbe>()->hooks["onDestroy"] = [second](CoreProbe&) { second->destroySelf(); };
    engine.frame();
    engine.destroy(a);
    engine.runFrames(3);
    // The hook fires at the end of frame 2, after that frame's routine pass, which is why "t@2" is
    // still written and "t@3" is not.
    EXPECT_EQ(journalOf("t"), (Lines{"t@1", "t@2"}));
    EXPECT_EQ(journalOf("B2.onDestroy").size(), 1u);
    EXPECT_EQ(b->componentCount(), 1u);
}

TEST_F(CoreRoutine, RoutineThatSwitchesItsOwnObjectOffEndsThere) {
    CoreProbe* h = host();
    h->startRoutine(switchesOwnObjectOff(e(), &h->gameObject(), "s"));
    engine.runFrames(2);
    // Bringing the object back must not revive the routine, which is still parked at its second
    // wait.
    h->gameObject().setActive(true);
    engine.runFrames(2);
    EXPECT_EQ(journalOf("s"), (Lines{"s:before@1", "s:after@1"}));
    // Ending this way is not a fault, so no "failed" line may appear in the log.
    EXPECT_FALSE(engine.log().contains("failed"));
}

TEST_F(CoreRoutine, RoutineThatDestroysItsOwnObjectEndsThere) {
    CoreProbe* h = host();
    h->startRoutine(destroysOwnObject(e(), &h->gameObject(), "d"));
    engine.runFrames(3);
    EXPECT_EQ(journalOf("d"), (Lines{"d:after@1"}));
    EXPECT_EQ(journalOf("H.onDestroy").size(), 1u);
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(CoreRoutine, FaultInsideARoutineIsLoggedAndOthersGoOn) {
    CoreProbe* h = host();
    h->startRoutine(thrower(e(), "x", false), "boom");
    // This one throws while startRoutine is still running its first step. The exception must not
    // reach the test, or the routines below would never be started.
    h->startRoutine(thrower(e(), "y", true), "early");
    h->startRoutine(awaitsThrowingChild("z"), "nested");
    h->startRoutine(ticking(e(), "t"));
    // The faults end only their own routines: "t" still writes in each of the three frames.
    engine.runFrames(3);
    EXPECT_TRUE(engine.log().contains("routine boom of CoreProbe failed: bad luck")) << joined(errors());
    EXPECT_TRUE(engine.log().contains("routine early of CoreProbe failed: thrown before any wait"));
    EXPECT_TRUE(engine.log().contains("routine nested of CoreProbe failed: deep fault"));
    EXPECT_TRUE(journalOf("z:after").empty());
    EXPECT_EQ(journalOf("x:throwing").size(), 1u);
    EXPECT_EQ(journalOf("t").size(), 3u);
}

TEST_F(CoreRoutine, RoutineOnAnInactiveObjectIsRefusedWithAWarning) {
    rt::GameObject* a = engine.createObject("Sleeper", nullptr, false);
    CoreProbe* p = probe(a);
    rt::RoutineHandle h = p->startRoutine(afterFrame(e(), "r"), "nap");
    EXPECT_FALSE(h);
    // Calling afterFrame only builds the routine and runs none of its body. That is left to
    // startRoutine, which refuses here, so not even the "start" line appears.
    EXPECT_TRUE(journal().empty()) << "its body never ran: " << joined(journal());
    EXPECT_TRUE(engine.log().contains("routine nap of CoreProbe not started: its object 'Sleeper' is inactive"));
    // The refusal is final and not a postponement: activating the object later does not start the
    // routine.
    a->setActive(true);
    engine.runFrames(2);
    EXPECT_TRUE(journalOf("r").empty());
}

}  // namespace
}  // namespace coretest
