// The ranged attack module of a smart enemy: bursts of pooled bullets, aimed at the player or
// fired straight ahead. The enemy asks AllowAction each frame it may attack and, on a yes,
// plays its shoot animation, whose event calls Shoot. Within a burst the cooldown is cleared
// after each shot, so the enemy's next check starts the next bullet at once.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class EnemyRangeAttack : public rt::Component {
public:
    bool allowAimPlayer = true;
    rt::Ref<rt::GameObject> firePoint;
    float bulletSpeed = 10;
    int damage = 30;
    // A Projectile template, taken from the effect pool.
    rt::Ref<rt::GameObject> bullet;
    float shootingRate = 2;
    int multiShoot = 1;
    float multiShootRate = 0.2f;
    std::shared_ptr<rt::AudioClip> soundAttack;
    float lastShoot = 0;
    int multiShootCounter = 0;

    // True once more than shootingRate seconds have passed since the last allowed shot; a yes
    // stamps the time.
    bool AllowAction();
    void Shoot(bool isFacingRight);

    static void describe(rt::ComponentClass<EnemyRangeAttack>& c) {
        c.field("allowAimPlayer", &EnemyRangeAttack::allowAimPlayer)
            .field("firePoint", &EnemyRangeAttack::firePoint)
            .field("bulletSpeed", &EnemyRangeAttack::bulletSpeed)
            .field("damage", &EnemyRangeAttack::damage)
            .field("bullet", &EnemyRangeAttack::bullet)
            .field("shootingRate", &EnemyRangeAttack::shootingRate)
            .field("multiShoot", &EnemyRangeAttack::multiShoot)
            .field("multiShootRate", &EnemyRangeAttack::multiShootRate)
            .field("soundAttack", &EnemyRangeAttack::soundAttack)
            .field("lastShoot", &EnemyRangeAttack::lastShoot)
            .field("multiShootCounter", &EnemyRangeAttack::multiShootCounter);
        c.op("AllowAction", &EnemyRangeAttack::AllowAction).op("Shoot", &EnemyRangeAttack::Shoot);
    }

private:
    rt::Routine ShootCo(bool isFacingRight);
};
