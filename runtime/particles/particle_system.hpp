// A particle emitter: particles born over time and in bursts from a shape, each living a
// random lifetime while gravity and drag move it and its size and colour follow keys over its
// life. Simulated in each per-frame step in game time (a time scale of 0 freezes it) with the
// engine's seeded random source, so runs repeat exactly; drawn as quads (textured when a sprite
// is set) among the sprites, ordered by sorting layer and order. Pooled effects replay each
// time their object is activated (playOnAwake); deactivation stops and clears them.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/particles/particle_keys.hpp"
#include "runtime/particles/particle_shape.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/world_drawer.hpp"

namespace rt {

// Local: particles keep their place relative to the emitter and move with it.
// World: once born they stay where they are in the world when the emitter moves.
enum class ParticleSpace { Local, World };

}  // namespace rt

RT_ENUM_NAMES(rt::ParticleSpace, "Local", "World");

namespace rt {

struct ParticleBurst {
    float time = 0;  // seconds after the start of each cycle
    int count = 10;

    static void describe(Fields<ParticleBurst>& f) {
        f.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
    }
};

class ParticleSystem : public Component, public WorldDrawer {
public:
    // One cycle, in seconds; a looping system starts again after it, the others stop emitting.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    // Random in [x, y] for each particle: seconds, world units a second, world units across.
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{1, 1};
    Vec2 startSize{0.1f, 0.1f};
    Color startColor = Color::white();
    // World units per second squared, a world-space vector (down is negative y).
    Vec2 gravity{0, 0};
    // Fraction of the speed lost per second (0: none).
    float drag = 0;
    // Emission: particles a second, and bursts at times of each cycle. `emission` false
    // stops new particles (the clock runs on).
    bool emission = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShapeSettings shape;
    std::vector<ParticleSizeKey> sizeOverLife;
    std::vector<ParticleColorKey> colorOverLife;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 100;
    // None: flat quads in the particle's colour. A sprite's quad is startSize wide and keeps
    // the picture's proportions.
    std::shared_ptr<Sprite> sprite;
    // Turns each quad so that its x axis points along the particle's motion (streaks).
    bool alignToVelocity = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    struct Particle {
        Vec2 position;  // world or emitter space, per simulationSpace
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
    };

    void play();
    // Stops emitting; particles alive go on until their lifetime ends.
    void stop();
    // Removes every particle at once (emission goes on if playing).
    void clear();
    // From play() until stop(), or, without looping, until the cycle has ended and the last
    // particle has died.
    bool isPlaying() const { return playing_; }
    void setEmission(bool enabled) { emission = enabled; }
    bool emissionEnabled() const { return emission; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float cycleTime() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in the world.
    Vec2 worldPosition(const Particle& p) const;

    // Advances the system by dt seconds of game time (the per-frame step calls it).
    void simulate(float dt);
    // Appends one quad a living particle, oldest first, in world space.
    void appendDrawItems(int sortingLayer, std::vector<DrawItem>& out) const override;
    const std::string& drawingLayerName() const override { return sortingLayerName; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void Play() { play(); }
    void Stop() { stop(); }
    void Clear() { clear(); }
    bool IsPlaying() const { return isPlaying(); }
    int ParticleCount() const { return particleCount(); }

    static void describe(ComponentClass<ParticleSystem>& c);
    // Out-of-range fields, as they are corrected when the system is created.
    void checkFields(std::vector<std::string>& problems) const override;

    // More particles alive at once than any effect shows: each is simulated every frame.
    static constexpr int kMaxParticlesLimit = 100000;

private:
    void validate();
    void emit(int count);
    void emitBursts(float from, float to);
    void advanceCycle(float dt);

    std::vector<Particle> particles_;
    float time_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

// Registers ParticleSystem by name for data files. Runs once however often it is called.
void registerParticleComponents();

}  // namespace rt
