// The win celebration: particle bursts along the bottom of the screen, one after another, while
// the player's win sequence runs.
#pragma once
#include <vector>

#include "contracts/win_celebration.hpp"
#include "runtime/core/component.hpp"
#include "runtime/particles/particle_system.hpp"
#include "runtime/reflect/component_class.hpp"

class PreWin : public WinCelebration {
public:
    // The celebration of the current scene; reads as none once it is destroyed.
    static rt::Ref<PreWin> instance;

    // Placed bottom left, bottom centre (two) and bottom right, played in this order.
    std::vector<rt::Ref<rt::ParticleSystem>> Particle;

    rt::Routine playPartc();
    void celebrate() override { startRoutine(playPartc(), "playPartc"); }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<PreWin>& c) {
        c.field("Particle", &PreWin::Particle);
        c.op("playPartc", &PreWin::playByName);
    }

private:
    void playByName() { celebrate(); }
};
