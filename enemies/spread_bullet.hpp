// Pooled launchers of the bosses and throwers: a spread bullet sends a ring of projectiles out
// evenly around itself, a tornado bullet one to the right and, when two-way, one to the left.
// Each emits as it becomes active and deactivates in the same step.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

// Takes a projectile copy from the pool, places it here, starts it along `angleDeg` and
// activates it. Shared by the two launchers.
void emitProjectile(rt::Component& launcher, const rt::Ref<rt::GameObject>& projectile, float angleDeg, int damage,
                    float speed);

class SpreadBullet : public rt::Component {
public:
    int numberBullet = 10;
    int damagePerBullet = 50;
    // Template with a Projectile; it must be in the pool's preload list.
    rt::Ref<rt::GameObject> projectile;
    float bulletSpeed = 5;

    void onEnable() override;

    static void describe(rt::ComponentClass<SpreadBullet>& c) {
        c.field("numberBullet", &SpreadBullet::numberBullet)
            .field("damagePerBullet", &SpreadBullet::damagePerBullet)
            .field("projectile", &SpreadBullet::projectile)
            .field("bulletSpeed", &SpreadBullet::bulletSpeed);
    }
};

class TornadoBullet : public rt::Component {
public:
    bool TA_twoDirection = true;
    int damagePerBullet = 50;
    rt::Ref<rt::GameObject> projectile;
    float bulletSpeed = 5;
    std::shared_ptr<rt::AudioClip> sound;

    void Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed);
    void onEnable() override;

    static void describe(rt::ComponentClass<TornadoBullet>& c) {
        c.field("TA_twoDirection", &TornadoBullet::TA_twoDirection)
            .field("damagePerBullet", &TornadoBullet::damagePerBullet)
            .field("projectile", &TornadoBullet::projectile)
            .field("bulletSpeed", &TornadoBullet::bulletSpeed)
            .field("sound", &TornadoBullet::sound);
        c.op("Init", &TornadoBullet::Init);
    }
};
