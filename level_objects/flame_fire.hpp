// A flame jet: every fireRate seconds it fires ("fire" on its animator); a jet burns a player
// standing in its trigger once, and ends with the flame animation's last frame (Stopped). The
// timer starts again at each activation, so a jet switched off and on (range activation) goes
// on firing.
#pragma once
#include "runtime/anim/animator.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/reflect/component_class.hpp"

class FlameFire : public rt::Component {
public:
    // Thrown off the jet with this push.
    static constexpr rt::Vec2 kBurnPush{5, 5};

    float fireRate = 3;
    int damageToPlayer = 50;
    rt::Ref<rt::Animator> anim;
    bool isFiring = false;

    void start() override;
    void onEnable() override;
    void onTriggerStay(rt::Collider& other) override;
    void Fire();
    void Stopped() { isFiring = false; }

    static void describe(rt::ComponentClass<FlameFire>& c) {
        c.field("fireRate", &FlameFire::fireRate)
            .field("damageToPlayer", &FlameFire::damageToPlayer)
            .field("anim", &FlameFire::anim)
            .field("isFiring", &FlameFire::isFiring);
        c.op("Fire", &FlameFire::Fire).op("Stopped", &FlameFire::Stopped);
    }

private:
    rt::Routine TimerCo();
    bool started_ = false;
};
