/*
 * Checks SpawnSystemHelper, a component that makes inactive copies of templates ahead of time and
 * hands them out in rotation, inside a running engine fed from the pool test data. Requests go
 * through static calls that act on whichever pool SpawnSystemHelper::instance refers to, so a pool
 * must exist before they can do more than log. The tests then look into that pool's public
 * containers, both keyed by the template's instance id. Engine::frame drives the rest: it runs the
 * start step that preloads the level's lists, and it frees destroyed objects. A refused request
 * shows as a null result plus a log entry.
 */
#include "services/spawn_system_helper.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/assets.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/core/engine.hpp"

namespace {

// Counts the lifecycle steps a copy goes through, so that tests can see what the pool ran.
class PoolProbe : public rt::Component {
public:
    // Counters rather than flags, so that a step run twice shows as 2 and fails the test.
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    static void describe(rt::ComponentClass<PoolProbe>&) {}
};
// No test adds a PoolProbe by hand; the copies have one because the Probe template carries it.
RT_REGISTER_COMPONENT(PoolProbe);

// Allows 1e-5 per axis for float rounding. EXPECT rather than ASSERT lets one failure report all
// three axes, and the object's name tells which copy was wrong.
void expectAt(const rt::GameObject& obj, rt::Vec3 want) {
    rt::Vec3 p = obj.transform().position();
    EXPECT_NEAR(p.x, want.x, 1e-5f) << obj.name();
    EXPECT_NEAR(p.y, want.y, 1e-5f) << obj.name();
    EXPECT_NEAR(p.z, want.z, 1e-5f) << obj.name();
}

// gtest builds a new fixture for each test, so the objects and the log start fresh with the
// engine. SpawnSystemHelper::instance is static and outlives the fixture; the tests depend on a
// pool letting go of it when its engine is torn down.
class PoolTest : public ::testing::Test {
protected:
    // Turning echoLog off does not stop entries from being kept; logged() and count() read them.
    std::unique_ptr<rt::Engine> engine = std::make_unique<rt::Engine>(
        rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/pool", .echoLog = false});

    // Returns the same object for the same path, which the tests use to compare pointers. The
    // check is an EXPECT because gtest's ASSERT macros return void and cannot be used in a
    // function that returns a value.
    rt::GameObject* tmpl(const std::string& path) {
        rt::GameObject* t = engine->assets().loadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    // Adding the component runs its awake at once, which sets the static instance, so callers can
    // preload on the next line. Its start waits for the next frame, which leaves time to fill
    // objectsToPreload by hand.
    SpawnSystemHelper* makePool(const std::string& name = "Pool") {
        return engine->createObject(name)->addComponent<SpawnSystemHelper>();
    }
    // A snapshot in creation order: it does not follow later preloads, so tests take a new one
    // after adding copies. at() throws for a template without an entry, so call this only for one
    // that was preloaded.
    static std::vector<rt::GameObject*> copiesOf(SpawnSystemHelper& pool, const rt::GameObject& t) {
        std::vector<rt::GameObject*> out;
        for (const auto& r : pool.instantiatedObjects.at(t.instanceId())) out.push_back(r.get());
        return out;
    }
    // True when one single entry of the given level holds all the fragments; fragments spread over
    // two entries do not count. The match is by substring, so the fragment "12" is also found in
    // "112".
    bool logged(rt::LogLevel level, std::initializer_list<std::string> fragments) const {
        for (const auto& e : engine->log().pending()) {
            if (e.level != level) continue;
            bool all = true;
            for (const auto& f : fragments) all = all && e.message.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    // Two templates can both be named Spark, so messages are expected to carry this id beside the
    // name.
    std::string idOf(const rt::GameObject& t) const { return std::to_string(t.instanceId()); }
};

TEST_F(PoolTest, CopiesAreMadeInactiveAboveTheLevelWithTheTemplateRotation) {
    rt::GameObject* probe = tmpl("Probe");
    SpawnSystemHelper* pool = makePool();
    // Taken after the pool object is made, so that the difference counts copies only.
    const std::size_t before = engine->objects().size();
    SpawnSystemHelper::PreloadObject(probe, 2);

    auto copies = copiesOf(*pool, *probe);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(engine->objects().size(), before + 2);
    EXPECT_NE(copies[0], copies[1]);
    for (rt::GameObject* c : copies) {
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c, probe);
        EXPECT_FALSE(c->isTemplate());
        EXPECT_EQ(c->name(), "Probe");
        EXPECT_FALSE(c->activeSelf());
        EXPECT_FALSE(c->hideInListing);
        expectAt(*c, {0, 100, 0});  // not the template's (5, 5)
        EXPECT_NEAR(c->transform().eulerAngles().z, 30.0f, 1e-3f);
        // The copy really lived for a moment (awake, enable) and was switched off again.
        auto* p = c->getComponent<PoolProbe>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->awakes, 1);
        EXPECT_EQ(p->enables, 1);
        EXPECT_EQ(p->disables, 1);
    }
    // The template itself is left as it was.
    expectAt(*probe, {5, 5, 0});
    EXPECT_TRUE(probe->isTemplate());
    // The preload itself creates the cursor entry. Its value is the index of the copy to hand out
    // next, so 0 means that none has been given out yet.
    EXPECT_EQ(pool->poolCursors.at(probe->instanceId()), 0);

    // The flag is read when a copy is made: copies 0 and 1 stay listed, and only copy 2, made
    // after the change, is hidden.
    pool->hideObjectsInHierarchy = true;
    SpawnSystemHelper::PreloadObject(probe, 1);
    copies = copiesOf(*pool, *probe);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_FALSE(copies[1]->hideInListing);
    EXPECT_TRUE(copies[2]->hideInListing);
}

// Treats the copies as a ring with no notion of a free one. Seven requests over three copies give
// 0, 1, 2, 0, 1, 2, 0, so the turn wraps twice.
TEST_F(PoolTest, HandsOutCopiesInCreationOrderWhetherOrNotTheyAreInUse) {
    rt::GameObject* spark = tmpl("Spark");
    SpawnSystemHelper* pool = makePool();
    SpawnSystemHelper::PreloadObject(spark, 3);
    auto copies = copiesOf(*pool, *spark);

    struct Step { bool activate; std::size_t expectIndex; };
    // Copy 0 is still active (in use) when its turn comes again: it is taken over all the same.
    const Step steps[] = {{true, 0}, {false, 1}, {true, 2}, {true, 0}, {true, 1}, {false, 2}, {true, 0}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // Must be read before the request, which may change it. Request 5 asks for copy 2 without
        // activating it, but request 2 had already switched it on, so it is expected to stay
        // active.
        const bool wasActive = copies[steps[i].expectIndex]->activeSelf();
        rt::GameObject* got = SpawnSystemHelper::GetNextObject(spark, steps[i].activate);
        EXPECT_EQ(got, copies[steps[i].expectIndex]) << "request " << i;
        ASSERT_NE(got, nullptr);
        // Not asked to activate: it stays as it was (inactive when fresh), and the turn still moves on.
        EXPECT_EQ(got->activeSelf(), steps[i].activate || wasActive) << "request " << i;
        // After copy 2 the expected cursor is (2 + 1) % 3 = 0: the stored value is already
        // wrapped, not a running total of requests.
        EXPECT_EQ(pool->poolCursors.at(spark->instanceId()), static_cast<std::int32_t>((steps[i].expectIndex + 1) % 3))
            << "the turn must stay within the copies";
        engine->frame();
    }
    EXPECT_EQ(engine->log().count(rt::LogLevel::Error), 0);
}

// Pools are kept by instance id. Keyed by name, these two templates would share one list of 2 + 3
// = 5 copies and a single turn.
TEST_F(PoolTest, TemplatesWithTheSameNameHaveSeparatePools) {
    rt::GameObject* a = tmpl("Spark");
    rt::GameObject* b = tmpl("other/Spark");
    ASSERT_EQ(a->name(), b->name());
    ASSERT_NE(a->instanceId(), b->instanceId());
    SpawnSystemHelper* pool = makePool();
    SpawnSystemHelper::PreloadObject(a, 2);
    SpawnSystemHelper::PreloadObject(b, 3);
    auto ca = copiesOf(*pool, *a);
    auto cb = copiesOf(*pool, *b);
    ASSERT_EQ(ca.size(), 2u);
    ASSERT_EQ(cb.size(), 3u);

    // Interleaved requests: each template keeps its own turn.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(a, true), ca[0]);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(b, true), cb[0]);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(b, true), cb[1]);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(a, true), ca[1]);
    // Template a wraps after its two copies while b still stands at index 2, so neither request
    // stream moves the other's cursor.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(a, true), ca[0]);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(b, true), cb[2]);

    // Emptying one leaves the other whole.
    SpawnSystemHelper::UnloadObjects(a);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(a, true), nullptr);
    // The last request for b gave out copy 2, the end of its list, so its turn is back at 0.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(b, true), cb[0]);
}

// The overload with a position takes its turn from the same cursor as the plain one. It moves the
// copy whether or not it activates it, and sets z to 0 instead of keeping the old depth.
TEST_F(PoolTest, PositionVariantMovesTheCopyToXYWithZeroDepth) {
    rt::GameObject* spark = tmpl("Spark");
    SpawnSystemHelper* pool = makePool();
    SpawnSystemHelper::PreloadObject(spark, 2);
    auto copies = copiesOf(*pool, *spark);
    copies[0]->transform().setPosition({9, 9, 7});  // left somewhere with depth by an earlier use

    rt::GameObject* first = SpawnSystemHelper::GetNextObject(spark, true, rt::Vec2{3.5f, -2});
    ASSERT_EQ(first, copies[0]);
    expectAt(*first, {3.5f, -2, 0});
    EXPECT_TRUE(first->activeSelf());

    rt::GameObject* second = SpawnSystemHelper::GetNextObject(spark, false, rt::Vec2{-1, 4});
    ASSERT_EQ(second, copies[1]);
    expectAt(*second, {-1, 4, 0});
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(PoolTest, ARequestForATemplateNeverPreloadedLogsItsNameAndIdAndChangesNothing) {
    rt::GameObject* spark = tmpl("Spark");
    rt::GameObject* probe = tmpl("Probe");
    SpawnSystemHelper* pool = makePool();
    // With another template in the pool, the requests below fail because of their own template and
    // not because the pool is empty.
    SpawnSystemHelper::PreloadObject(spark, 1);
    const std::size_t before = engine->objects().size();

    EXPECT_EQ(SpawnSystemHelper::GetNextObject(probe, true), nullptr);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(probe, true, rt::Vec2{1, 1}), nullptr);
    EXPECT_TRUE(logged(rt::LogLevel::Error, {"Probe", idOf(*probe), "not been preloaded"}));
    EXPECT_EQ(engine->objects().size(), before);
    // A lookup that inserts, as operator[] does on a standard map, would leave an entry without
    // copies behind. Later requests would then report a pool with no copies instead of a template
    // that was never preloaded.
    EXPECT_FALSE(pool->poolCursors.contains(probe->instanceId()));
    EXPECT_FALSE(pool->instantiatedObjects.contains(probe->instanceId()));
}

TEST_F(PoolTest, UnloadDestroysTheCopiesAndForgetsTheTemplate) {
    rt::GameObject* spark = tmpl("Spark");
    SpawnSystemHelper* pool = makePool();
    SpawnSystemHelper::PreloadObject(spark, 3);
    // Copies the whole list, so it survives the entry being erased. It holds Ref objects because
    // they read as false once their target is destroyed, while a raw pointer would give no sign of
    // it.
    std::vector<rt::Ref<rt::GameObject>> copies(pool->instantiatedObjects.at(spark->instanceId()));
    // Activates copy 0 and moves the turn to 1, so that the unload has a copy in use and an
    // advanced cursor to drop.
    SpawnSystemHelper::GetNextObject(spark, true);
    const std::size_t before = engine->objects().size();

    SpawnSystemHelper::UnloadObjects(spark);
    for (const auto& c : copies) EXPECT_FALSE(c) << "a copy outlived the unload";
    EXPECT_FALSE(pool->instantiatedObjects.contains(spark->instanceId()));
    EXPECT_FALSE(pool->poolCursors.contains(spark->instanceId()));
    // The references above read as gone as soon as the unload returns. The object count is
    // compared only after a frame, because that is where destroyed objects are freed.
    engine->frame();
    EXPECT_EQ(engine->objects().size(), before - 3);

    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
    EXPECT_TRUE(logged(rt::LogLevel::Error, {"Spark", idOf(*spark), "not been preloaded"}));

    // A second unload finds nothing: a warning, nothing else.
    SpawnSystemHelper::UnloadObjects(spark);
    EXPECT_TRUE(logged(rt::LogLevel::Warning, {"no preloaded objects", "Spark", idOf(*spark)}));
    EXPECT_EQ(engine->objects().size(), before - 3);

    // The template can be preloaded afresh, from copy 0 again.
    SpawnSystemHelper::PreloadObject(spark, 1);
    // A cursor left at 1 from before the unload would point past the single new copy.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), copiesOf(*pool, *spark)[0]);
}

// A second preload extends the existing list and leaves the cursor alone. One request has moved it
// to 1, so with four copies the next ones give 1, 2, 3 and then (3 + 1) % 4 = 0.
TEST_F(PoolTest, PreloadingTwiceAppendsAndKeepsTheTurn) {
    rt::GameObject* spark = tmpl("Spark");
    SpawnSystemHelper* pool = makePool();
    SpawnSystemHelper::PreloadObject(spark, 2);
    auto firstBatch = copiesOf(*pool, *spark);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), firstBatch[0]);

    SpawnSystemHelper::PreloadObject(spark, 2);
    auto all = copiesOf(*pool, *spark);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], firstBatch[0]);
    EXPECT_EQ(all[1], firstBatch[1]);
    // The turn is where it was and now runs over all four.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), all[1]);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), all[2]);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), all[3]);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), all[0]);
}

TEST_F(PoolTest, ZeroOrNegativeCountMakesNoCopiesAndRequestsGetNone) {
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        // A separate engine per count, because the warnings are counted exactly: in a shared log
        // the second round would find 2 instead of 1.
        rt::Engine e(rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/pool", .echoLog = false});
        rt::GameObject* spark = e.assets().loadTemplate("Spark");
        ASSERT_NE(spark, nullptr);
        e.createObject("Pool")->addComponent<SpawnSystemHelper>();
        const std::size_t before = e.objects().size();

        SpawnSystemHelper::PreloadObject(spark, count);
        EXPECT_EQ(e.objects().size(), before);
        EXPECT_TRUE(e.log().contains(std::to_string(count) + " copies"));
        // Counted before the requests below, which log messages of their own.
        EXPECT_EQ(e.log().count(rt::LogLevel::Warning), 1);

        // Zero copies leave no index to give out, and a step such as (0 + 1) % 0 is undefined, so
        // a request has to stop before it picks a copy.
        EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
        EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true, rt::Vec2{1, 2}), nullptr);
        EXPECT_TRUE(e.log().contains("no copies"));
        // The template counts as preloaded: a later preload fills the same pool.
        SpawnSystemHelper::PreloadObject(spark, 1);
        EXPECT_NE(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
        e.frame();
    }
}

// A destroyed copy keeps its slot; the list is not closed up. With one of two copies gone, every
// second request gives null, so callers must expect null even for a preloaded template.
TEST_F(PoolTest, ACopyDestroyedElsewhereIsHandedOutAsNoneWithAWarning) {
    rt::GameObject* spark = tmpl("Spark");
    SpawnSystemHelper* pool = makePool();
    SpawnSystemHelper::PreloadObject(spark, 2);
    auto copies = copiesOf(*pool, *spark);
    // After the frame below copies[0] dangles, so only copies[1] is used from there on.
    engine->destroy(copies[0]);
    engine->frame();  // freed: the pool's reference must not reach freed memory

    // Uses the overload with a position, which must notice the missing copy before it tries to
    // move it.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true, rt::Vec2{1, 1}), nullptr);
    EXPECT_TRUE(logged(rt::LogLevel::Warning, {"copy 0", "Spark", "destroyed"}));
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), copies[1]);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);  // its turn comes round again
    EXPECT_EQ(engine->log().count(rt::LogLevel::Error), 0);

    // The list now holds one dead and one live reference, and unloading has to cope with both.
    SpawnSystemHelper::UnloadObjects(spark);
    engine->frame();
    EXPECT_FALSE(pool->instantiatedObjects.contains(spark->instanceId()));
}

TEST_F(PoolTest, EmptyTemplateReferencesAreReportedNotFollowed) {
    SpawnSystemHelper* pool = makePool();
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(nullptr, true), nullptr);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(nullptr, true, rt::Vec2{}), nullptr);
    SpawnSystemHelper::PreloadObject(nullptr, 2);
    SpawnSystemHelper::UnloadObjects(nullptr);
    // Two requests, one preload and one unload, each reporting its null template once: 4 errors.
    EXPECT_EQ(engine->log().count(rt::LogLevel::Error), 4);
    EXPECT_TRUE(pool->instantiatedObjects.empty());

    // A list entry that names nothing (a missing asset in the level data) is skipped; the rest loads.
    rt::GameObject* spark = tmpl("Spark");
    // Filled between awake and start: the frame below runs start, which reads both lists and pairs
    // them by index.
    pool->objectsToPreload = {nullptr, spark};
    pool->objectsToPreloadTimes = {4, 2};
    engine->frame();
    EXPECT_TRUE(logged(rt::LogLevel::Error, {"objectsToPreload[0]"}));
    // Skipping entry 0 must not shift the pairing: spark at index 1 gets its own count of 2, not
    // the 4 that belonged to the null entry.
    EXPECT_EQ(copiesOf(*pool, *spark).size(), 2u);
    // True although one entry failed: it says that start has gone through the lists, not that each
    // entry produced copies.
    EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
}

TEST_F(PoolTest, StartPreloadsTheListsOfTheLevelData) {
    ASSERT_TRUE(engine->scenes().readList());
    ASSERT_TRUE(engine->scenes().loadNow("LevelA"));
    ASSERT_TRUE(SpawnSystemHelper::instance);
    SpawnSystemHelper* pool = SpawnSystemHelper::instance.get();
    EXPECT_EQ(pool->gameObject().name(), "Pool");
    EXPECT_FALSE(SpawnSystemHelper::AllObjectsLoaded());  // awake ran, start has not yet
    EXPECT_TRUE(pool->hideObjectsInHierarchy);
    ASSERT_EQ(pool->objectsToPreload.size(), 2u);
    EXPECT_EQ(pool->objectsToPreloadTimes, (std::vector<int>{3, 2}));

    engine->frame();
    EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
    EXPECT_TRUE(pool->allObjectsLoaded);
    rt::GameObject* a = tmpl("Spark");
    rt::GameObject* b = tmpl("other/Spark");
    // References in the level data and loads by path lead to the same template object, so the
    // instance ids used as keys agree whichever way a caller obtained it.
    EXPECT_EQ(pool->objectsToPreload[0].get(), a);
    EXPECT_EQ(pool->objectsToPreload[1].get(), b);
    auto ca = copiesOf(*pool, *a);
    auto cb = copiesOf(*pool, *b);
    EXPECT_EQ(ca.size(), 3u);
    EXPECT_EQ(cb.size(), 2u);
    for (auto* c : ca) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_TRUE(c->hideInListing);
    }
    // Callers pass their template fields straight in.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(pool->objectsToPreload[1], true), cb[0]);
    EXPECT_EQ(engine->log().count(rt::LogLevel::Error), 0);
}

TEST_F(PoolTest, MismatchedListLengthsPreloadTheCommonPartAndNameBothFields) {
    // The expected number of preloaded templates is the shorter of the two lengths: 2 and 1 give
    // 1, 1 and 3 give 1, 2 and 0 give 0.
    struct Case { std::size_t templates; std::vector<int> times; std::size_t preloaded; };
    const Case cases[] = {{2, {2}, 1}, {1, {2, 5, 1}, 1}, {2, {}, 0}};
    for (const Case& c : cases) {
        // Packs both lengths into one number for the failure trace: 2 templates with 1 count show
        // as 21, 1 with 3 as 13, 2 with none as 20.
        SCOPED_TRACE(c.templates * 10 + c.times.size());
        rt::Engine e(rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/pool", .echoLog = false});
        std::vector<rt::GameObject*> ts = {e.assets().loadTemplate("Spark"), e.assets().loadTemplate("other/Spark")};
        auto* pool = e.createObject("Pool")->addComponent<SpawnSystemHelper>();
        for (std::size_t i = 0; i < c.templates; ++i) pool->objectsToPreload.emplace_back(ts[i]);
        pool->objectsToPreloadTimes = c.times;
        e.frame();
        // Set even in the case that preloads nothing, so that code polling for it does not wait
        // forever.
        EXPECT_TRUE(pool->allObjectsLoaded);
        EXPECT_EQ(pool->instantiatedObjects.size(), c.preloaded);
        for (std::size_t i = 0; i < c.preloaded; ++i)
            EXPECT_EQ(pool->instantiatedObjects.at(ts[i]->instanceId()).size(), static_cast<std::size_t>(c.times[i]));
        ASSERT_EQ(e.log().count(rt::LogLevel::Error), 1);
        EXPECT_TRUE(e.log().contains("objectsToPreload has"));
        EXPECT_TRUE(e.log().contains("objectsToPreloadTimes has"));
    }
}

TEST_F(PoolTest, ASecondPoolWarnsAndTheNewestWins) {
    rt::GameObject* spark = tmpl("Spark");
    SpawnSystemHelper* first = makePool("First");
    EXPECT_EQ(engine->log().count(rt::LogLevel::Warning), 0);
    first->objectsToPreload = {spark};
    first->objectsToPreloadTimes = {2};
    SpawnSystemHelper* second = makePool("Second");
    EXPECT_TRUE(logged(rt::LogLevel::Warning, {"only one pool", "Second", "First"}));
    EXPECT_EQ(SpawnSystemHelper::instance.get(), second);

    // The first pool's list still reaches the scene's pool, the one that requests go to.
    engine->frame();
    // The first pool's start runs after the second has taken over, and its preload goes through
    // the static instance. The copies therefore land in second, and first's own container stays
    // empty.
    EXPECT_TRUE(first->instantiatedObjects.empty());
    ASSERT_EQ(second->instantiatedObjects.at(spark->instanceId()).size(), 2u);
    EXPECT_NE(SpawnSystemHelper::GetNextObject(spark, true), nullptr);

    // Destroying the replaced pool leaves the newest in place.
    engine->destroy(&first->gameObject());
    engine->frame();
    EXPECT_EQ(SpawnSystemHelper::instance.get(), second);
}

TEST_F(PoolTest, ADestroyedPoolIsNeverReachedAgain) {
    rt::GameObject* spark = tmpl("Spark");
    SpawnSystemHelper* pool = makePool();
    SpawnSystemHelper::PreloadObject(spark, 1);
    engine->destroy(&pool->gameObject());
    EXPECT_FALSE(SpawnSystemHelper::instance);  // reads as none at once
    engine->frame();
    // The boolean test already fails for a destroyed target while the pointer may still be stored;
    // raw() shows that the reference itself was reset.
    EXPECT_EQ(SpawnSystemHelper::instance.raw(), nullptr);  // and lets go of it once freed

    // These four calls each log an error of their own, unlike AllObjectsLoaded further down, which
    // reports the same missing pool once.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true, rt::Vec2{}), nullptr);
    SpawnSystemHelper::PreloadObject(spark, 1);
    SpawnSystemHelper::UnloadObjects(spark);
    // Reported in the template's engine, naming the template.
    EXPECT_EQ(engine->log().count(rt::LogLevel::Error), 4);
    EXPECT_TRUE(logged(rt::LogLevel::Error, {"no pool", "Spark"}));
    // Asked without a template there is no engine at hand: the running one's log hears of it,
    // once until a pool comes back.
    EXPECT_FALSE(SpawnSystemHelper::AllObjectsLoaded());
    EXPECT_FALSE(SpawnSystemHelper::AllObjectsLoaded());
    EXPECT_TRUE(logged(rt::LogLevel::Error, {"AllObjectsLoaded: there is no pool"}));
    // The 4 errors from before plus 1 for both polls together.
    EXPECT_EQ(engine->log().count(rt::LogLevel::Error), 5) << "polled every frame, it must not flood";
}

TEST_F(PoolTest, EachLevelBringsItsOwnPoolAndTheOldCopiesDieWithTheirScene) {
    ASSERT_TRUE(engine->scenes().readList());
    ASSERT_TRUE(engine->scenes().loadNow("LevelA"));
    engine->frame();
    // The templates outlast the scene switches below, unlike the copies, so these two pointers
    // stay usable throughout the test.
    rt::GameObject* spark = tmpl("Spark");
    rt::GameObject* probe = tmpl("Probe");
    // Held as Ref because the switch destroys both targets, and only a Ref can be asked afterwards
    // whether its target still lives.
    rt::Ref<SpawnSystemHelper> poolA = SpawnSystemHelper::instance;
    rt::Ref<rt::GameObject> sparkCopy = SpawnSystemHelper::GetNextObject(spark, true);
    ASSERT_TRUE(sparkCopy);

    engine->scenes().load("LevelB");
    engine->frame();  // the switch happens at the end of this frame
    EXPECT_FALSE(poolA);
    EXPECT_FALSE(sparkCopy);
    ASSERT_TRUE(SpawnSystemHelper::instance);
    EXPECT_EQ(SpawnSystemHelper::instance->gameObject().name(), "Effects");
    EXPECT_FALSE(logged(rt::LogLevel::Warning, {"only one pool"}));  // the old pool was gone first
    // The switching frame only got as far as the new pool's awake. Its start, and with it the
    // preloading of LevelB's list, runs in this one.
    engine->frame();
    EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);  // level B never listed it
    EXPECT_TRUE(logged(rt::LogLevel::Error, {"Spark", "not been preloaded"}));
    rt::GameObject* p = SpawnSystemHelper::GetNextObject(probe, true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->activeInHierarchy());

    // A scene without a pool: requests get none and say why.
    engine->scenes().load("Menu");
    // One frame is enough here: the switch removes LevelB's pool, and there is no new pool whose
    // start has to run.
    engine->frame();
    EXPECT_FALSE(SpawnSystemHelper::instance);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(probe, true), nullptr);
    EXPECT_TRUE(logged(rt::LogLevel::Error, {"no pool", "Probe"}));
}

// A plain TEST, because the fixture's engine would still be running after the inner scope and its
// log would receive the messages that are expected on stderr here.
TEST(PoolLifetime, TearingDownTheEngineLeavesNoPoolBehind) {
    {
        rt::Engine e(rt::EngineConfig{.echoLog = false});
        e.createObject("Pool")->addComponent<SpawnSystemHelper>();
        ASSERT_TRUE(SpawnSystemHelper::instance);
    }
    EXPECT_FALSE(SpawnSystemHelper::instance);
    EXPECT_EQ(SpawnSystemHelper::instance.raw(), nullptr);  // its destruction step let go of it
    // Started after the engine is gone, since messages without a running engine go to stderr.
    // GetCapturedStderr ends the capture and has to follow it.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SpawnSystemHelper::AllObjectsLoaded());
    // Template and pool are both missing here, and the message looked for below is the one about
    // the pool.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(nullptr, true), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("GetNextObject: there is no pool"), std::string::npos);
}

}  // namespace
