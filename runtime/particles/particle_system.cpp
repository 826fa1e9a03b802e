/*
 * Runs an emitter from its checked fields to its quads. Fields are reviewed and keys sorted at
 * awake; play() then resets the cycle clock, and each step ages and moves the living particles
 * before advanceCycle turns elapsed time into calls of emit. The particle vector is the shared
 * state: emit appends to it, simulate removes from it and appendDrawItems reads it. Two flags
 * steer the run: emitting_ lets the cycle advance, while playing_ can outlast it until the last
 * particle has died.
 */
#include "runtime/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"

namespace rt {

namespace {

// Trims the padding of std::to_string for messages: "0.500000" becomes "0.5", and "2.000000" loses
// its zeros and then the bare point to give "2".
std::string fmt(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The one review of the fields: on a const system it only says what is wrong (the data
// checker), on a live one it also corrects it (at creation), with the same texts.
template <class P>
void reviewFields(P& ps, std::vector<std::string>& problems) {
    // Follows from the constness of P. With a const system the assignments under if constexpr are
    // dropped at compile time, which is what lets the same body accept it.
    constexpr bool fix = !std::is_const_v<P>;
    // Works on a copy and writes it back only when fixing, so both forms report the same. [3, -1]
    // is reported twice, first swapped to [-1, 3] and then clamped to [0, 3]; a positive range of
    // [0, 0] ends as [0, 1].
    auto range = [&](auto& r, const char* field, bool positive) {
        Vec2 v = r;
        if (v.x > v.y) {
            problems.push_back(std::string("field '") + field + "' [" + fmt(v.x) + ", " + fmt(v.y) +
                               "] has its minimum above its maximum; swapped");
            std::swap(v.x, v.y);
        }
        if (v.x < 0 || (positive && v.y <= 0)) {
            problems.push_back(std::string("field '") + field + "' [" + fmt(v.x) + ", " + fmt(v.y) + "] must be " +
                               (positive ? "above 0" : "0 or more") + "; clamped");
            v.x = std::max(v.x, 0.0f);
            if (positive && v.y <= 0) v.y = v.x > 0 ? v.x : 1.0f;
        }
        if constexpr (fix) r = v;
    };
    // Written as a negated test so that NaN is caught too; duration <= 0 would let it through.
    if (!(ps.duration > 0)) {
        problems.push_back("field 'duration' " + fmt(ps.duration) + " must be above 0; using 1");
        if constexpr (fix) ps.duration = 1;
    }
    range(ps.startLifetime, "startLifetime", true);
    range(ps.startSpeed, "startSpeed", false);
    range(ps.startSize, "startSize", false);
    if (ps.rateOverTime < 0) {
        problems.push_back("field 'rateOverTime' " + fmt(ps.rateOverTime) + " must be 0 or more; using 0");
        if constexpr (fix) ps.rateOverTime = 0;
    }
    if (ps.maxParticles < 0 || ps.maxParticles > ParticleSystem::kMaxParticlesLimit) {
        const int to = ps.maxParticles < 0 ? 0 : ParticleSystem::kMaxParticlesLimit;
        problems.push_back("field 'maxParticles' " + std::to_string(ps.maxParticles) + " must be 0 to " +
                           std::to_string(ParticleSystem::kMaxParticlesLimit) + "; using " + std::to_string(to));
        if constexpr (fix) ps.maxParticles = to;
    }
    if (ps.drag < 0) {
        problems.push_back("field 'drag' " + fmt(ps.drag) + " must be 0 or more; using 0");
        if constexpr (fix) ps.drag = 0;
    }
    // On a const system a bad duration is still in place here, so the corrected value is worked
    // out again to judge the bursts against the same cycle.
    const float duration = ps.duration > 0 ? ps.duration : 1;
    for (std::size_t i = 0; i < ps.bursts.size(); ++i) {
        auto& b = ps.bursts[i];
        const std::string f = "field 'bursts[" + std::to_string(i) + "]";
        if (b.count < 0) {
            problems.push_back(f + ".count' " + std::to_string(b.count) + " must be 0 or more; using 0");
            if constexpr (fix) b.count = 0;
        }
        // The time is reported but left as it is. A burst at exactly the duration counts as
        // outside, because the cycle excludes its end.
        if (b.time < 0 || b.time >= duration)
            problems.push_back(f + ".time' " + fmt(b.time) + " is outside the cycle [0, " + fmt(duration) +
                               "); it never fires");
    }
}

}  // namespace

// Here *this is const, which selects the form of the review that only reports.
void ParticleSystem::checkFields(std::vector<std::string>& problems) const { reviewFields(*this, problems); }

void ParticleSystem::validate() {
    std::vector<std::string> problems;
    reviewFields(*this, problems);
    for (const auto& p : problems) log().warning("ParticleSystem on '" + gameObject().path() + "': " + p);
    // Interpolation walks the keys in order of time; data may list them in any order.
    std::stable_sort(sizeOverLife.begin(), sizeOverLife.end(),
                     [](const ParticleSizeKey& a, const ParticleSizeKey& b) { return a.time < b.time; });
    // The sort is stable, so keys sharing a time keep their listed order, which decides the values
    // on either side of a jump.
    std::stable_sort(colorOverLife.begin(), colorOverLife.end(),
                     [](const ParticleColorKey& a, const ParticleColorKey& b) { return a.time < b.time; });
}

// Field values set after this are not reviewed again, so the stepping code has to bear odd ones
// itself, as emit does with a negative maxParticles.
void ParticleSystem::awake() { validate(); }

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

// The stop also matters for the next activation: with playing_ still set, play() would return at
// once and the effect would resume its old clock instead of starting afresh.
void ParticleSystem::onDisable() {
    // An inactive object neither moves nor draws its particles; keeping them would show a
    // stale puff where a pooled effect is next handed out.
    stop();
    clear();
}

// Does nothing while playing_ is set, which includes the time a finished, non-looping system waits
// for its last particles. Particles still alive after a stop() are kept and the new cycle adds to
// them.
void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

// Drops both flags, so isPlaying() turns false at once, although simulate goes on moving and
// ageing the remaining particles whatever the flags say.
void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

// Local particles go through the emitter's present transform at each call, which is how they
// follow it; world ones were placed at birth.
Vec2 ParticleSystem::worldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSpace::World) return p.position;
    return transform().transformPoint(Vec3(p.position.x, p.position.y, 0)).xy();
}

void ParticleSystem::update() { simulate(time().deltaTime()); }

// The order matters: the dead are removed first, which frees room under maxParticles, then the
// survivors move, and emission comes last, so a new particle is neither aged nor moved until the
// next step.
void ParticleSystem::simulate(float dt) {
    // A time scale of 0 freezes everything, emission clocks included.
    if (!(dt > 0)) return;
    // Removal keeps the order of the others, so the vector stays oldest first, as drawing expects.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    Vec2 g = gravity;
    // Local velocities are held in the emitter's axes, so the world-space gravity is brought into
    // them, once per step for all particles.
    if (simulationSpace == ParticleSpace::Local && g.sqrLength() > 0)
        g = transform().inverseTransformDirection(Vec3(g.x, g.y, 0)).xy();
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity. The floor of 0 makes a long step stop the
    // particle, where a negative factor would throw it backwards.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        // Velocity is updated before position, so the move already includes this step's gravity
        // and drag.
        p.velocity += g * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    if (playing_ && emitting_) advanceCycle(dt);
    // Comes after advanceCycle, which may just have cleared emitting_; a cycle that ends with
    // nothing alive thus finishes in the same step.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::advanceCycle(float dt) {
    if (emission && rateOverTime > 0) {
        // Keeps the fraction of a particle left over between steps. At 10 a second and dt 0.016
        // each step adds 0.16, so the seventh reaches 1.12, emits one and carries 0.12 on.
        rateCarry_ += rateOverTime * dt;
        const int n = floorToInt(rateCarry_);
        // The whole part is taken off even if emit finds no room, so particles refused at the cap
        // are not made up later.
        rateCarry_ -= static_cast<float>(n);
        emit(n);
    }
    // The data is checked when the object awakes, but a script may set the field later: a
    // cycle shorter than a millisecond counts as one, so that looping cannot spin for ever.
    const float cycle = duration > 1e-3f ? duration : 1e-3f;
    float to = time_ + dt;
    // Cut at the end of the cycle. With a cycle of 1, time_ 0.9 and dt 0.3, this covers [0.9, 1);
    // a looping system then covers [0, 0.2) and leaves time_ at 0.2.
    emitBursts(time_, std::min(to, cycle));
    if (to < cycle) {
        time_ = to;
        return;
    }
    if (!looping) {
        // The clock rests at the end of the cycle. playing_ is left to simulate, which clears it
        // when no particle remains.
        time_ = cycle;
        emitting_ = false;
        return;
    }
    // A step longer than a whole cycle fires each cycle's bursts once per cycle crossed.
    to -= cycle;
    while (to >= cycle) {
        emitBursts(0, cycle);
        to -= cycle;
    }
    emitBursts(0, to);
    time_ = to;
}

void ParticleSystem::emitBursts(float from, float to) {
    // The caller moves the clock on regardless, so bursts passed while emission is off are
    // skipped, not postponed.
    if (!emission) return;
    // Half-open [from, to): a burst at 0 fires in the first step, one at the end of a cycle
    // belongs to the next.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) emit(b.count);
}

void ParticleSystem::emit(int count) {
    // Room is negative when maxParticles was lowered below the number alive; the test on count
    // then returns before any random number is drawn.
    const int room = std::max(0, maxParticles) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    Random& rnd = random();
    const Transform& t = transform();
    // Drawn once for the group, so that its members share one ring, and only when evenSpacing
    // needs it.
    const float startAngle = shape.evenSpacing ? rnd.range(0.0f, 360.0f) : 0.0f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The order of the draws (lifetime, speed, size, shape) is part of what a seed repeats;
        // changing it changes every seeded run.
        p.lifetime = rnd.range(startLifetime.x, startLifetime.y);
        const float speed = rnd.range(startSpeed.x, startSpeed.y);
        p.size = rnd.range(startSize.x, startSize.y);
        const ParticleSpawn s = sampleShape(shape, rnd, i, count, startAngle);
        if (simulationSpace == ParticleSpace::World) {
            p.position = t.transformPoint(Vec3(s.offset.x, s.offset.y, 0)).xy();
            // Dropping z shortens the direction of an emitter tilted out of the plane, so it is
            // normalised again before the drawn speed is applied.
            p.velocity = t.transformDirection(Vec3(s.direction.x, s.direction.y, 0)).xy().normalized() * speed;
        } else {
            p.position = s.offset;
            p.velocity = s.direction * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::appendDrawItems(int sortingLayer, std::vector<DrawItem>& out) const {
    // The width test also protects the division below. A 32 by 16 rect gives aspect 0.5, so the
    // quad is half as high as it is wide.
    const bool textured = sprite && sprite->image && !sprite->image->empty() && sprite->rect.width > 0;
    const float aspect = textured ? sprite->rect.height / sprite->rect.width : 1.0f;
    const Transform& t = transform();
    for (const Particle& p : particles_) {
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        const float w = p.size * evaluateSize(sizeOverLife, life);
        const Color c = startColor * evaluateColor(colorOverLife, life);
        // The negated tests also drop NaN; a particle skipped here stays alive and may show again
        // as its keys change.
        if (!(w > 0) || !(c.a > 0)) continue;
        const Vec2 centre = worldPosition(p);
        Vec2 ax{1, 0};
        if (alignToVelocity) {
            Vec2 v = p.velocity;
            if (simulationSpace == ParticleSpace::Local) v = t.transformDirection(Vec3(v.x, v.y, 0)).xy();
            // A particle almost at rest has no clear heading and keeps the unturned x axis.
            if (v.sqrLength() > 1e-10f) ax = v.normalized();
        }
        // ax turned a quarter counter-clockwise, so (1, 0) pairs with (0, 1).
        const Vec2 ay{-ax.y, ax.x};
        const Vec2 hx = ax * (w * 0.5f), hy = ay * (w * aspect * 0.5f);
        DrawItem item;
        item.space = DrawSpace::World;
        // Bottom-left, bottom-right, top-right, top-left, as sprite quads.
        item.points = {centre - hx - hy, centre + hx - hy, centre + hx + hy, centre - hx + hy};
        if (textured) {
            const Rect& r = sprite->rect;
            // Follows the order of the points. The bottom corners take yMax and the top ones y,
            // because y runs down the picture but up in the world.
            item.uvs = {Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.y}};
            item.image = sprite->image;
            item.source = r;
            item.sampling = sprite->sampling;
        }
        item.color = c;
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        out.push_back(std::move(item));
    }
}

// The strings are the names reflection knows the fields by, separate from the C++ members, so
// renaming a member need not change its string.
void ParticleSystem::describe(ComponentClass<ParticleSystem>& c) {
    c.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("emission", &ParticleSystem::emission)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .field("colorOverLife", &ParticleSystem::colorOverLife)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("sprite", &ParticleSystem::sprite)
        .field("alignToVelocity", &ParticleSystem::alignToVelocity)
        .field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .field("sortingOrder", &ParticleSystem::sortingOrder);
    // The capitalised methods are thin forwards to the lower-case ones.
    c.op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Clear", &ParticleSystem::Clear)
        .op("IsPlaying", &ParticleSystem::IsPlaying)
        .op("ParticleCount", &ParticleSystem::ParticleCount);
}

}  // namespace rt
