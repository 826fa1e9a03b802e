// The player's dart throw: checks the dart stock and the fire rate, spends a dart and, after
// fireDelay, takes a bouncing dart from the pool and launches it from FirePoint. While the
// player slides down a wall the dart leaves from the body's centre line, away from the wall.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class RangeAttack : public rt::Component {
public:
    rt::Ref<rt::GameObject> FirePoint;
    // Seconds from the press to the launch.
    float fireDelay = 0;
    // Least seconds between two throws.
    float fireRate = 0;
    bool inverseDirection = false;
    // Template of the dart; it must be in the pool's preload list.
    rt::Ref<rt::GameObject> bouncingBullet;
    // Game time after which the next throw is allowed.
    float nextFire = 0;
    std::shared_ptr<rt::AudioClip> soundAttack;

    // Darts are not counted: the defaults object or the level map says so.
    static bool unlimitedDarts();

    // Stock and rate checks, spends a dart, schedules the launch. `power` has no effect.
    bool Fire(bool power);

    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<RangeAttack>& c) {
        c.field("FirePoint", &RangeAttack::FirePoint)
            .field("fireDelay", &RangeAttack::fireDelay)
            .field("fireRate", &RangeAttack::fireRate)
            .field("inverseDirection", &RangeAttack::inverseDirection)
            .field("bouncingBullet", &RangeAttack::bouncingBullet)
            .field("nextFire", &RangeAttack::nextFire)
            .field("soundAttack", &RangeAttack::soundAttack);
        c.op("Fire", &RangeAttack::Fire);
    }

private:
    rt::Routine launchCo();
    void launch();
    // Something the dart collides with lies between the body's centre line and the fire point.
    bool firePointBlocked(rt::Vec2 firePoint) const;
};
