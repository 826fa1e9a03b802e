// The flag at a level's door: it sways (width and height pulse out of step) and, when the player
// reaches it, its idle sparkle stops, the flag itself vanishes and a celebration bursts. The win
// itself is the player's: the flag's object carries the tag "LevelEnd", which the player reads.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/particles/particle_system.hpp"
#include "runtime/reflect/component_class.hpp"

class LevelEndFlag : public rt::Component {
public:
    // [0] the idle sparkle, [1] the celebration.
    std::vector<rt::Ref<rt::ParticleSystem>> Vfx;

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ComponentClass<LevelEndFlag>& c) { c.field("Vfx", &LevelEndFlag::Vfx); }

private:
    rt::Routine celebrateCo();
    bool reached_ = false;
};
