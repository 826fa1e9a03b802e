// The clock of a grenade launcher (a mortar): each shot lobs a copy of the grenade template from
// its muzzle so that, in free flight, it comes down where the player stood after `flightTime`
// seconds. The grenade's fuse starts when it lands; the blast hurts what is in its radius, so a
// player who runs on escapes it.
#pragma once
#include "enemies/timed_turret.hpp"
#include "runtime/math/vec.hpp"

class TimedGrenadeLauncher : public TimedTurret {
public:
    // Template with a Grenade and a Body.
    rt::Ref<rt::GameObject> grenade;
    // Where grenades leave; the turret's own position when not set.
    rt::Ref<rt::GameObject> muzzle;
    float flightTime = 1.2f;
    float fuse = 0.5f;
    int blastDamage = 100;
    float blastRadius = 1.5f;

    // The launch velocity that takes a body from `from` to `to` in `seconds` under the
    // acceleration `gravity` (the world's gravity times the body's scale).
    static rt::Vec2 LobVelocity(rt::Vec2 from, rt::Vec2 to, float seconds, rt::Vec2 gravity);

    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<TimedGrenadeLauncher>& c) {
        c.inherit<TimedTurret>();
        c.field("grenade", &TimedGrenadeLauncher::grenade)
            .field("muzzle", &TimedGrenadeLauncher::muzzle)
            .field("flightTime", &TimedGrenadeLauncher::flightTime)
            .field("fuse", &TimedGrenadeLauncher::fuse)
            .field("blastDamage", &TimedGrenadeLauncher::blastDamage)
            .field("blastRadius", &TimedGrenadeLauncher::blastRadius);
    }

protected:
    bool Fire(PlayerCharacter& player) override;
};
