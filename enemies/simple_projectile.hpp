// A straight bullet with a lifetime. With its radar on it locks onto the first thing (not a
// platform, not a bullet of its own shooter) inside a circle just ahead and homes in on it; it
// ends when that target is gone. A "power" bullet goes off as an explosion when it ends. It
// can itself be shot down by melee strikes, explosions and darts.
#pragma once
#include <memory>

#include "enemies/projectile.hpp"
#include "runtime/audio/audio_clip.hpp"

class SimpleProjectile : public Projectile, public ICanTakeDamage {
public:
    // Closer than this to its target, a homing bullet lets it go and flies straight on.
    static constexpr float kForgetDistance = 0.1f;

    rt::Ref<rt::GameObject> DestroyEffect;
    float timeToLive = 2;
    float timeLiveCounter = 0;
    // Explosion made when a power bullet ends.
    rt::Ref<rt::GameObject> newBulletEffect;
    std::shared_ptr<rt::AudioClip> soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    std::shared_ptr<rt::AudioClip> soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    bool isDestroy = false;

    // Ends the bullet; only the first call acts.
    void DestroyProjectile();
    // Shot down.
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;

    void onEnable() override;
    void update() override;

    static void describe(rt::ComponentClass<SimpleProjectile>& c) {
        c.inherit<Projectile>();
        c.field("DestroyEffect", &SimpleProjectile::DestroyEffect)
            .field("timeToLive", &SimpleProjectile::timeToLive)
            .field("timeLiveCounter", &SimpleProjectile::timeLiveCounter)
            .field("newBulletEffect", &SimpleProjectile::newBulletEffect)
            .field("soundHitEnemy", &SimpleProjectile::soundHitEnemy)
            .field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume)
            .field("soundHitNothing", &SimpleProjectile::soundHitNothing)
            .field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume)
            .field("isDestroy", &SimpleProjectile::isDestroy);
        c.op("DestroyProjectile", &SimpleProjectile::DestroyProjectile);
    }

protected:
    void OnCollideTakeDamage(const rt::RaycastHit& hit, ICanTakeDamage& victim) override;
    void OnCollideOther(const rt::RaycastHit& hit) override;

private:
    void radarSearch();
};
