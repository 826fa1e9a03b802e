/*
 * Activating a launcher object is what fires it: onEnable sends its projectiles through
 * emitProjectile and then deactivates the object, so the next activation fires again. Damage,
 * speed and direction count must therefore be set before activation.
 */
#include "enemies/spread_bullet.hpp"

#include "enemies/projectile.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"
#include "services/ulti_helper.hpp"

void emitProjectile(rt::Component& launcher, const rt::Ref<rt::GameObject>& projectile, float angleDeg, int damage,
                    float speed) {
    if (!projectile) return;
    rt::GameObject* copy = SpawnSystemHelper::GetNextObject(projectile.get(), false);
    if (!copy) return;
    const rt::Vec3 at = launcher.transform().position();
    copy->transform().setPosition(at);
    if (auto* p = copy->getComponent<Projectile>()) {
        p->Initialize(&launcher.gameObject(), UltiHelper::AngleToVector2(angleDeg), {}, false, false, damage, speed);
    } else {
        launcher.log().warning(launcher.typeName() + " on '" + launcher.gameObject().path() +
                               "', field 'projectile': the template has no Projectile");
    }
    // Activation comes last, so the copy already has its place, direction and speed when it goes
    // live.
    copy->setActive(true);
}

void SpreadBullet::onEnable() {
    if (numberBullet > 0) {
        // Ten bullets give a step of 36 degrees, from 0 to 324; 360 is left out because it would
        // double the first. The check above keeps a count of 0 from dividing.
        const float step = 360.0f / static_cast<float>(numberBullet);
        for (int i = 0; i < numberBullet; ++i)
            emitProjectile(*this, projectile, step * static_cast<float>(i), damagePerBullet, bulletSpeed);
    }
    gameObject().setActive(false);
}

// Call this while the object is inactive, since onEnable reads these values at once.
void TornadoBullet::Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed) {
    TA_twoDirection = _TA_twoDirection;
    damagePerBullet = _damagePerBullet;
    bulletSpeed = _bulletSpeed;
}

void TornadoBullet::onEnable() {
    SoundManager::PlaySfx(sound);
    for (int i = 0; i < (TA_twoDirection ? 2 : 1); ++i)
        emitProjectile(*this, projectile, 180.0f * static_cast<float>(i), damagePerBullet, bulletSpeed);
    gameObject().setActive(false);
}

RT_REGISTER_COMPONENT(SpreadBullet);
RT_REGISTER_COMPONENT(TornadoBullet);
