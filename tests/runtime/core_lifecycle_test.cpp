// Order of the lifecycle steps a component receives: creation, activation, first step, the
// per-frame steps, and destruction at the end of the frame.
#include <gtest/gtest.h>

#include "tests/runtime/core_probe.hpp"

namespace coretest {
namespace {

using Lines = std::vector<std::string>;

class CoreLifecycle : public CoreTest {};

// A component without per-frame steps of its own (a collider, a label).
class Stepless : public rt::Component {};

TEST_F(CoreLifecycle, CreatedActiveWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    rt::GameObject* a = engine.createObject("A");
    probe(a);
    EXPECT_EQ(journal(), (Lines{"A.awake", "A.onEnable"})) << "awake and onEnable run inside addComponent";
    journal().clear();
    // start was left for the first frame; it runs ahead of fixedUpdate as well as update.
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
    journal().clear();
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"A.fixedUpdate", "A.update", "A.lateUpdate"})) << "start runs once";
}

// Each step is a pass over all objects in creation order, so B.start comes before A.fixedUpdate.
// Code in a later step may therefore rely on every object here having started.
TEST_F(CoreLifecycle, EveryStartOfAFrameComesBeforeItsUpdatesAndLateStepsComeLast) {
    probed("A");
    probed("B");
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"A.start", "B.start", "A.fixedUpdate", "B.fixedUpdate", "A.update", "B.update",
                                "A.lateUpdate", "B.lateUpdate"}));
}

TEST_F(CoreLifecycle, ComponentAddedDuringAFrameStartsOnceBeforeItsFirstUpdate) {
    rt::GameObject* a = probed("A");
    a->getComponent<CoreProbe>()->hooks["update"] = [this](CoreProbe&) {
        // The hook runs in each update of A, so the lookup keeps it from creating a second Late.
        if (!engine.find("Late")) probe(engine.createObject("Late"));
    };
    engine.runFrames(3);
    Lines late = journalOf("Late.");
    // Fatal on failure, because the next check takes the first three entries by iterator.
    ASSERT_GE(late.size(), 3u);
    EXPECT_EQ(Lines(late.begin(), late.begin() + 3), (Lines{"Late.awake", "Late.onEnable", "Late.start"}))
        << joined(late);
    EXPECT_EQ(std::count(late.begin(), late.end(), "Late.start"), 1);
    // Late is created in the update pass of frame 1 and starts in frame 2, so it updates in frames
    // 2 and 3 only.
    EXPECT_EQ(std::count(late.begin(), late.end(), "Late.update"), 2) << "updated in each of the two frames after";
}

// The step passes skip objects whose components have nothing to run; such an object that gains
// a component that steps is stepped again in creation order, and one that gains it during a
// pass is reached in that pass only if the pass has not passed it yet.
TEST_F(CoreLifecycle, ObjectsWithNothingToRunAreSkippedUntilTheyGainAComponentThatSteps) {
    rt::GameObject* before = engine.createObject("Before");
    before->addComponent<Stepless>();
    rt::GameObject* a = probed("A");
    rt::GameObject* after = engine.createObject("After");
    after->addComponent<Stepless>();
    engine.runFrames(3);  // Before and After have nothing to run by now
    bool added = false;
    a->getComponent<CoreProbe>()->hooks["update"] = [&](CoreProbe&) {
        // The hook stays installed for the second frame, where another round would add further
        // probes and double the lines.
        if (added) return;
        added = true;
        probe(before);
        probe(after);
    };
    journal().clear();
    engine.frame();
    // Returns the update lines in order and empties the journal, so each call reports only the
    // frames since the last one. The suffix is seven characters long; the size test keeps size() -
    // 7 from wrapping around on shorter lines.
    auto updates = [] {
        Lines out;
        for (const auto& line : journal())
            if (line.size() > 7 && line.compare(line.size() - 7, 7, ".update") == 0) out.push_back(line);
        journal().clear();
        return out;
    };
    EXPECT_EQ(updates(), (Lines{"A.update", "After.update"})) << "After comes later in the pass; Before was passed";
    engine.frame();
    EXPECT_EQ(updates(), (Lines{"Before.update", "A.update", "After.update"})) << "each once, in creation order";
}

TEST_F(CoreLifecycle, DestroyedObjectGetsNoMoreStepsAndItsDisableAndDestroyRunAtTheEndOfTheFrame) {
    rt::GameObject* a = probed("A");
    rt::GameObject* b = probed("B");
    engine.frame();
    journal().clear();
    rt::Ref<rt::GameObject> ra = a;
    // A comes before B in the fixedUpdate pass, so it has had that step when it is destroyed. It
    // gets no update or lateUpdate, and its onDisable and onDestroy follow B's lateUpdate.
    b->getComponent<CoreProbe>()->hooks["fixedUpdate"] = [&](CoreProbe&) { engine.destroy(a); };
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"A.fixedUpdate", "B.fixedUpdate", "B.update", "B.lateUpdate", "A.onDisable",
                                "A.onDestroy"}));
    EXPECT_FALSE(ra);
    journal().clear();
    // The hook would pass a to destroy again in the next frame, when that object is already gone.
    b->getComponent<CoreProbe>()->hooks.clear();
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"B.fixedUpdate", "B.update", "B.lateUpdate"}));
}

TEST_F(CoreLifecycle, DestroyingAParentRunsTheStepsOfTheWholeTreeOnce) {
    rt::GameObject* p = probed("P");
    rt::GameObject* c = probed("C", &p->transform());
    probed("G", &c->transform());
    engine.frame();
    journal().clear();
    engine.destroy(p);
    engine.destroy(c);  // already going with its parent: no second round of steps
    engine.frame();
    // The whole tree is disabled before the first onDestroy, so onDestroy in a parent runs when
    // its children have been disabled but not yet destroyed.
    EXPECT_EQ(journal(), (Lines{"P.onDisable", "C.onDisable", "G.onDisable", "P.onDestroy", "C.onDestroy",
                                "G.onDestroy"}));
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(CoreLifecycle, ComponentCreatedDisabledAwakesButGetsNoEnableOrStartUntilEnabled) {
    rt::GameObject* a = engine.createObject("A", nullptr, false);
    CoreProbe* p = probe(a);
    // Disabled while the object is still inactive, so the flag is already off when the first
    // activation comes. awake depends on the object's activation alone, while onEnable and start
    // also need the component enabled.
    p->setEnabled(false);
    EXPECT_TRUE(journal().empty()) << joined(journal());
    a->setActive(true);
    EXPECT_EQ(journal(), (Lines{"A.awake"}));
    journal().clear();
    engine.runFrames(3);
    EXPECT_TRUE(journal().empty()) << joined(journal());
    // onEnable runs inside this call; start stays owed, however many frames have passed, and comes
    // in the next one.
    p->setEnabled(true);
    EXPECT_EQ(journal(), (Lines{"A.onEnable"}));
    journal().clear();
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(CoreLifecycle, StartNeverRunsWhileDisabled) {
    rt::GameObject* a = probed("A");
    CoreProbe* p = a->getComponent<CoreProbe>();
    // The probe was enabled on creation but no frame has run, so its start is still due. Disabling
    // it holds the start back for as long as it stays disabled.
    p->setEnabled(false);
    EXPECT_EQ(journal(), (Lines{"A.onDisable"}));
    journal().clear();
    engine.runFrames(5);
    EXPECT_TRUE(journal().empty()) << joined(journal());
    // Disabled by another component's start in the same frame: the start pass skips it too.
    rt::GameObject* b = probed("B");
    rt::GameObject* c = probed("C");
    // B starts before C, so C is still waiting in the same start pass when it is disabled. The
    // pass must check the flag at the moment it reaches a component.
    b->getComponent<CoreProbe>()->hooks["start"] = [c](CoreProbe&) { c->getComponent<CoreProbe>()->setEnabled(false); };
    engine.frame();
    EXPECT_TRUE(journalOf("C.start").empty()) << joined(journal());
    EXPECT_TRUE(journalOf("C.update").empty());
}

TEST_F(CoreLifecycle, ComponentDestroyedAloneLeavesItsObjectRunning) {
    rt::GameObject* a = probed("A");
    auto* other = a->addComponent<CoreProbe>();
    other->label = "A2";
    engine.frame();
    journal().clear();
    rt::Ref<CoreProbe> ref = other;
    other->destroySelf();
    // The reference reads as empty although the component is still held until the end of the
    // frame, so code with a Ref sees the destruction at once.
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->getComponents<CoreProbe>().size(), 1u) << "reads as gone at once";
    engine.frame();
    // Destroyed before the frame began, A2 gets none of the frame's steps, only its two closing
    // ones after A.lateUpdate.
    EXPECT_EQ(journal(), (Lines{"A.fixedUpdate", "A.update", "A.lateUpdate", "A2.onDisable", "A2.onDestroy"}));
    EXPECT_EQ(a->componentCount(), 1u) << "freed at the end of the frame";
    journal().clear();
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(CoreLifecycle, ComponentsCanBeListedAddedAndEnabledAtRunTime) {
    rt::GameObject* a = probed("A");
    auto* second = a->addComponent<CoreProbe>();
    second->label = "A2";
    EXPECT_EQ(a->getComponents<CoreProbe>().size(), 2u);
    EXPECT_EQ(a->components().size(), 2u);
    EXPECT_EQ(a->componentsOfType("CoreProbe").size(), 2u);
    // No frame has run yet, so neither probe has started, and disabling them now must hold back
    // start as well as the per-frame steps.
    for (rt::Component* c : a->components()) c->setEnabled(false);
    journal().clear();
    engine.frame();
    EXPECT_TRUE(journal().empty()) << joined(journal());
    EXPECT_EQ(engine.findObjectOfType<CoreProbe>(), a->getComponent<CoreProbe>())
        << "a disabled component is still found by type";
}

TEST_F(CoreLifecycle, AFaultInOneStepIsLoggedAndTheFrameGoesOn) {
    rt::GameObject* a = probed("A");
    probed("B");
    // An exception ends only the step that threw it. A still gets its lateUpdate in the same
    // frame, so a fault does not disable the component.
    a->getComponent<CoreProbe>()->hooks["update"] = [](CoreProbe&) { throw std::runtime_error("boom"); };
    engine.frame();
    EXPECT_TRUE(engine.log().contains("update of CoreProbe on 'A' failed: boom")) << joined(errors());
    EXPECT_EQ(journalOf("B.lateUpdate").size(), 1u);
    EXPECT_EQ(journalOf("A.lateUpdate").size(), 1u);
}

TEST_F(CoreLifecycle, DestructionStepsMayDestroyAndCreateObjects) {
    rt::GameObject* a = probed("A");
    rt::GameObject* b = probed("B");
    rt::GameObject* c = probed("C");
    a->getComponent<CoreProbe>()->hooks["onDestroy"] = [&](CoreProbe&) {
        engine.destroy(c);  // later in the world list than A
        probe(engine.createObject("Spawned"));
    };
    b->getComponent<CoreProbe>()->hooks["onDisable"] = [&](CoreProbe&) { engine.destroy(a); };
    engine.frame();
    journal().clear();
    engine.destroy(b);
    engine.frame();
    // Each destroyed object gets its deactivation before its destruction, once.
    const Lines frameThenGone = {".fixedUpdate", ".update", ".lateUpdate", ".onDisable", ".onDestroy"};
    for (const char* who : {"A", "C"}) {
        Lines expected;
        for (const auto& step : frameThenGone) expected.push_back(who + step);
        EXPECT_EQ(journalOf(std::string(who) + "."), expected) << joined(journal());
    }
    // Created after the frame's passes, Spawned wakes at once but gets no start, and the clean-up
    // in progress must not sweep it away.
    EXPECT_EQ(journalOf("Spawned."), (Lines{"Spawned.awake", "Spawned.onEnable"}));
    ASSERT_EQ(engine.objects().size(), 1u);
    EXPECT_EQ(engine.objects()[0]->name(), "Spawned");
    EXPECT_TRUE(engine.objects()[0]->activeInHierarchy());
}

// Builds its own engine in an inner scope so that closing it happens inside the test, where the
// journal can still be checked.
TEST(CoreLifecycleEngine, ClosingTheEngineRunsTheDestructionStepsOfWhatIsLeft) {
    journal().clear();
    {
        rt::Engine engine(rt::EngineConfig{.echoLog = false});
        rt::GameObject* a = engine.createObject("A");
        a->addComponent<CoreProbe>();
        engine.createObject("Child", &a->transform())->addComponent<CoreProbe>();
        engine.frame();
        // Drops the lines of waking and of the first frame, so what follows comes from the closing
        // alone.
        journal().clear();
    }
    // The same order as for destroying a tree: first each onDisable, then each onDestroy, parent
    // before child.
    EXPECT_EQ(journal(), (Lines{"A.onDisable", "Child.onDisable", "A.onDestroy", "Child.onDestroy"}));
    // The journal outlives the engine, so it is emptied for whichever test runs next.
    journal().clear();
}

}  // namespace
}  // namespace coretest
