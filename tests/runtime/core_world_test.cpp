// The world as a whole: references to destroyed things, searches, objects kept across scenes,
// and scene loading at once, at the end of the frame and in the background.
#include <gtest/gtest.h>

#include "runtime/assets/assets.hpp"
#include "runtime/assets/scenes.hpp"
#include "tests/runtime/core_probe.hpp"

namespace coretest {

// An interface some components implement; searches may name it.
class ICoreHittable {
public:
    virtual ~ICoreHittable() = default;
    virtual void hit() = 0;
};

// Deriving from both bases lets a search find the same component by its class or by the interface.
class CoreTarget : public rt::Component, public ICoreHittable {
public:
    int hits = 0;
    void hit() override { ++hits; }
    static void describe(rt::ComponentClass<CoreTarget>&) {}
};
RT_REGISTER_COMPONENT(CoreTarget);
// Makes the interface known by name, which findComponents("ICoreHittable") needs since it is given
// nothing but a string.
RT_REGISTER_INTERFACE(ICoreHittable);

namespace {

using Lines = std::vector<std::string>;
// The macro has to expand to a string literal, because it is joined to "/core" as an adjacent
// literal.
const std::string kData = PLATFORMER_TEST_DATA "/core";

class CoreWorld : public CoreTest {};

TEST_F(CoreWorld, RefsReadNoneAtOnceAndTheObjectIsFreedAtTheEndOfTheFrame) {
    rt::GameObject* a = probed("A");
    rt::GameObject* kid = probed("Kid", &a->transform());
    rt::Ref<rt::GameObject> ra = a, rk = kid;
    rt::Ref<CoreProbe> rc = a->getComponent<CoreProbe>();
    // A reference to the base class made from one to the derived class follows the same component
    // and must read as none together with it.
    rt::Ref<rt::Component> base = rc;
    engine.destroy(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rk) << "children go with their parent";
    EXPECT_FALSE(rc);
    EXPECT_FALSE(base);
    EXPECT_EQ(ra, nullptr);
    // The raw pointer may still be used here because the memory is held until the frame ends.
    // After engine.frame() below, only the references are looked at.
    EXPECT_TRUE(a->isDestroyed());
    EXPECT_EQ(engine.objects().size(), 2u) << "still held until the frame ends";
    EXPECT_TRUE(journal().empty()) << "its steps wait for the end of the frame";
    EXPECT_EQ(engine.find("A"), nullptr);
    // Even a search that includes inactive objects leaves out destroyed ones.
    EXPECT_EQ(engine.findObjectOfType<CoreProbe>(true), nullptr);
    EXPECT_TRUE(engine.rootObjects().empty());
    engine.frame();
    EXPECT_TRUE(engine.objects().empty());
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.get(), nullptr);
}

TEST_F(CoreWorld, SearchesSkipInactiveObjectsUnlessAsked) {
    rt::GameObject* on = engine.createObject("Guard");
    on->setTag("Player");
    on->addComponent<CoreTarget>();
    rt::GameObject* room = engine.createObject("Room");
    rt::GameObject* off = engine.createObject("Sleeper", &room->transform());
    off->setTag("Player");
    off->addComponent<CoreTarget>();
    rt::GameObject* deep = engine.createObject("Deep", &off->transform());
    // Deep is active itself, but an inactive parent hides it from the searches as well.
    off->setActive(false);

    EXPECT_EQ(engine.find("Guard"), on);
    EXPECT_EQ(engine.find("Sleeper"), nullptr);
    EXPECT_EQ(engine.find("Room/Sleeper"), nullptr);
    EXPECT_EQ(engine.find("Room/Sleeper/Deep"), nullptr);
    EXPECT_EQ(engine.findAllWithTag("Player"), (std::vector<rt::GameObject*>{on}));
    EXPECT_EQ(engine.findObjectsOfType<CoreTarget>().size(), 1u);
    EXPECT_EQ(engine.findObjectsOfType<CoreTarget>(true).size(), 2u);
    EXPECT_EQ(engine.findComponents("CoreTarget").size(), 1u);
    EXPECT_EQ(engine.findComponents("ICoreHittable", true).size(), 2u) << "by interface name";
    EXPECT_EQ(engine.findObjectsOfType<ICoreHittable>(true).size(), 2u);
    EXPECT_EQ(room->getComponentInChildren<CoreTarget>(), nullptr);
    EXPECT_NE(room->getComponentInChildren<CoreTarget>(true), nullptr);

    off->setActive(true);
    EXPECT_EQ(engine.find("Room/Sleeper/Deep"), deep);
    EXPECT_EQ(engine.find("Room/Sleeper"), off);
    // A bare name matches at any depth, while a name with slashes is followed from a root object
    // downwards.
    EXPECT_EQ(engine.find("Deep"), deep);
    EXPECT_EQ(engine.findWithTag("Player"), on);
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 2u);
    EXPECT_EQ(engine.find("Room/Nothing"), nullptr);
    // Sleeper exists, but every part of the path has to match, not just the last one.
    EXPECT_EQ(engine.find("Nowhere/Sleeper"), nullptr);
}

TEST_F(CoreWorld, KeptObjectsSurviveASceneUnload) {
    rt::GameObject* keep = probed("Music");
    rt::GameObject* keepKid = probed("Track", &keep->transform());
    rt::GameObject* level = probed("Level");
    rt::Ref<rt::GameObject> rl = level;
    engine.keepAcrossScenes(keepKid);  // keeps the whole tree it belongs to
    EXPECT_TRUE(keep->keepAcrossScenes());
    // Runs the first frame's steps before the journal is cleared, so that only what the unload
    // causes is left to compare.
    engine.frame();
    journal().clear();
    engine.unloadScene();
    EXPECT_FALSE(rl);
    // Called outside a frame, the unload carries out the destruction steps before it returns; no
    // further frame is needed. The kept objects write nothing at all.
    EXPECT_EQ(journal(), (Lines{"Level.onDisable", "Level.onDestroy"}));
    ASSERT_EQ(engine.objects().size(), 2u);
    EXPECT_TRUE(keep->activeInHierarchy());
    EXPECT_TRUE(keepKid->activeInHierarchy());
}

class CoreScenes : public ::testing::Test {
protected:
    // The journal is shared by all tests in the process, so it is emptied at both ends: leftovers
    // would break the exact comparisons here or in the next test.
    CoreScenes() { journal().clear(); }
    ~CoreScenes() override { journal().clear(); }
    rt::Engine engine{rt::EngineConfig{.assetsDir = kData, .echoLog = false}};
    rt::Scenes& scenes() { return engine.scenes(); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        // The engine's list still holds destroyed objects until the frame ends, hence the filter.
        // Inactive objects stay in the result.
        for (const auto& o : engine.objects())
            if (o->isAlive()) out.push_back(o->path());
        return out;
    }
};

TEST_F(CoreScenes, ListAndLoadNow) {
    ASSERT_TRUE(scenes().readList());
    ASSERT_EQ(scenes().list().size(), 4u);
    EXPECT_EQ(scenes().buildIndex("Level1"), 1);
    EXPECT_FALSE(scenes().buildIndex("Nowhere"));

    ASSERT_TRUE(scenes().loadNow("Title"));
    EXPECT_EQ(scenes().activeName(), "Title");
    EXPECT_EQ(scenes().activeIndex(), 0);
    rt::GameObject* logo = engine.find("Logo");
    ASSERT_NE(logo, nullptr);
    // Loading runs awake and onEnable at once; start waits for the next frame.
    EXPECT_EQ(journal(), (Lines{"Logo.awake", "Logo.onEnable"}));
    rt::GameObject* keeper = engine.createObject("Keeper");
    engine.keepAcrossScenes(keeper);
    engine.frame();
    journal().clear();

    ASSERT_TRUE(scenes().loadNow("Level1"));
    EXPECT_EQ(names(), (Lines{"Keeper", "Hero", "Hero/Hat", "Door"}));
    // The old scene is taken down completely before the first object of the new one wakes. Keeper
    // has no probe and so writes no lines.
    EXPECT_EQ(journal(), (Lines{"Logo.onDisable", "Logo.onDestroy", "Hero.awake", "Hero.onEnable"}));
    EXPECT_EQ(engine.findWithTag("Player"), engine.find("Hero"));
    rt::GameObject* door = nullptr;
    // Door is inactive and engine.find would skip it, so the test walks the full list instead.
    for (const auto& o : engine.objects())
        if (o->name() == "Door") door = o.get();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(engine.log().contains("scene \"Level1\" loaded"));
}

TEST_F(CoreScenes, FailedLoadsKeepTheCurrentScene) {
    ASSERT_TRUE(scenes().readList());
    ASSERT_TRUE(scenes().loadNow("Title"));
    // Three ways to fail: a name not in the list, a file that cannot be parsed and a file that
    // cannot be read. Each has to be noticed before the running scene is touched, as Title and its
    // Logo show afterwards.
    EXPECT_FALSE(scenes().loadNow("Nowhere"));
    EXPECT_TRUE(engine.log().contains("scene \"Nowhere\" is not in the scene list (scenes.json)"));
    EXPECT_FALSE(scenes().loadNow("Broken"));
    EXPECT_TRUE(engine.log().contains("scenes/broken.json:2: malformed JSON"));
    EXPECT_FALSE(scenes().loadNow("Lost"));
    EXPECT_TRUE(engine.log().contains("scenes/lost.json: cannot be read"));
    EXPECT_EQ(scenes().activeName(), "Title");
    EXPECT_NE(engine.find("Logo"), nullptr);
    scenes().load(17);
    EXPECT_TRUE(engine.log().contains("no scene with build index 17"));
}

TEST_F(CoreScenes, MissingSceneListIsReported) {
    // This folder has no scene list, so the same engine set-up fails at its first step.
    rt::Engine bare(rt::EngineConfig{.assetsDir = kData + "/prefabs", .echoLog = false});
    EXPECT_FALSE(bare.scenes().readList());
    EXPECT_TRUE(bare.log().contains("scenes.json: cannot be read"));
}

TEST_F(CoreScenes, LoadSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes().readList());
    ASSERT_TRUE(scenes().loadNow("Title"));
    rt::GameObject* logo = engine.find("Logo");
    journal().clear();
    // load only notes the request. The frame goes on through lateUpdate, and the switch follows at
    // its end.
    logo->getComponent<CoreProbe>()->hooks["update"] = [this](CoreProbe&) { scenes().load("Level1"); };
    engine.frame();
    EXPECT_EQ(journal(), (Lines{"Logo.start", "Logo.fixedUpdate", "Logo.update", "Logo.lateUpdate", "Logo.onDisable", "Logo.onDestroy",
                                "Hero.awake", "Hero.onEnable"}));
    EXPECT_EQ(scenes().activeName(), "Level1");
}

TEST_F(CoreScenes, SceneReplacedFromInsideAStepFreesTheOldOneAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes().readList());
    ASSERT_TRUE(scenes().loadNow("Title"));
    rt::GameObject* logo = engine.find("Logo");
    // Created after Logo, so its update would come later in the same frame. That makes it the
    // witness that a replaced scene gets no further steps.
    auto* second = engine.createObject("Second")->addComponent<CoreProbe>();
    engine.frame();
    journal().clear();
    logo->getComponent<CoreProbe>()->hooks["update"] = [this](CoreProbe&) {
        // loadNow is called from inside Logo's own update, so Logo is destroyed while its code is
        // still running. Its memory has to last until the frame ends.
        if (engine.time().frameCount() == 2) {
            EXPECT_TRUE(scenes().loadNow("Level1"));
        }
    };
    rt::Ref<CoreProbe> ref = second;
    engine.frame();
    EXPECT_FALSE(ref) << "the old scene reads as gone at once";
    EXPECT_TRUE(journalOf("Second.update").empty()) << "and gets no more steps";
    // Logo finishes the update it was in and gets no lateUpdate. Its last two steps come at the
    // end of the frame.
    EXPECT_EQ(journalOf("Logo."), (Lines{"Logo.fixedUpdate", "Logo.update", "Logo.onDisable", "Logo.onDestroy"}));
    EXPECT_EQ(scenes().activeName(), "Level1");
    EXPECT_NE(engine.find("Hero"), nullptr);
    EXPECT_EQ(engine.find("Logo"), nullptr);

    // The same for a bare unload from a routine.
    journal().clear();
    auto* hero = engine.find("Hero")->getComponent<CoreProbe>();
    hero->hooks["lateUpdate"] = [this](CoreProbe&) { engine.unloadScene(); };
    engine.frame();
    EXPECT_EQ(journalOf("Hero."), (Lines{"Hero.start", "Hero.fixedUpdate", "Hero.update", "Hero.lateUpdate",
                                         "Hero.onDisable", "Hero.onDestroy"}));
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(CoreScenes, LoadAsyncClimbsTo90PercentAndWaitsForActivation) {
    ASSERT_TRUE(scenes().readList());
    ASSERT_TRUE(scenes().loadNow("Title"));
    auto op = scenes().loadAsync("Level1");
    ASSERT_NE(op, nullptr);
    // Must be set before the first frame runs, or the load could switch scenes by itself as soon
    // as it is ready.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress, 0);
    float last = 0;
    // The bound of 10 frames keeps a stuck load from looping forever; the check after the loop
    // then reports it.
    for (int i = 0; i < 10 && op->progress < 0.9f; ++i) {
        engine.frame();
        EXPECT_GT(op->progress, last) << "progress moves every frame";
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    // Held at 0.9, the load stays ready for as long as activation is forbidden, without finishing
    // or failing.
    engine.runFrames(20);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scenes().activeName(), "Title");
    EXPECT_NE(engine.find("Logo"), nullptr) << "the old scene plays on meanwhile";
    EXPECT_EQ(engine.find("Hero"), nullptr);

    op->allowSceneActivation = true;
    // One frame after permission is given the switch is complete, because the loading work was
    // already done.
    engine.frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(scenes().activeName(), "Level1");
    EXPECT_NE(engine.find("Hero"), nullptr);
    EXPECT_EQ(engine.find("Logo"), nullptr);
}

TEST_F(CoreScenes, LoadAsyncOfABrokenSceneFails) {
    ASSERT_TRUE(scenes().readList());
    ASSERT_TRUE(scenes().loadNow("Title"));
    auto bad = scenes().loadAsync("Broken");
    // An unknown name still yields an operation to ask, not a null pointer. Failure shows as
    // isDone together with failed, so isDone alone does not mean the scene was loaded.
    auto unknown = scenes().loadAsync("Nowhere");
    engine.runFrames(5);
    for (auto* op : {bad.get(), unknown.get()}) {
        EXPECT_TRUE(op->isDone) << op->scene;
        EXPECT_TRUE(op->failed) << op->scene;
    }
    EXPECT_EQ(scenes().activeName(), "Title");
    EXPECT_NE(engine.find("Logo"), nullptr);
}

TEST_F(CoreScenes, ASceneSwitchDropsTheBackgroundLoadsOfTheSceneItReplaced) {
    ASSERT_TRUE(scenes().readList());
    ASSERT_TRUE(scenes().loadNow("Title"));
    // One key press asking for the same restart twice: at the end of the frame and in the background.
    auto op = scenes().loadAsync("Level1");
    scenes().load("Level1");
    engine.frame();
    ASSERT_EQ(scenes().activeName(), "Level1");
    // The dropped load is closed as done and failed, so code waiting on it does not wait forever.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    rt::GameObject* hero = engine.find("Hero");
    ASSERT_NE(hero, nullptr);
    // The id is compared and not the pointer, because a second load would free this hero and a new
    // one could be given the same address.
    const auto id = hero->instanceId();
    // Level1 is ready after four frames in the next test, so six would be enough for a load that
    // had not been dropped to replace the scene.
    engine.runFrames(6);
    ASSERT_NE(engine.find("Hero"), nullptr);
    EXPECT_EQ(engine.find("Hero")->instanceId(), id) << "the level was loaded a second time";
}

TEST_F(CoreScenes, PendingBackgroundLoadIsDroppedCleanlyWithTheEngine) {
    {
        // The engine lives in an inner scope so that its destructor has run before the journal is
        // checked below.
        rt::Engine e(rt::EngineConfig{.assetsDir = kData, .echoLog = false});
        ASSERT_TRUE(e.scenes().readList());
        auto op = e.scenes().loadAsync("Level1");
        op->allowSceneActivation = false;
        // By now the load is ready but not activated, so the engine goes away while it still holds
        // a scene that was never switched to.
        e.runFrames(4);
        EXPECT_FLOAT_EQ(op->progress, 0.9f);
    }
    EXPECT_TRUE(journal().empty()) << "built objects never joined a world: " << joined(journal());
}

// A search repeated every frame is kept by the engine: what joins or leaves the world later
// shows in the next answer, in creation order as a full search would give it.
TEST_F(CoreWorld, SearchesByTypeFollowWhatJoinsAndLeavesTheWorld) {
    auto names = [this](bool includeInactive) {
        Lines out;
        for (rt::Component* c : engine.findComponents("ICoreHittable", includeInactive)) out.push_back(c->gameObject().name());
        return out;
    };
    rt::GameObject* first = engine.createObject("First");
    rt::GameObject* second = engine.createObject("Second");
    second->addComponent<CoreTarget>();
    // This first search gives the engine an answer to keep; the changes that follow must all reach
    // it.
    EXPECT_EQ(names(false), (Lines{"Second"}));
    first->addComponent<CoreTarget>();  // an older object gains one: it comes first
    rt::GameObject* third = engine.createObject("Third");
    third->addComponent<CoreTarget>();
    EXPECT_EQ(names(false), (Lines{"First", "Second", "Third"}));
    // The copy brings a target component of its own and, as the newest object, goes to the end.
    rt::GameObject* copy = engine.instantiate(*third);
    copy->setName("Copy");
    EXPECT_EQ(names(false), (Lines{"First", "Second", "Third", "Copy"}));
    second->setActive(false);
    EXPECT_EQ(names(false), (Lines{"First", "Third", "Copy"}));
    EXPECT_EQ(names(true), (Lines{"First", "Second", "Third", "Copy"}));
    // Both ways of leaving are covered: a component taken off an object that stays, and a whole
    // object destroyed.
    engine.destroy(first->getComponent<CoreTarget>());
    engine.destroy(third);
    EXPECT_EQ(names(true), (Lines{"Second", "Copy"})) << "gone at once";
    // The frames free the destroyed parts, so a kept answer that still pointed to them would now
    // be reading freed memory.
    engine.runFrames(2);
    EXPECT_EQ(names(true), (Lines{"Second", "Copy"})) << "and after their memory is freed";
}

}  // namespace
}  // namespace coretest
