// Particle systems: emission (bursts, rate, cap, switching it off), lifetimes, stopping,
// gravity and drag, the simulation spaces, the game clock, repeatability, pooled replays,
// loading from data and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/particles/particle_keys.hpp"
#include "runtime/particles/particle_system.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace rt {
namespace {

// Drives ParticleSystem components through an engine, frame by frame, and checks the particle
// counts, positions, log entries and pixels that result. The Particles fixture supplies the engine
// and add(), which makes a quiet system; each test then sets only the fields it studies before
// stepping. ParticleDrawingTest builds on it with a software renderer and a camera, while
// ParticleData points its engine at template files. A step lasts 1/60 s and a burst at time 0
// fires in the first one, so the expected numbers come from counting frames. Fields are set before
// the first frame, because that frame already emits.
constexpr float kStep = 1.0f / 60.0f;

struct Particles : ::testing::Test {
    Engine engine{EngineConfig{.echoLog = false}};

    Particles() { registerParticleComponents(); }

    // A one-shot system: no rate, no bursts, long-lived still particles unless a test says so.
    ParticleSystem* add(const char* name = "Fx", Vec3 pos = {}) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(pos);
        auto* ps = o->addComponent<ParticleSystem>();
        // With the rate at 0, the bursts a test adds are the one source of particles, so counts
        // can be compared exactly.
        ps->rateOverTime = 0;
        // The pair holds the two ends of a range, so equal ends give each particle the same value.
        // Ten seconds outlasts the runs of the tests that keep it, so no particle dies in the
        // middle of a count.
        ps->startLifetime = {10, 10};
        ps->startSpeed = {0, 0};
        // Five seconds are 300 steps, more than the tests that keep this value run, so their cycle
        // does not end unnoticed.
        ps->duration = 5;
        return ps;
    }
};

TEST_F(Particles, BurstEmitsExactlyItsCountOncePerCycleAndTheCapHolds) {
    ParticleSystem* ps = add();
    // A burst is a time in the cycle and a count: 7 particles at the start and 3 half a second in.
    ps->bursts = {{0, 7}, {0.5f, 3}};
    ps->duration = 1;
    ps->looping = true;
    engine.frame();
    EXPECT_EQ(ps->particleCount(), 7) << "the burst at 0 fires in the first step";
    // 21 steps in all, or 0.35 s, which is still short of the second burst.
    engine.runFrames(20);
    EXPECT_EQ(ps->particleCount(), 7) << "and only once";
    engine.runFrames(20);  // 41 steps: past 0.5 s
    EXPECT_EQ(ps->particleCount(), 10);
    // The total becomes 7 + 3 + 7 = 17, since looping fires the first burst again and the 10 s
    // lifetime keeps the earlier particles alive.
    engine.runFrames(20);  // 61 steps: past 1 s, the next cycle's burst at 0
    EXPECT_EQ(ps->particleCount(), 17);

    ParticleSystem* capped = add("Capped");
    capped->bursts = {{0, 50}};
    capped->maxParticles = 20;
    engine.frame();
    EXPECT_EQ(capped->particleCount(), 20);
}

TEST_F(Particles, ABurstIsFiredForEachCycleALongStepCrosses) {
    ParticleSystem* ps = add();
    ps->bursts = {{0.05f, 2}};
    ps->duration = 0.1f;
    ps->looping = true;
    // simulate() is called directly because an engine frame is far too short to cross several
    // cycles at once. The following burst would come at 0.35 s, so three bursts of 2 make 6.
    ps->simulate(0.33f);  // 0..0.33 crosses the bursts at 0.05, 0.15, 0.25
    EXPECT_EQ(ps->particleCount(), 6);
    // The time past the end of a cycle is carried over, not dropped: 0.33 s less three cycles of
    // 0.1 s leaves 0.03 s.
    EXPECT_NEAR(ps->cycleTime(), 0.03f, 1e-4f);
}

TEST_F(Particles, RateEmitsItsParticlesASecondWithoutLosingFractions) {
    ParticleSystem* ps = add();
    // A step is worth about 0.417 of a particle. Truncating or rounding each step by itself would
    // emit nothing at all, so the remainder has to be carried from step to step to reach 25.
    ps->rateOverTime = 25;  // 25/60 a step: whole particles only now and then
    engine.runFrames(60);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(Particles, ParticlesDieWhenTheirLifetimeEndsAndANonLoopingSystemThenStops) {
    ParticleSystem* ps = add();
    ps->startLifetime = {0.5f, 0.5f};
    // The cycle ends at 0.25 s but the particles live for 0.5 s, which leaves a stretch with no
    // emission in which the system still counts as playing.
    ps->duration = 0.25f;
    ps->bursts = {{0, 5}};
    engine.runFrames(28);  // 0.45 s
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isPlaying()) << "the cycle is over but its particles still live";
    engine.runFrames(4);  // 0.53 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // One more second spans four cycles of 0.25 s, so a system that looped would have fired its
    // burst again and would show particles here.
    engine.runFrames(60);
    EXPECT_EQ(ps->particleCount(), 0) << "nothing is emitted after the cycle without looping";
}

TEST_F(Particles, NoEmissionWhileDisabledAndItResumesWhenEnabled) {
    ParticleSystem* ps = add();
    // This is one particle a step, so any emission saved up while disabled would show: making up
    // for the 40 disabled frames would add 40 particles at once.
    ps->rateOverTime = 60;
    ps->bursts = {{0, 5}, {0.5f, 5}};
    ps->setEmission(false);
    EXPECT_FALSE(ps->emissionEnabled());
    engine.runFrames(40);
    EXPECT_EQ(ps->particleCount(), 0) << "neither the rate nor a burst emits";
    // Switching emission off is not a stop. The system goes on playing and its cycle time moves
    // on, which is why bursts can pass unfired.
    EXPECT_TRUE(ps->isPlaying());
    ps->setEmission(true);
    engine.runFrames(1);
    EXPECT_EQ(ps->particleCount(), 1) << "the rate goes on; the burst at 0 has passed";
    engine.runFrames(1);  // 42 steps: 0.7 s, the burst at 0.5 s passed while disabled
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(Particles, StopEndsEmissionAndLetsLiveParticlesFinish) {
    ParticleSystem* ps = add();
    ps->rateOverTime = 60;
    ps->startLifetime = {0.5f, 0.5f};
    ps->startSpeed = {1, 1};
    // 20 steps are shorter than the 0.5 s lifetime, so the particles emitted so far are all still
    // alive when the system is stopped.
    engine.runFrames(20);
    const int before = ps->particleCount();
    ASSERT_GT(before, 10);
    ps->stop();
    // stop() ends playing at once even with live particles, unlike a cycle that runs out, which
    // counts as playing until the last particle dies.
    EXPECT_FALSE(ps->isPlaying());
    // back() names the same particle before and after the next frame only because stopping adds
    // none and none is due to die; the count check below confirms that.
    const float y = ps->worldPosition(ps->particles().back()).y;
    engine.frame();
    EXPECT_EQ(ps->particleCount(), before) << "no new particle, none removed before its time";
    EXPECT_GT(ps->worldPosition(ps->particles().back()).y, y) << "the live ones keep moving";
    // With the frame above this makes 32 steps since the stop, about 0.53 s, so even a particle
    // born in the last step before it has outlived its 0.5 s.
    engine.runFrames(31);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    engine.frame();
    EXPECT_EQ(ps->particleCount(), 1) << "play starts again after a stop";
}

TEST_F(Particles, ClearRemovesEveryParticleAtOnce) {
    ParticleSystem* ps = add();
    ps->bursts = {{0, 9}};
    engine.frame();
    ASSERT_EQ(ps->particleCount(), 9);
    // The method is reached by its name, and the result is asserted so that the count below is not
    // read after a call that failed.
    ASSERT_TRUE(ps->call("Clear"));
    EXPECT_EQ(ps->particleCount(), 0);
    // Clearing removes the particles without ending the cycle, which has run for a single step of
    // its 5 s.
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, GravityAcceleratesParticlesAndDragSlowsThem) {
    ParticleSystem* fall = add("Fall");
    fall->bursts = {{0, 1}};
    fall->gravity = {0, -10};
    // The control: it has neither gravity nor speed, so its particle must stay at exactly 0 and
    // take nothing from the systems beside it.
    ParticleSystem* still = add("Still");
    still->bursts = {{0, 1}};
    ParticleSystem* slowed = add("Slowed");
    slowed->bursts = {{0, 1}};
    slowed->startSpeed = {4, 4};
    slowed->shape.shape = ParticleShape::Cone;
    // A cone with no spread aims exactly along its direction, so the starting velocity is (4, 0)
    // and drag is the one thing that changes it.
    slowed->shape.angle = 0;
    slowed->shape.direction = {1, 0};
    slowed->drag = 2;
    engine.runFrames(61);  // born in the first step, then 60 steps of motion
    const ParticleSystem::Particle& p = fall->particles().at(0);
    EXPECT_NEAR(p.velocity.y, -10, 1e-3f);
    // v += g dt, then x += v dt: 60 steps fall g dt^2 (1 + ... + 60) = 5.083 units.
    EXPECT_NEAR(p.position.y, -10 * kStep * kStep * 60 * 61 / 2, 1e-3f);
    EXPECT_EQ(still->particles().at(0).position.y, 0);
    const ParticleSystem::Particle& s = slowed->particles().at(0);
    // Drag multiplies the velocity by 1 - drag * dt in each step: 0.9667 to the power 60, times 4,
    // is about 0.523. The continuous form 4 * exp(-2) gives 0.541, which this tolerance rejects,
    // so the check depends on the stepwise formula.
    EXPECT_NEAR(s.velocity.x, 4 * std::pow(1 - 2 * kStep, 60.0f), 1e-3f);
    EXPECT_NEAR(s.velocity.y, 0, 1e-6f);
}

TEST_F(Particles, LocalParticlesFollowTheEmitterAndWorldOnesStayBehind) {
    ParticleSystem* local = add("Local", {1, 0, 0});
    local->bursts = {{0, 1}};
    ParticleSystem* world = add("World", {1, 0, 0});
    world->bursts = {{0, 1}};
    world->simulationSpace = ParticleSpace::World;
    // Both bursts have to fire before the emitters move, so that both particles are born at (1,
    // 0).
    engine.frame();
    local->transform().setPosition({4, 2, 0});
    world->transform().setPosition({4, 2, 0});
    engine.frame();
    // worldPosition() applies the emitter's present transform to a local particle, so a particle
    // resting at the emitter's origin shows up at (4, 2) with no motion of its own.
    EXPECT_NEAR(local->worldPosition(local->particles().at(0)).x, 4, 1e-5f);
    EXPECT_NEAR(local->worldPosition(local->particles().at(0)).y, 2, 1e-5f);
    EXPECT_NEAR(world->worldPosition(world->particles().at(0)).x, 1, 1e-5f);
    EXPECT_NEAR(world->worldPosition(world->particles().at(0)).y, 0, 1e-5f);
}

TEST_F(Particles, ShapesPlaceAndAimParticlesInTheEmittersAxes) {
    // A fixed seed makes the 200 samples of each shape the same in every run.
    Random rnd(3);
    ParticleShapeSettings circle;
    circle.shape = ParticleShape::Circle;
    circle.radius = 2;
    // Thickness 0 leaves just the rim, so each offset has a length of exactly the radius.
    circle.radiusThickness = 0;
    ParticleShapeSettings cone;
    cone.shape = ParticleShape::Cone;
    cone.angle = 30;
    // The direction is deliberately not of unit length: the sampled one must still have length 1,
    // or the cone would also scale the speed.
    cone.direction = {0, 3};
    ParticleShapeSettings box;
    box.shape = ParticleShape::Box;
    box.boxSize = {4, 1};
    box.angle = 0;
    box.direction = {-1, 0};
    box.offset = {0, 3};
    for (int i = 0; i < 200; ++i) {
        ParticleSpawn c = sampleShape(circle, rnd);
        ASSERT_NEAR(c.offset.length(), 2, 1e-4f) << "on the edge";
        ASSERT_NEAR(Vec2::dot(c.offset.normalized(), c.direction), 1, 1e-4f) << "moving outward";
        ParticleSpawn k = sampleShape(cone, rnd);
        ASSERT_EQ(k.offset, Vec2{});
        // The angle is measured from the axis to one side, so 30 allows 30 degrees either way; the
        // extra 0.01 absorbs rounding.
        ASSERT_LE(Vec2::angle(Vec2::up(), k.direction), 30.01f);
        ASSERT_NEAR(k.direction.length(), 1, 1e-4f);
        ParticleSpawn b = sampleShape(box, rnd);
        // The limits are half the box size, 2 and 0.5, because the box is centred on its offset.
        ASSERT_LE(std::fabs(b.offset.x), 2.0f);
        ASSERT_LE(std::fabs(b.offset.y - 3), 0.5f) << "the box is moved by its offset";
        ASSERT_NEAR(b.direction.x, -1, 1e-5f);
    }

    // Evenly spaced, four particles emitted together point at the four quarters.
    circle.evenSpacing = true;
    const Vec2 quarters[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        // The index and the count fix the angle in place of a random one: four particles stand 90
        // degrees apart starting at +x, so index 1 points to (0, 1).
        ParticleSpawn c = sampleShape(circle, rnd, i, 4, 0);
        EXPECT_NEAR(c.direction.x, quarters[i].x, 1e-5f) << i;
        EXPECT_NEAR(c.direction.y, quarters[i].y, 1e-5f) << i;
    }

    // A turned emitter turns its world-space particles' motion with it.
    ParticleSystem* ps = add();
    // World space matters here because the velocity is then stored in world axes, where the
    // emitter's rotation can be seen.
    ps->simulationSpace = ParticleSpace::World;
    ps->shape = cone;
    ps->shape.angle = 0;
    ps->startSpeed = {2, 2};
    ps->bursts = {{0, 1}};
    // A quarter turn about z takes the cone's upward axis to -x, so a speed of 2 becomes (-2, 0).
    // The direction's length of 3 must not enter, or the result would be -6.
    ps->transform().setRotation(Quat::euler(0, 0, 90));
    engine.frame();
    EXPECT_NEAR(ps->particles().at(0).velocity.x, -2, 1e-4f);
    EXPECT_NEAR(ps->particles().at(0).velocity.y, 0, 1e-4f);
}

TEST_F(Particles, SizeAndColourKeysInterpolateOverTheLife) {
    std::vector<ParticleSizeKey> size{{0, 1}, {0.5f, 3}, {1, 0}};
    // Outside the keys the nearest one holds, so -1 gives the first size and 2 the last. Between
    // keys the value is linear: 0.25 is halfway from 1 to 3, which is 2.
    EXPECT_FLOAT_EQ(evaluateSize(size, -1), 1);
    EXPECT_FLOAT_EQ(evaluateSize(size, 0.25f), 2);
    EXPECT_FLOAT_EQ(evaluateSize(size, 0.75f), 1.5f);
    EXPECT_FLOAT_EQ(evaluateSize(size, 2), 0);
    // Without keys the size factor is 1 and the colour white, which leaves a particle's starting
    // size and colour unchanged.
    EXPECT_FLOAT_EQ(evaluateSize({}, 0.3f), 1);
    std::vector<ParticleColorKey> fade{{0.5f, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 0)}};
    // The first key sits at 0.5, so an earlier time takes its colour as it is; 0.75 lies halfway
    // between the two keys and mixes them equally.
    EXPECT_EQ(evaluateColor(fade, 0.2f), Color(1, 0, 0, 1));
    Color mid = evaluateColor(fade, 0.75f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(evaluateColor({}, 0.5f), Color::white());
}

TEST_F(Particles, TimeScaleZeroFreezesEverything) {
    ParticleSystem* ps = add();
    ps->rateOverTime = 30;
    ps->startLifetime = {0.5f, 0.5f};
    ps->startSpeed = {1, 1};
    ps->bursts = {{0.5f, 4}};
    engine.runFrames(20);
    const int count = ps->particleCount();
    const Vec2 first = ps->particles().front().position;
    const float t = ps->cycleTime();
    engine.time().setTimeScale(0);
    // At normal speed 120 frames would be 2 s, enough to outlive every present particle and to
    // pass the burst at 0.5 s. An unchanged count, position and cycle time therefore mean that no
    // step had any effect.
    engine.runFrames(120);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles().front().position, first);
    EXPECT_EQ(ps->cycleTime(), t);
    engine.time().setTimeScale(1);
    engine.frame();
    // front() is still the particle recorded above: after 21 effective steps none has reached its
    // 0.5 s lifetime.
    EXPECT_NE(ps->particles().front().position, first);
}

// Positions after a second of a shaped, random emission, from an engine with this seed.
std::vector<float> runWithSeed(std::uint64_t seed) {
    registerParticleComponents();
    // Each run owns a fresh engine, so its random sequence starts from the seed and is not shifted
    // by what another run has drawn.
    Engine e{EngineConfig{.seed = seed, .echoLog = false}};
    auto* ps = e.createObject("Fx")->addComponent<ParticleSystem>();
    ps->rateOverTime = 40;
    ps->bursts = {{0, 10}};
    // Ranges with different ends make lifetime, speed and size depend on the random source, and
    // some particles may die within the second, so even the number of values can differ between
    // seeds.
    ps->startLifetime = {0.5f, 2};
    ps->startSpeed = {1, 3};
    ps->startSize = {0.1f, 0.4f};
    ps->shape.shape = ParticleShape::Box;
    ps->gravity = {0, -3};
    e.runFrames(60);
    std::vector<float> out;
    for (const auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size, p.lifetime});
    return out;
}

TEST_F(Particles, TheSameSeedRepeatsARunExactly) {
    const std::vector<float> a = runWithSeed(7), b = runWithSeed(7), c = runWithSeed(8);
    // Two empty runs would compare equal, so this guards the check of repeatability below.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(Particles, ReactivationReplaysAPooledEffectFromTheStart) {
    // Created inactive, so that the fields are set before the first activation starts the effect.
    GameObject* o = engine.createObject("Pooled", nullptr, false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->duration = 0.3f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 6}};
    ps->startLifetime = {1, 1};
    engine.frame();
    EXPECT_EQ(ps->particleCount(), 0) << "an inactive effect does not play";
    // Each use lasts 11 frames, about 0.18 s, and so is cut off inside the 0.3 s cycle. Six
    // particles at the next use show both that the old ones are gone, which would make 12, and
    // that the cycle restarts at 0, without which the burst would not fire.
    for (int use = 0; use < 3; ++use) {
        o->setActive(true);
        o->transform().setPosition({static_cast<float>(use), 0, 0});
        engine.frame();
        ASSERT_EQ(ps->particleCount(), 6) << "use " << use;
        EXPECT_TRUE(ps->isPlaying());
        engine.runFrames(10);
        // The particles must go during this call: the count is read with no frame in between.
        o->setActive(false);
        EXPECT_EQ(ps->particleCount(), 0) << "nothing is left to show at the next use";
        EXPECT_FALSE(ps->isPlaying());
    }

    GameObject* m = engine.createObject("Manual", nullptr, false);
    auto* manual = m->addComponent<ParticleSystem>();
    manual->playOnAwake = false;
    manual->bursts = {{0, 2}};
    m->setActive(true);
    // Active frames before Play must not use up the cycle, since the burst at 0 still has to fire
    // once the system is started.
    engine.runFrames(3);
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_EQ(manual->particleCount(), 0);
    ASSERT_TRUE(manual->call("Play"));
    engine.frame();
    EXPECT_EQ(manual->particleCount(), 2);
}

struct ParticleData : ::testing::Test {
    // The directory is joined by pasting adjacent string literals, so the macro has to expand to a
    // string literal.
    Engine engine{EngineConfig{.assetsDir = PLATFORMER_TEST_DATA "/particles", .echoLog = false}};
    ParticleData() { registerParticleComponents(); }
};

TEST_F(ParticleData, EveryFieldLoadsAndCopiesWithTheTemplate) {
    GameObject* t = engine.assets().loadTemplate("Puff");
    ASSERT_NE(t, nullptr);
    // The checks read the copy and not the template, so a field has to survive both the loading
    // and the copying.
    GameObject* copy = engine.instantiate(*t);
    auto* ps = copy->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->duration, 0.5f);
    EXPECT_TRUE(ps->looping);
    EXPECT_EQ(ps->startLifetime, Vec2(0.2f, 0.4f));
    EXPECT_EQ(ps->startSpeed, Vec2(1, 2));
    EXPECT_EQ(ps->startSize, Vec2(0.1f, 0.3f));
    EXPECT_EQ(ps->startColor, Color(1, 128.0f / 255.0f, 0, 1));
    EXPECT_EQ(ps->gravity, Vec2(0, -9.8f));
    EXPECT_FLOAT_EQ(ps->drag, 0.5f);
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[1].count, 2);
    EXPECT_FLOAT_EQ(ps->bursts[1].time, 0.25f);
    EXPECT_EQ(ps->shape.shape, ParticleShape::Circle);
    EXPECT_FLOAT_EQ(ps->shape.radius, 0.4f);
    EXPECT_FLOAT_EQ(ps->shape.radiusThickness, 0);
    EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);
    EXPECT_EQ(ps->maxParticles, 40);
    EXPECT_TRUE(ps->alignToVelocity);
    EXPECT_EQ(ps->sortingLayerName, "Effects");
    EXPECT_EQ(ps->sortingOrder, 3);
    EXPECT_EQ(ps->particleCount(), 0) << "the copy is inactive like its template";
    copy->setActive(true);
    EXPECT_FLOAT_EQ(ps->sizeOverLife.front().time, 0) << "keys are put in order of time";
    engine.frame();
    // The second burst is due at 0.25 s, so its 2 particles are not among these 6.
    EXPECT_EQ(ps->particleCount(), 6);
    // Although the start speed is 1 to 2, the particles still lie on the rim of radius 0.4. A
    // particle is not moved in the step that emits it; one step would already carry it at least
    // 0.016 units.
    for (const auto& p : ps->particles()) EXPECT_NEAR(Vec2::distance(p.position, Vec2{}), 0.4f, 1e-4f);
    EXPECT_TRUE(engine.log().pending().empty());
}

TEST_F(ParticleData, BadValuesAreReportedWithTheirFieldAndCorrected) {
    GameObject* t = engine.assets().loadTemplate("BadPuff");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(engine.log().contains("BadPuff")) << "the unknown shape names the file";
    EXPECT_TRUE(engine.log().contains("Blob"));
    GameObject* copy = engine.instantiate(*t);
    auto* ps = copy->getComponent<ParticleSystem>();
    // Each text must occur somewhere in the log: the field names lead to the wrong entry, with an
    // index for a burst, and the name in quotes tells which object it belongs to.
    for (const char* what : {"duration", "startLifetime", "swapped", "rateOverTime", "maxParticles",
                             "bursts[0].time", "'BadPuff'"})
        EXPECT_TRUE(engine.log().contains(what)) << what;
    EXPECT_FLOAT_EQ(ps->duration, 1);
    // A range given the wrong way round is kept with its ends exchanged, not replaced by a
    // default.
    EXPECT_EQ(ps->startLifetime, Vec2(1, 2));
    EXPECT_EQ(ps->rateOverTime, 0);
    EXPECT_EQ(ps->maxParticles, 0);
    EXPECT_EQ(ps->shape.shape, ParticleShape::Cone) << "the default shape stays";
    // Running the corrected system shows that a cap of 0 is a usable value that simply lets
    // nothing be emitted.
    engine.runFrames(10);
    EXPECT_EQ(ps->particleCount(), 0);
}

// A 200x100 target through a camera of orthographic size 5: 10 pixels a world unit, the
// origin at the centre.
struct ParticleDrawingTest : Particles {
    Renderer* renderer = nullptr;
    void SetUp() override {
        renderer = &Renderer::install(engine, std::make_unique<SoftwareBackend>(200, 100));
        GameObject* cam = engine.createObject("Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        // On black, a colour channel that reads 0 means that nothing of that colour was drawn
        // there, which the checks below rely on.
        cam->addComponent<Camera>()->backgroundColor = Color::black();
    }
    Rgba8 pixelAt(const Image& img, Vec2 world) {
        // The cast picks the pixel that contains the point: at 10 pixels a unit, world x = 3 falls
        // in column 130. The point has to lie within the view, 20 by 10 units.
        Vec2 p = renderer->worldToTarget(world);
        return img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    Image draw() {
        renderer->render();
        auto img = renderer->capture();
        // If the capture yields nothing, the caller gets an empty image.
        return img ? *img : Image();
    }
};

TEST_F(ParticleDrawingTest, ParticlesAreDrawnWhereTheyAreInTheirColourAndSize) {
    ParticleSystem* ps = add("Fx", {3, 1, 0});
    ps->bursts = {{0, 1}};
    // One unit across means half a unit to each side, so the quad spans x from 2.5 to 3.5: 3.4 is
    // inside it and 3.7 outside.
    ps->startSize = {1, 1};
    ps->startColor = Color::red();
    engine.frame();
    Image img = draw();
    EXPECT_EQ(pixelAt(img, {3, 1}).r, 255);
    EXPECT_EQ(pixelAt(img, {3.4f, 1.4f}).r, 255) << "a quad one unit across";
    EXPECT_EQ(pixelAt(img, {3.7f, 1}).r, 0);
    EXPECT_EQ(pixelAt(img, {0, 0}).r, 0);

    // Only what lives now is drawn, however many frames passed without drawing.
    ps->transform().setPosition({-3, -1, 0});
    engine.runFrames(30);
    img = draw();
    EXPECT_EQ(pixelAt(img, {-3, -1}).r, 255);
    EXPECT_EQ(pixelAt(img, {3, 1}).r, 0);

    ps->gameObject().setActive(false);
    img = draw();
    EXPECT_EQ(pixelAt(img, {-3, -1}).r, 0) << "an inactive system draws nothing";
}

TEST_F(ParticleDrawingTest, ColourOverLifeFadesAndSortingOrdersTheSystems) {
    ParticleSystem* fading = add("Fading");
    fading->bursts = {{0, 1}};
    fading->startSize = {2, 2};
    fading->startLifetime = {1, 1};
    fading->startColor = Color::green();
    // The key colour multiplies the start colour. White keys therefore keep the green and change
    // only the alpha, from 1 down to 0.
    fading->colorOverLife = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    // The system created first gets the higher order, so drawing in order of creation would put
    // the blue one on top and fail.
    fading->sortingOrder = 1;
    ParticleSystem* under = add("Under");
    under->bursts = {{0, 1}};
    under->startSize = {2, 2};
    under->startColor = Color::blue();
    engine.frame();
    Rgba8 p = pixelAt(draw(), {0, 0});
    EXPECT_EQ(p.g, 255) << "the higher order is drawn over the other, created later or not";
    EXPECT_EQ(p.b, 0);
    engine.runFrames(30);  // half its life: half transparent over the blue one
    p = pixelAt(draw(), {0, 0});
    // At alpha 0.5 green adds half of 255 and half of the blue remains, about 128 each; the margin
    // of 6 allows for rounding and the exact age.
    EXPECT_NEAR(p.g, 128, 6);
    EXPECT_NEAR(p.b, 128, 6);
}

TEST_F(ParticleDrawingTest, ParticlesSortWithTheSpritesByOrder) {
    ParticleSystem* ps = add("Fx");
    ps->bursts = {{0, 1}};
    ps->startSize = {2, 2};
    ps->startColor = Color::red();
    ps->sortingOrder = 1;
    auto picture = std::make_shared<Image>(10, 10, Rgba8{0, 0, 255, 255});
    auto* sr = engine.createObject("Square")->addComponent<SpriteRenderer>();
    // Ten pixels at 10 pixels a unit make a square one unit wide, which lies within the 2 unit
    // particle at the origin, so both cover the pixel that is read.
    sr->sprite = std::make_shared<Sprite>(std::shared_ptr<const Image>(picture), 10.0f);
    engine.frame();
    // The particles have order 1, so 2 puts the sprite above them and 0 below. No frame runs
    // between the two draws, so a changed order has to take effect at the next draw.
    for (int order : {2, 0}) {
        sr->sortingOrder = order;
        const Rgba8 p = pixelAt(draw(), {0, 0});
        EXPECT_EQ(p.b, order > 1 ? 255 : 0) << "sprite order " << order;
        EXPECT_EQ(p.r, order > 1 ? 0 : 255) << "sprite order " << order;
    }
}

TEST_F(ParticleDrawingTest, ASpriteTexturesTheQuadAtThePicturesProportions) {
    auto img = std::make_shared<Image>(40, 20, Rgba8{255, 255, 0, 255});
    ParticleSystem* ps = add();
    // At 100 pixels a unit the picture by itself would be 0.4 units wide. The particle's size sets
    // the width instead, and the picture gives only the proportion: 4 wide at 40 by 20 is 2 high.
    ps->sprite = std::make_shared<Sprite>(std::shared_ptr<const Image>(img), 100.0f);
    ps->bursts = {{0, 1}};
    ps->startSize = {4, 4};
    engine.frame();
    std::vector<DrawItem> items;
    ps->appendDrawItems(0, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].image, ps->sprite->image);
    EXPECT_EQ(items[0].points[0], Vec2(-2, -1)) << "4 wide, 2 high";
    EXPECT_EQ(items[0].points[2], Vec2(2, 1));
    Image shot = draw();
    EXPECT_EQ(pixelAt(shot, {1.8f, 0.8f}).g, 255);
    // A square quad of size 4 would reach up to y = 2 and cover this point; with the picture's
    // proportions the top edge is at 1.
    EXPECT_EQ(pixelAt(shot, {1.8f, 1.2f}).g, 0);
}

}  // namespace
}  // namespace rt
