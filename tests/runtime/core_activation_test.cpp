// Activation of objects and hierarchies: first activation wakes, later ones only enable, and a
// parent's flag governs its children without touching their own.
#include <gtest/gtest.h>

#include "tests/runtime/core_probe.hpp"

namespace coretest {
namespace {

using Lines = std::vector<std::string>;

class CoreActivation : public CoreTest {};

// The probe is added while the object is inactive, so neither awake nor onEnable may run yet.
// setActive(true) then runs both inside the call, before any frame, and start waits for the next
// frame.
TEST_F(CoreActivation, CreatedInactiveGetsNothingUntilItsFirstActivation) {
    rt::GameObject* a = engine.createObject("A", nullptr, false);
    probe(a);
    engine.runFrames(3);
    EXPECT_TRUE(journal().empty()) << joined(journal());
    EXPECT_FALSE(a->activeInHierarchy());
    a->setActive(true);
    EXPECT_EQ(journal(), (Lines{"A.awake", "A.onEnable"}));
    journal().clear();
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(CoreActivation, ReactivationOnlyEnablesAgain) {
    rt::GameObject* a = probed("A");
    engine.frame();
    journal().clear();
    a->setActive(false);
    EXPECT_EQ(journal(), (Lines{"A.onDisable"}));
    engine.runFrames(2);
    a->setActive(true);
    engine.frame();
    // The journal was not cleared after the deactivation, so the missing lines between onDisable
    // and onEnable prove the two inactive frames silent. awake and start are missing as well,
    // because the first activation and first frame already spent them.
    EXPECT_EQ(journal(), (Lines{"A.onDisable", "A.onEnable", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
    journal().clear();
    a->setActive(true);  // no change, no step
    EXPECT_TRUE(journal().empty());
}

TEST_F(CoreActivation, ParentDeactivationDeactivatesChildrenAndKeepsTheirOwnFlags) {
    rt::GameObject* p = probed("P");
    rt::GameObject* c = probed("C", &p->transform());
    rt::GameObject* off = probed("Off", &p->transform());
    // Switched off by its own flag before the parent goes down, so Off must appear in neither the
    // tree's deactivation nor its reactivation.
    off->setActive(false);
    rt::GameObject* g = probed("G", &c->transform());
    engine.frame();
    journal().clear();

    p->setActive(false);
    // The steps run inside setActive, parent before child, and reach the grandchild G through C.
    EXPECT_EQ(journal(), (Lines{"P.onDisable", "C.onDisable", "G.onDisable"}));
    for (rt::GameObject* o : {p, c, g}) EXPECT_FALSE(o->activeInHierarchy()) << o->name();
    EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    journal().clear();
    engine.frame();
    EXPECT_TRUE(journal().empty()) << "an inactive tree gets no steps: " << joined(journal());

    // Reactivation wakes only the objects whose own flag is still set, which is why the flags of C
    // and G had to survive the deactivation.
    p->setActive(true);
    EXPECT_EQ(journal(), (Lines{"P.onEnable", "C.onEnable", "G.onEnable"})) << "Off keeps its own flag";
    EXPECT_FALSE(off->activeInHierarchy());
    EXPECT_TRUE(journalOf("Off.").empty());
}

TEST_F(CoreActivation, ReparentingUnderAnInactiveParentDeactivates) {
    rt::GameObject* dark = probed("Dark");
    dark->setActive(false);
    rt::GameObject* a = probed("A");
    engine.frame();
    journal().clear();
    // Changing the parent recomputes the effective state at once: onDisable runs inside setParent,
    // with no frame in between, and A's own flag stays true. Moving A back to the root reverses it
    // the same way.
    a->transform().setParent(&dark->transform());
    EXPECT_EQ(journal(), (Lines{"A.onDisable"}));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
    a->transform().setParent(nullptr);
    EXPECT_EQ(journal(), (Lines{"A.onDisable", "A.onEnable"}));
    EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(CoreActivation, ChildCreatedUnderAnInactiveParentWakesWithIt) {
    rt::GameObject* p = engine.createObject("P", nullptr, false);
    // C's own flag is on, but the inactive P holds back its awake. P carries no probe, so only C's
    // lines can show up.
    rt::GameObject* c = engine.createObject("C", &p->transform());
    probe(c);
    EXPECT_TRUE(journal().empty()) << joined(journal());
    p->setActive(true);
    EXPECT_EQ(journal(), (Lines{"C.awake", "C.onEnable"}));
}

TEST_F(CoreActivation, InactiveObjectGetsNoStepsWhileItsSiblingRuns) {
    rt::GameObject* a = probed("A");
    probed("B");
    engine.frame();
    a->setActive(false);
    journal().clear();
    engine.runFrames(2);
    EXPECT_TRUE(journalOf("A.").empty()) << joined(journal());
    EXPECT_EQ(journalOf("B.update").size(), 2u);
}

TEST_F(CoreActivation, DeactivatedDuringTheFrameSkipsTheRestOfIt) {
    rt::GameObject* a = probed("A");
    rt::GameObject* b = probed("B");
    engine.frame();
    journal().clear();
    // The fixedUpdate pass covers both objects before the update pass begins, so B has had its
    // fixedUpdate by now. A was created first and updates first; B.onDisable runs inside this
    // call, and B then misses update and lateUpdate.
    a->getComponent<CoreProbe>()->hooks["update"] = [b](CoreProbe&) { b->setActive(false); };
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"A.fixedUpdate", "B.fixedUpdate", "A.update", "B.onDisable", "A.lateUpdate"}));
}

}  // namespace
}  // namespace coretest

namespace {

// A component that adds another during its creation step, as the sound manager adds its
// effect source.
struct EnableCounter : rt::Component {
    int enables = 0;
    void onEnable() override { ++enables; }
    static void describe(rt::ComponentClass<EnableCounter>&) {}
};
RT_REGISTER_COMPONENT(EnableCounter);

// Keeps a pointer to the component it adds, so that the test can read its count afterwards.
struct AddsInAwake : rt::Component {
    EnableCounter* added = nullptr;
    void awake() override { added = gameObject().addComponent<EnableCounter>(); }
    static void describe(rt::ComponentClass<AddsInAwake>&) {}
};
RT_REGISTER_COMPONENT(AddsInAwake);

TEST(CoreActivationAdded, AComponentAddedDuringActivationIsEnabledOnce) {
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    // Created inactive so that awake is put off until setActive. The second component is then
    // added in the middle of the object's activation, where a second onEnable for it would raise
    // the count to 2.
    rt::GameObject* o = engine.createObject("Adder", nullptr, false);
    auto* adder = o->addComponent<AddsInAwake>();
    o->setActive(true);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->enables, 1);
}

}  // namespace
