// Copies of live objects and of templates: every listed field is copied, references into the
// copied hierarchy go to the copies, others stay; templates keep a stable identity.
#include <gtest/gtest.h>

#include "runtime/assets/assets.hpp"
#include "tests/runtime/core_linker.hpp"
#include "tests/runtime/core_probe.hpp"

namespace coretest {

RT_REGISTER_COMPONENT(CoreLinker);

namespace {

using Lines = std::vector<std::string>;
// Adjacent string literals are joined at compile time, so the macro must expand to a string
// literal.
const std::string kData = PLATFORMER_TEST_DATA "/core";

::testing::AssertionResult near(rt::Vec3 a, rt::Vec3 b) {
    // Poses pass through rotation arithmetic, so they are compared by distance with a small
    // tolerance. Angles are treated as plain numbers with no wrap-around: 359.9999 and 0 would not
    // match.
    if ((a - b).length() < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

class CoreCopy : public CoreTest {};

// R and its child C form the copied hierarchy and Out stays outside it. References are set up
// singly, in lists and inside structs, pointing both inwards and outwards, so that each form is
// checked for remapping.
TEST_F(CoreCopy, LiveCopyCarriesEveryListedFieldAndRemapsInnerReferences) {
    rt::GameObject* r = engine.createObject("R");
    r->setTag("Player");
    r->setLayer(5);
    r->transform().setPosition({3, 4, 0});
    r->transform().setEulerAngles({0, 0, 30});
    r->transform().setLocalScale({2, 2, 1});
    rt::GameObject* c = engine.createObject("C", &r->transform());
    c->transform().setLocalPosition({1, 0, 0});
    rt::GameObject* out = engine.createObject("Out");
    auto* lr = r->addComponent<CoreLinker>();
    auto* lc = c->addComponent<CoreLinker>();
    auto* lo = out->addComponent<CoreLinker>();
    // Differs from the default so that the copied flag can be told from a fresh component's.
    lc->setEnabled(false);
    lr->hp = 9;
    lr->speed = 2.5f;
    lr->label = "root";
    lr->offset = {1, 2, 3};
    lr->list = {1, 2, 3};
    lr->target = c;
    lr->peer = lc;
    // One list mixes the child, an outside object and the root itself. The copy must hold its own
    // child, the same Out and its own root, in that order.
    lr->targets = {c, out, r};
    lr->peers = {lc, lo};
    lr->spot = {4, c};
    lr->spots = {{1, r}, {2, out}};
    lr->other = out;
    // Not among the described fields, so the copy must show the default 0 and not 77.
    lr->unlisted = 77;
    lc->target = r;
    lc->peer = lr;

    rt::GameObject* copy = engine.instantiate(*r);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, r);
    EXPECT_EQ(copy->name(), "R");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_NE(copy->instanceId(), r->instanceId());
    EXPECT_TRUE(near(copy->transform().position(), {3, 4, 0}));
    EXPECT_TRUE(near(copy->transform().eulerAngles(), {0, 0, 30}));
    EXPECT_TRUE(near(copy->transform().localScale(), {2, 2, 1}));
    // Fatal on failure, because child(0) is read next.
    ASSERT_EQ(copy->transform().childCount(), 1);
    rt::GameObject* cc = &copy->transform().child(0)->gameObject();
    EXPECT_NE(cc, c);
    EXPECT_NE(cc->instanceId(), c->instanceId());
    auto* lr2 = copy->getComponent<CoreLinker>();
    auto* lc2 = cc->getComponent<CoreLinker>();
    ASSERT_TRUE(lr2 && lc2);

    EXPECT_EQ(lr2->hp, 9);
    // Field values are copied without arithmetic, so exact comparison holds here, unlike for the
    // pose.
    EXPECT_EQ(lr2->speed, 2.5f);
    EXPECT_EQ(lr2->label, "root");
    EXPECT_EQ(lr2->offset, (rt::Vec3{1, 2, 3}));
    EXPECT_EQ(lr2->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(lr2->unlisted, 0) << "fields not listed are not copied";
    EXPECT_EQ(lr2->target, cc);
    EXPECT_EQ(lr2->peer, lc2);
    ASSERT_EQ(lr2->targets.size(), 3u);
    EXPECT_EQ(lr2->targets[0], cc);
    EXPECT_EQ(lr2->targets[1], out) << "outside the copy: kept";
    EXPECT_EQ(lr2->targets[2], copy);
    ASSERT_EQ(lr2->peers.size(), 2u);
    EXPECT_EQ(lr2->peers[0], lc2);
    EXPECT_EQ(lr2->peers[1], lo);
    EXPECT_EQ(lr2->spot.weight, 4);
    EXPECT_EQ(lr2->spot.anchor, cc);
    ASSERT_EQ(lr2->spots.size(), 2u);
    EXPECT_EQ(lr2->spots[0].anchor, copy);
    EXPECT_EQ(lr2->spots[1].anchor, out);
    EXPECT_EQ(lr2->other, out);
    EXPECT_EQ(lc2->target, copy);
    EXPECT_EQ(lc2->peer, lr2);
    EXPECT_FALSE(lc2->enabled()) << "the enabled flag is copied";

    // The original is untouched.
    EXPECT_EQ(lr->target, c);
    EXPECT_EQ(lr->peers[0], lc);
    EXPECT_EQ(lc->target, r);
}

TEST_F(CoreCopy, LiveCopyRunsItsOwnLifecycle) {
    rt::GameObject* r = probed("R");
    auto* off = r->addComponent<CoreProbe>();
    off->label = "Off";
    off->setEnabled(false);
    engine.frame();
    journal().clear();
    rt::GameObject* copy = engine.instantiate(*r);
    // The copy wakes inside instantiate. Off awakes but gets no onEnable, so its disabled flag
    // must already be in place when the copy is activated.
    EXPECT_EQ(journal(), (Lines{"R.awake", "R.onEnable", "Off.awake"}));
    journal().clear();
    engine.frame();
    // Original and copy both write under the label R, so counts tell them apart. The original
    // spent its start in the first frame, which leaves one start for the copy, while each of them
    // updates once.
    EXPECT_EQ(journalOf("R.start").size(), 1u) << "only the copy starts";
    EXPECT_EQ(journalOf("R.update").size(), 2u);
    EXPECT_TRUE(copy->activeInHierarchy());
}

// P stands at (10, 0, 0) turned by 90 degrees, so C's local (1, 0, 0) becomes (0, 1, 0) and its
// world position is (10, 1, 0). Its world angle is 90 + 10 = 100. The cases below leave out
// position, rotation or both.
TEST_F(CoreCopy, PoseOptionsOfACopy) {
    rt::GameObject* p = engine.createObject("P");
    p->transform().setEulerAngles({0, 0, 90});
    p->transform().setPosition({10, 0, 0});
    rt::GameObject* c = engine.createObject("C", &p->transform());
    c->transform().setLocalPosition({1, 0, 0});
    c->transform().setLocalEulerAngles({0, 0, 10});

    // Without a parent the copy becomes a root object, even though its source is a child, and
    // takes over the source's world pose.
    rt::GameObject* same = engine.instantiate(*c);
    EXPECT_EQ(same->transform().parent(), nullptr);
    EXPECT_TRUE(near(same->transform().position(), {10, 1, 0}));
    EXPECT_TRUE(near(same->transform().eulerAngles(), {0, 0, 100}));

    rt::GameObject* moved = engine.instantiate(*c, rt::Vec3{5, 5, 0});
    EXPECT_TRUE(near(moved->transform().position(), {5, 5, 0}));
    EXPECT_TRUE(near(moved->transform().eulerAngles(), {0, 0, 100})) << "rotation not given: the original's world one";

    rt::GameObject* turned = engine.instantiate(*c, std::nullopt, rt::Quat::euler(0, 0, 45));
    EXPECT_TRUE(near(turned->transform().position(), {10, 1, 0})) << "position not given: the original's world one";
    EXPECT_TRUE(near(turned->transform().eulerAngles(), {0, 0, 45}));

    // With a parent and no pose given, the local pose is kept instead of the world one: (1, 0, 0)
    // is read again relative to P.
    rt::GameObject* under = engine.instantiate(*c, std::nullopt, std::nullopt, &p->transform());
    EXPECT_EQ(under->transform().parent(), &p->transform());
    EXPECT_TRUE(near(under->transform().localPosition(), {1, 0, 0}));
}

TEST_F(CoreCopy, AnInactiveCopyOfALiveObjectKeepsItsStateUntilActivated) {
    rt::GameObject* r = probed("R");
    auto* l = r->addComponent<CoreLinker>();
    l->hp = 5;
    engine.frame();
    journal().clear();
    rt::GameObject* spare = engine.instantiateInactive(*r, rt::Vec3{2, 0, 0});
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->activeSelf());
    EXPECT_TRUE(journal().empty()) << "nothing of the spare wakes: " << joined(journal());
    // Changed after the copy was made, so a spare that shared state with its source would read 1
    // and not 5.
    l->hp = 1;  // the original lives on and changes
    engine.runFrames(3);
    // Three frames give three updates from the original alone; a running spare would bring the
    // count to six.
    EXPECT_TRUE(journalOf("R.update").size() == 3u) << "only the original runs: " << joined(journal());
    EXPECT_EQ(spare->getComponent<CoreLinker>()->hp, 5) << "the spare keeps the state it was copied with";
    EXPECT_TRUE(near(spare->transform().position(), {2, 0, 0}));
    journal().clear();
    spare->setActive(true);
    // The copy never woke before, so this is its first activation and awake runs, although its
    // source awoke long ago.
    EXPECT_EQ(journal(), (Lines{"R.awake", "R.onEnable"}));
    engine.frame();
    EXPECT_EQ(journalOf("R.start").size(), 1u) << "the spare starts once it is activated";
}

TEST_F(CoreCopy, CopyOfADestroyedObjectIsRefused) {
    rt::GameObject* r = engine.createObject("Gone");
    engine.destroy(r);
    // No frame has run since destroy, so the object's destruction steps are still pending; the
    // copy is refused as soon as destruction has been requested.
    EXPECT_EQ(engine.instantiate(*r), nullptr);
    EXPECT_TRUE(engine.log().contains("cannot copy the destroyed object 'Gone'"));
}

class CoreTemplate : public ::testing::Test {
protected:
    // Needed besides the clear in the destructor: the engine member is destroyed after the
    // destructor body, and closing an engine runs the destruction steps of what is left, which may
    // write new lines.
    CoreTemplate() { journal().clear(); }
    ~CoreTemplate() override { journal().clear(); }
    rt::Engine engine{rt::EngineConfig{.assetsDir = kData, .echoLog = false}};
};

TEST_F(CoreTemplate, TemplateNeverRunsAndItsCopyIsRemapped) {
    rt::GameObject* t = engine.assets().loadTemplate("prefabs/Turret");
    // The conditional keeps the failure message from indexing an empty log.
    ASSERT_NE(t, nullptr) << (engine.log().pending().empty() ? "" : engine.log().pending()[0].message);
    // The streamed text is evaluated only when the check fails, and then pending() has at least
    // one entry, so index 0 is valid.
    EXPECT_TRUE(engine.log().pending().empty()) << engine.log().pending()[0].message;
    EXPECT_TRUE(t->isTemplate());
    EXPECT_FALSE(t->activeInHierarchy());
    engine.runFrames(2);
    EXPECT_TRUE(journal().empty()) << "templates never run: " << joined(journal());
    EXPECT_EQ(engine.findObjectOfType<CoreLinker>(true), nullptr) << "templates are not in the world";
    EXPECT_EQ(engine.find("Turret"), nullptr);

    // Turret refers to this template, and the pointer loaded here is compared with that reference
    // further down. Loading it again must therefore give the very object the reference holds.
    rt::GameObject* crate = engine.assets().loadTemplate("prefabs/Crate");
    rt::GameObject* copy = engine.instantiate(*t);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    // The template itself wrote nothing, so these two lines belong to the copy.
    EXPECT_EQ(journal(), (Lines{"Turret.awake", "Turret.onEnable"}));
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_TRUE(near(copy->transform().position(), {2, 3, 0}));

    // Templates are not found by name, and the second copy does not exist yet, so these paths can
    // only lead into the first copy.
    rt::GameObject* barrel = engine.find("Turret/Barrel");
    rt::GameObject* tip = engine.find("Turret/Barrel/Tip");
    ASSERT_TRUE(barrel && tip);
    // The root stands at (2, 3, 0), so the barrel lies one unit further along x.
    EXPECT_TRUE(near(barrel->transform().position(), {3, 3, 0}));
    auto* l = copy->getComponent<CoreLinker>();
    auto* lb = barrel->getComponent<CoreLinker>();
    auto* lt = tip->getComponent<CoreLinker>();
    EXPECT_EQ(l->hp, 7);
    EXPECT_EQ(l->label, "turret");
    EXPECT_EQ(l->list, (std::vector<int>{4, 5}));
    EXPECT_EQ(l->target, barrel);
    EXPECT_EQ(l->peer, lb);
    ASSERT_EQ(l->targets.size(), 2u);
    EXPECT_EQ(l->targets[0], barrel);
    EXPECT_EQ(l->targets[1], copy);
    ASSERT_EQ(l->peers.size(), 2u);
    EXPECT_EQ(l->peers[0], lt);
    // A component's reference to itself is remapped too and ends at the copied component.
    EXPECT_EQ(l->peers[1], l);
    EXPECT_EQ(l->spot.weight, 2);
    EXPECT_EQ(l->spot.anchor, tip);
    ASSERT_EQ(l->spots.size(), 1u);
    EXPECT_EQ(l->spots[0].anchor, copy);
    EXPECT_EQ(l->other, crate) << "a reference to another asset stays";
    EXPECT_EQ(lb->hp, 3);
    EXPECT_FALSE(lb->enabled());
    EXPECT_EQ(lb->target, copy);
    EXPECT_EQ(lt->peer, l);

    // The template itself still points into the template.
    auto* tl = t->getComponent<CoreLinker>();
    // Copying must leave the template's own references alone, or the next copy would be linked to
    // the first one.
    EXPECT_EQ(tl->target, &t->transform().child(0)->gameObject());
    EXPECT_TRUE(tl->target->isTemplate());

    // Two copies are independent.
    rt::GameObject* second = engine.instantiate(*t, rt::Vec3{0, 0, 0});
    second->getComponent<CoreLinker>()->hp = 1;
    EXPECT_EQ(l->hp, 7);
    EXPECT_NE(second->getComponent<CoreLinker>()->target, barrel);
}

TEST_F(CoreTemplate, IdentityIsStableAcrossEnginesAndPathSpellings) {
    rt::GameObject* t = engine.assets().loadTemplate("prefabs/Turret");
    ASSERT_NE(t, nullptr);
    // The extension and the ./ segment are normalised away, so each spelling yields the same
    // object and not a second load with its own identity.
    EXPECT_EQ(engine.assets().loadTemplate("prefabs/Turret.json"), t);
    EXPECT_EQ(engine.assets().loadTemplate("prefabs/./Turret"), t);
    const std::int32_t root = t->instanceId();
    const std::int32_t barrel = t->transform().child(0)->gameObject().instanceId();
    EXPECT_LT(root, 0) << "never meets the identities of live objects";
    EXPECT_NE(root, barrel);
    // The identity depends on the asset path and the path of names inside the template, with the
    // root's name included. The barrel's inner path is therefore Turret/Barrel.
    EXPECT_EQ(root, rt::Assets::templateId("prefabs/Turret", "Turret"));
    EXPECT_EQ(barrel, rt::Assets::templateId("prefabs/Turret", "Turret/Barrel"));
    {
        rt::Engine again(rt::EngineConfig{.assetsDir = kData, .echoLog = false});
        // Moves the live identities on before the template is loaded, so an identity taken from a
        // running counter would differ between the two engines.
        again.createObject("Shifts the counters");
        rt::GameObject* t2 = again.assets().loadTemplate("prefabs/Turret.json");
        ASSERT_NE(t2, nullptr);
        EXPECT_EQ(t2->instanceId(), root);
        EXPECT_EQ(t2->transform().child(0)->gameObject().instanceId(), barrel);
    }
    rt::GameObject* copy = engine.instantiate(*t);
    EXPECT_GT(copy->instanceId(), 0) << "a copy is a new object";
}

TEST_F(CoreTemplate, CopyOfAnInactiveTemplateWaitsForItsFirstActivation) {
    rt::GameObject* t = engine.assets().loadTemplate("prefabs/Crate");
    ASSERT_NE(t, nullptr);
    rt::GameObject* copy = engine.instantiate(*t);
    ASSERT_NE(copy, nullptr);
    // The copy takes over the template's own inactive flag, so awake waits until setActive, just
    // as for an object created inactive.
    EXPECT_FALSE(copy->activeSelf());
    engine.runFrames(2);
    EXPECT_TRUE(journal().empty()) << joined(journal());
    copy->setActive(true);
    EXPECT_EQ(journal(), (Lines{"Crate.awake", "Crate.onEnable"}));
}

TEST_F(CoreTemplate, TemplatesCannotBeDestroyed) {
    rt::GameObject* t = engine.assets().loadTemplate("prefabs/Crate");
    ASSERT_NE(t, nullptr);
    engine.destroy(t);
    EXPECT_TRUE(engine.log().contains("cannot destroy the template 'Crate'"));
    engine.destroy(t->getComponent<CoreProbe>());
    EXPECT_TRUE(engine.log().contains("cannot destroy CoreProbe of the template 'Crate'"));
    // Destruction is carried out at the end of a frame, so one must run before the checks below
    // can show that the refused requests left nothing pending.
    engine.frame();
    EXPECT_TRUE(t->isAlive());
    EXPECT_EQ(engine.assets().loadTemplate("prefabs/Crate"), t);
    rt::GameObject* copy = engine.instantiate(*t);
    // Shows that the refused request for the component alone did not remove it from the template.
    EXPECT_NE(copy->getComponent<CoreProbe>(), nullptr) << "copies still get every component";
}

}  // namespace
}  // namespace coretest
