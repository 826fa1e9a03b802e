/*
 * Fires one pooled bullet per Shoot and keeps count of the burst across calls. A yes from
 * AllowAction uses up the cooldown by stamping lastShoot. ShootCo never fires the following bullet
 * itself: it waits, then reopens AllowAction and leaves the next Shoot to the caller.
 */
#include "enemies/enemy_range_attack.hpp"

#include "enemies/aim_helper_enemy.hpp"
#include "enemies/projectile.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"
#include "services/ulti_helper.hpp"

bool EnemyRangeAttack::AllowAction() {
    const float now = static_cast<float>(time().time());
    if (now - lastShoot > shootingRate) {
        lastShoot = now;
        return true;
    }
    return false;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) { startRoutine(ShootCo(isFacingRight), "ShootCo"); }

rt::Routine EnemyRangeAttack::ShootCo(bool isFacingRight) {
    // Straight ahead is the fallback, kept when aiming is off or there is no current player.
    float angle = isFacingRight ? 0.0f : 180.0f;
    if (allowAimPlayer)
        if (PlayerCharacter* player = PlayerCharacter::current())
            angle = AimHelperEnemy::Aim(transform().position(), player->transform().position(), isFacingRight);

    if (!bullet) {
        log().warning("EnemyRangeAttack on '" + gameObject().path() + "', field 'bullet': none; it fires nothing");
    } else if (rt::GameObject* shot = SpawnSystemHelper::GetNextObject(bullet.get(), false)) {
        const rt::Vec3 at = (firePoint ? firePoint->transform() : transform()).position();
        shot->transform().setPosition(at);
        shot->transform().setEulerAngles({0, 0, angle});
        if (auto* p = shot->getComponent<Projectile>())
            p->Initialize(&gameObject(), UltiHelper::AngleToVector2(angle), {1, 1}, false, false, damage, bulletSpeed);
        // Switched on last, once position, angle and Initialize are done, so the bullet doesn't go
        // live with values from an earlier use.
        shot->setActive(true);
        SoundManager::PlaySfx(soundAttack);
    }

    // Counted even if nothing was fired. With multiShoot 3, counts 1 and 2 reopen the cooldown
    // early; count 3 resets to 0 and lets the full shootingRate run.
    multiShootCounter += 1;
    if (multiShootCounter < multiShoot) {
        co_await rt::waitSeconds(multiShootRate);
        // The burst goes on: the enemy's next check is allowed at once.
        lastShoot = 0;
    } else {
        multiShootCounter = 0;
    }
}

RT_REGISTER_COMPONENT(EnemyRangeAttack);
