// A trap turret's shot: the spawner emits one every fireRate seconds while the level is played,
// and each flies in a straight line to the spawner's destination point, where it ends. Hurting
// the player is left to a contact damager on the shot's template; it can be shot down when
// canBeKill is set.
#pragma once
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class PathedProjectile : public rt::Component, public ICanTakeDamage {
public:
    rt::Ref<rt::GameObject> _destination;
    float _speed = 0;
    bool canBeKill = false;
    rt::Ref<rt::GameObject> DestroyEffect;
    std::shared_ptr<rt::AudioClip> soundDestroy;
    float soundDestroyVolume = 0.5f;

    void Initalize(rt::GameObject* destination, float speed);
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    void update() override;

    static void describe(rt::ComponentClass<PathedProjectile>& c) {
        c.field("_destination", &PathedProjectile::_destination)
            .field("_speed", &PathedProjectile::_speed)
            .field("canBeKill", &PathedProjectile::canBeKill)
            .field("DestroyEffect", &PathedProjectile::DestroyEffect)
            .field("soundDestroy", &PathedProjectile::soundDestroy)
            .field("soundDestroyVolume", &PathedProjectile::soundDestroyVolume);
    }

private:
    void end();
};

class PathedProjectileSpawner : public rt::Component {
public:
    rt::Ref<rt::GameObject> Destination;
    // Template with a PathedProjectile.
    rt::Ref<rt::GameObject> Projectile;
    rt::Ref<rt::GameObject> SpawnEffect;
    std::shared_ptr<rt::AudioClip> spawnSound;
    float spawnSoundVolume = 0.5f;
    float speed = 0;
    float fireRate = 0;
    // Game-clock time of the last shot.
    float nextFireRate = 0;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<PathedProjectileSpawner>& c) {
        c.field("Destination", &PathedProjectileSpawner::Destination)
            .field("Projectile", &PathedProjectileSpawner::Projectile)
            .field("SpawnEffect", &PathedProjectileSpawner::SpawnEffect)
            .field("spawnSound", &PathedProjectileSpawner::spawnSound)
            .field("spawnSoundVolume", &PathedProjectileSpawner::spawnSoundVolume)
            .field("speed", &PathedProjectileSpawner::speed)
            .field("fireRate", &PathedProjectileSpawner::fireRate)
            .field("nextFireRate", &PathedProjectileSpawner::nextFireRate);
    }
};
