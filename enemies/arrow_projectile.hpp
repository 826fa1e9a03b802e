// An arrow flown by the physics (velocity and gravity scale). It kills what it hits (a heart of
// the player), sticks into anything else (riding along when that moves) and ends after a while
// with an optional explosion.
#pragma once
#include <memory>

#include "enemies/projectile.hpp"
#include "contracts/ilistener.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/physics/body.hpp"

class Grenade;

class ArrowProjectile : public Projectile, public IListener {
public:
    bool parentToHitObject = true;
    bool destroyWhenContact = false;
    rt::Ref<rt::GameObject> DestroyEffect;
    std::shared_ptr<rt::AudioClip> soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    std::shared_ptr<rt::AudioClip> soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    // Explosion template (with a Grenade) made when the arrow ends.
    rt::Ref<rt::GameObject> _grenade;
    int explosionDamage = 100;
    float explosionRadius = 1;
    rt::Ref<rt::Body> rig;
    // Seconds an arrow may fly without meeting anything before it is put away: one that missed
    // everything would otherwise fall below the level for ever.
    float timeToLive = 3;

    void Init(rt::Vec2 velocityForce, float gravityScale);
    rt::RoutineHandle DestroyProjectile(float delay);

    void onEnable() override;
    void update() override;

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    static void describe(rt::ComponentClass<ArrowProjectile>& c) {
        c.inherit<Projectile>();
        c.field("parentToHitObject", &ArrowProjectile::parentToHitObject)
            .field("destroyWhenContact", &ArrowProjectile::destroyWhenContact)
            .field("DestroyEffect", &ArrowProjectile::DestroyEffect)
            .field("soundHitEnemy", &ArrowProjectile::soundHitEnemy)
            .field("soundHitEnemyVolume", &ArrowProjectile::soundHitEnemyVolume)
            .field("soundHitNothing", &ArrowProjectile::soundHitNothing)
            .field("soundHitNothingVolume", &ArrowProjectile::soundHitNothingVolume)
            .field("_grenade", &ArrowProjectile::_grenade)
            .field("explosionDamage", &ArrowProjectile::explosionDamage)
            .field("explosionRadius", &ArrowProjectile::explosionRadius)
            .field("rig", &ArrowProjectile::rig)
            .field("timeToLive", &ArrowProjectile::timeToLive);
    }

protected:
    void OnCollideTakeDamage(const rt::RaycastHit& hit, ICanTakeDamage& victim) override;
    void OnCollideOther(const rt::RaycastHit& hit) override;

private:
    rt::Routine destroyCo(float delay);
    bool stuck_ = false;
    float flown_ = 0;
};
