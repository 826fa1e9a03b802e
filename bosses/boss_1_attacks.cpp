// The first boss's special attacks: one timed routine each, every wait in game time. Each
// raises its flag for as long as it runs; the fight script waits on that flag.
#include <cmath>

#include "bosses/boss_1.hpp"
#include "camera/camera_play.hpp"
#include "enemies/falling_projectile_bullet.hpp"
#include "enemies/spread_bullet.hpp"
#include "contracts/level_controller.hpp"
#include "level_objects/chasing_stone.hpp"
#include "movement/controller_2d.hpp"
#include "contracts/player_character.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/random.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/time/time.hpp"
#include "services/ghost_sprites.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {

// False when there is no level controller too, so a loop that tests it stops in a scene without
// one.
bool playing() {
    const LevelController* gm = LevelController::current();
    return gm && gm->State == LevelController::GameState::Playing;
}

}  // namespace

// Scales the whole offset by step / len, so the speed is the same in any direction: 10 units away
// with a step of 2, the boss covers a fifth of the offset. When the target is nearer than the step
// it lands exactly on it, which keeps the flying loops from overshooting back and forth. The len
// <= 0 test keeps a zero distance out of the division.
void BOSS_1::stepToward(rt::Vec3 to, float step) {
    const rt::Vec3 at = transform().position();
    const rt::Vec3 d = to - at;
    const float len = d.length();
    transform().setPosition(len <= step || len <= 0 ? to : at + d * (step / len));
}

// ---- teleport

rt::Routine BOSS_1::DisappearShowCo() {
    // Counts as an attack in isDoingOtherAttacking for the full two seconds, one before the jump
    // and one after it.
    disapearing = true;
    SoundManager::PlaySfx(disappearSound);
    co_await rt::waitSeconds(1);
    // An empty list leaves no index to draw, so the boss then stays where it is while the sounds
    // and waits run as usual.
    if (!disappearPoints.empty())
        transform().setPosition(
            disappearPoints[static_cast<std::size_t>(random().range(0, static_cast<int>(disappearPoints.size())))]);
    else
        log().warning("BOSS_1 on '" + gameObject().path() + "', field 'disappearPoints': no point to appear at");
    SoundManager::PlaySfx(disappearSound);
    co_await rt::waitSeconds(1);
    disapearing = false;
}

// ---- stones

rt::Routine BOSS_1::ThrowStoneCo() {
    // Makes no stones itself: the "Throw" animation is expected to call AnimThrowAttack at the
    // right moment. The routine ends at once, without waiting for the throw, and leaves a pause of
    // 0.2 to 1 second running through startIdleDelay.
    SoundManager::PlaySfx(throwSound);
    if (anim) anim->setTrigger("Throw");
    startIdleDelay(0.2f, 1);
    co_return;
}

void BOSS_1::AnimThrowAttack() {
    // The animation can still reach this event after death, so a dead boss throws nothing.
    if (isDead || !Stone) return;
    const rt::Vec3 from = attackPoint ? attackPoint->transform().position() : transform().position();
    const int n = speadBullet;
    for (int i = 0; i < n; ++i) {
        // Tracking stones start stacked 0.5 apart, five of them from 0 to 2 units above the hand;
        // the others share one start point and differ only in the number given to Init. That
        // number counts down through zero: with n = 5 it is 2, 1, 0, -1, -2, and with n = 4 it is
        // 2, 1, 0, -1.
        const rt::Vec3 at = useTrack ? from + rt::Vec3{0, static_cast<float>(i) * 0.5f, 0} : from;
        rt::GameObject* stone = engine().instantiate(*Stone, at);
        if (auto* chasing = stone->getComponent<ChasingStone>())
            chasing->Init(static_cast<float>(n / 2 - i), 0, useTrack);
        else
            log().warning("BOSS_1 on '" + gameObject().path() + "', field 'Stone': the template has no ChasingStone");
        engine().destroy(stone, ts_timeToLive);
    }
}

// ---- charge

rt::Routine BOSS_1::SpeedAttackCo() {
    SoundManager::PlaySfx(speedAttackSound);
    // This flag is not part of isDoingOtherAttacking, so that test stays false during a charge.
    isAttackSpeed = true;
    mulSpeed = Speed;
    if (speedAttackUseGhostFX) setTrail(true);
    co_await rt::waitSeconds(speedAttackTime);
    isAttackSpeed = false;
    // Goes back to the fixed value 1, not to what mulSpeed held before the charge.
    mulSpeed = 1;
    setTrail(false);
}

// ---- flames

rt::Routine BOSS_1::SuperAttackCo() {
    isSuperAttacking = true;
    superAttackCurrentBulletNumber = 0;
    // The playing state is tested before each shot, so when play stops the routine ends after the
    // wait in progress. With the defaults it makes 5 shots 1.5 seconds apart and holds the flag
    // for 7.5 seconds.
    while (superAttackCurrentBulletNumber < attackTimes && playing()) {
        // Made without a position: a Boss_SuperAttackFlame on it finds the ground under the player
        // in its own start.
        if (SuperAttackBullet) engine().instantiate(*SuperAttackBullet);
        if (useWaveAnimation && anim) anim->setTrigger("SuperAttack");
        SoundManager::PlaySfx(superAttackSound);
        co_await rt::waitSeconds(delayPerAttack);
        ++superAttackCurrentBulletNumber;
    }
    isSuperAttacking = false;
}

// ---- falling objects

rt::Routine BOSS_1::FallingObjectAttackCo() {
    isFallingObjectAttack = true;
    // Without a player or a template only the launcher is left out; the animation, sounds and
    // waits still run, so the flag comes down on time.
    if (rt::GameObject* player = playerObject(); player && fallingAttackBullet) {
        const rt::Vec3 p = player->transform().position();
        float h = distancePlayerHeadFA;
        if (auto* physics = engine().system<rt::Physics>()) {
            // The launcher stays under a ceiling lower than its height.
            auto hit = physics->raycast(p.xy() + rt::Vec2{0, 1}, {0, 1}, 100, layerGround);
            // The ray starts 1 above the player's position, while h is measured from that
            // position. A ceiling hit at distance 3 is 4 above the player; h becomes 2.4, which
            // leaves 1.6 of room under it.
            if (hit && hit->distance < distancePlayerHeadFA) h = hit->distance - 0.6f;
        }
        rt::GameObject* launcher = engine().instantiate(*fallingAttackBullet, p + rt::Vec3{0, h, 0});
        if (auto* row = launcher->getComponent<FallingProjectileBullet>())
            row->Init(numberBulletFA, delayFA, speedFA, spaceFA);
    }
    if (anim) anim->setTrigger("fallingAttack");
    SoundManager::PlaySfx(soundBPrepareFA);
    // The second pose begins 0.1 seconds before delayFA is over. With delayFA = 1 the flag is up
    // for 0.9 + 1 = 1.9 seconds.
    co_await rt::waitSeconds(delayFA - 0.1f);
    if (anim) anim->setTrigger("fallingAttackB");
    SoundManager::PlaySfx(soundAttackFA);
    co_await rt::waitSeconds(1);
    isFallingObjectAttack = false;
}

// ---- flying: to a hover point, then a throw, a spread shot or a dive

rt::Routine BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
    isFlyingAttack = true;
    if (flyPoints.empty()) {
        log().warning("BOSS_1 on '" + gameObject().path() + "', field 'flyPoints': no point to fly to");
    } else {
        const rt::Vec3 point =
            flyPoints[static_cast<std::size_t>(random().range(0, static_cast<int>(flyPoints.size())))];
        if (anim) anim->setBool("isFlying", true);
        // stepToward lands on the point itself, so the 0.1 margin is always reached as long as
        // fly_speed is positive and nothing else moves the boss.
        while ((transform().position() - point).length() > 0.1f) {
            LookAtPlayer();
            stepToward(point, fly_speed * time().deltaTime());
            co_await rt::nextFrame();
        }
        // The spread shot is tested first and wins if both arguments are true; with both false the
        // boss dives. The shot itself comes from AnimSpreadAttack.
        if (throwSpreadBullet) {
            co_await rt::waitSeconds(random().range(0.5f, 2.0f));
            LookAtPlayer();
            if (anim) anim->setTrigger("SkillSpread");
            co_await rt::waitSeconds(random().range(0.5f, 1.0f));
        } else if (throwStone) {
            co_await rt::waitSeconds(random().range(0.5f, 2.0f));
            LookAtPlayer();
            // Runs beside this routine rather than being awaited; the wait below keeps the boss in
            // the air while the throw animation plays.
            startRoutine(ThrowStoneCo(), "ThrowStoneCo");
            co_await rt::waitSeconds(random().range(0.5f, 1.0f));
        } else {
            isFlyingAttackPrepare = true;
            SoundManager::PlaySfx(soundFlyingAttackPrepare, 0.7f);
            if (FlyingAttackBeginFX) engine().instantiate(*FlyingAttackBeginFX, center());
            co_await rt::waitSeconds(waitingBeforeAttack);
            // Looked up after the wait, since the player may have died or stopped playing
            // meanwhile. Then the dive is skipped and the clean-up below still runs.
            PlayerCharacter* p = PlayerCharacter::current();
            if (p && p->isPlaying) {
                LookAtPlayer();
                const rt::Vec3 from = center();
                const rt::Vec3 playerAt = p->transform().position();
                targetFlyingAttack = playerAt.xy();
                const LevelController* gm = LevelController::current();
                auto* physics = engine().system<rt::Physics>();
                // The dive goes through the player's position to the first ground within 100
                // units. If the ray finds none, or the player is exactly at the boss's centre, the
                // target stays the player's own position. It is fixed here, so a player who moves
                // away during the dive can dodge it.
                const rt::Vec2 dir = (playerAt - from).xy().normalized();
                if (gm && physics && dir.length() > 0)
                    if (auto hit = physics->raycast(from.xy(), dir, 100, gm->groundLayer)) targetFlyingAttack = hit->point;
                SoundManager::PlaySfx(airAttackSound);
                if (anim) anim->setBool("isFlyingAttack", true);
                // Keeps the boss's own z: the loop measures the distance in three dimensions, and
                // a depth difference would add a sideways pull toward another plane.
                const rt::Vec3 target{targetFlyingAttack.x, targetFlyingAttack.y, transform().position().z};
                while ((transform().position() - target).length() > 0.1f) {
                    stepToward(target, flyAttackSpeed * time().deltaTime());
                    co_await rt::nextFrame();
                }
                if (FlyingAttackEndFX) engine().instantiate(*FlyingAttackEndFX, transform().position());
                SoundManager::PlaySfx(soundFlyingAttackExplosion);
                // Damage is dealt once, on landing, in a circle of radius 1; the dive does no
                // damage along the way here.
                hitPlayerInCircle(center().xy(), 1, flyingAttackDamage);
            }
        }
    }
    if (anim) {
        anim->setBool("isFlying", false);
        anim->setBool("isFlyingAttack", false);
    }
    // Reached from every branch, including an empty point list. Speed left over from before the
    // flight must not carry on once the flag drops.
    velocity = rt::Vec3{};
    isFlyingAttack = false;
    isFlyingAttackPrepare = false;
}

void BOSS_1::AnimSpreadAttack() {
    SoundManager::PlaySfx(spreadBulletAttackSound, 0.7f);
    if (!spreadBullet) return;
    if (rt::GameObject* shot = SpawnSystemHelper::GetNextObject(spreadBullet.get(), false)) {
        // Placed while still inactive, so it does not show or act at its former position.
        shot->transform().setPosition(transform().position());
        shot->setActive(true);
    }
}

// ---- tornado

rt::Routine BOSS_1::TORNADOAttackCo() {
    isTornadoAttacking = true;
    if (anim) anim->setTrigger(TA_Trigger);
    // The clip started by TA_Trigger must call AnimTornatoAttack; until it does, the routine waits
    // with its flag up.
    co_await rt::waitUntil([this] { return TA_allowSpawn; });
    for (int i = 0; i < TA_numberOfTornado; ++i) {
        if (TA_Tornado) {
            rt::GameObject* t = engine().instantiate(*TA_Tornado, transform().position() + rt::Vec3{0, 0.1f, 0});
            // The tornado sends its shots as it becomes active: it is told its settings first,
            // so its template is kept inactive.
            if (auto* tornado = t->getComponent<TornadoBullet>())
                tornado->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
            t->setActive(true);
        }
        // Also waits after the last tornado, so one tornado with a delay of 1 gives two seconds
        // from the event to the end.
        co_await rt::waitSeconds(TA_timneDelayTornado);
    }
    co_await rt::waitSeconds(1);
    isTornadoAttacking = false;
    // Lowered so that the next attack waits for its own animation event.
    TA_allowSpawn = false;
}

void BOSS_1::AnimTornatoAttack() {
    if (isDead) return;
    TA_allowSpawn = true;
    if (TA_earthQuakeFX) CameraPlay::EarthQuakeShake();
    SoundManager::PlaySfx(TA_sound);
}

// ---- boomerang

rt::Routine BOSS_1::BoomerangAttackCo() {
    isBoomerangeAttacking = true;
    if (anim) anim->setBool("boomerangAttack", true);
    velocity.x = 0;
    // Drops a leftover event from an earlier animation, which would otherwise release the throw at
    // once.
    allowThrowObject = false;
    co_await rt::waitUntil([this] { return allowThrowObject; });
    allowThrowObject = false;
    SoundManager::PlaySfx(BA_soundBegin);
    rt::GameObject* hand = BA_startPoint ? BA_startPoint.get() : &gameObject();
    if (BA_bullet) _BA_bullet = engine().instantiate(*BA_bullet, hand->transform().position());
    // The far point is fixed in the world at the throw, on the side the boss faces then.
    const rt::Vec3 target =
        hand->transform().position() + rt::Vec3{BA_distance * (isFacingRight() ? 1.0f : -1.0f), 0, 0};
    float angle = 0;
    while (angle < 180) {
        // BA_bulletSpeed is in degrees per second, so the flight lasts 180 / BA_bulletSpeed
        // seconds whatever BA_distance is. The sine gives the way out and back: at 30 degrees t is
        // 0.5, or 4 units of 8, at 90 the bullet is at the far point, at 180 back at the hand.
        angle += BA_bulletSpeed * time().deltaTime();
        // Read again each frame, so the bullet returns to where the hand is now.
        const rt::Vec3 from = (BA_startPoint ? BA_startPoint.get() : &gameObject())->transform().position();
        const float t = std::sin(angle * 3.14159265f / 180.0f);
        if (_BA_bullet) _BA_bullet->transform().setPosition(from + (target - from) * t);
        co_await rt::nextFrame();
    }
    if (_BA_bullet) engine().destroy(_BA_bullet.get());
    _BA_bullet = nullptr;
    isBoomerangeAttacking = false;
    if (anim) anim->setBool("boomerangAttack", false);
    SoundManager::PlaySfx(BA_soundEnd);
    velocity.x = 0;
}

// Releases the wait in BoomerangAttackCo, which makes the bullet.
void BOSS_1::AnimBoomerang() { allowThrowObject = true; }

// ---- the starters, for level events

void BOSS_1::DisappearShowAction() { startRoutine(DisappearShowCo(), "DisappearShowCo"); }
void BOSS_1::ThrowStoneCoAction() { startRoutine(ThrowStoneCo(), "ThrowStoneCo"); }
void BOSS_1::SpeedAttackCoAction() { startRoutine(SpeedAttackCo(), "SpeedAttackCo"); }
void BOSS_1::SuperAttackCoAction() { startRoutine(SuperAttackCo(), "SuperAttackCo"); }
void BOSS_1::FallingObjectAttackCoAction() { startRoutine(FallingObjectAttackCo(), "FallingObjectAttackCo"); }
// Passing false for both asks for the dive.
void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
    startRoutine(FlyingAttackCo(throwStone, throwSpreadBullet), "FlyingAttackCo");
}
void BOSS_1::TORNADOAttackCoAction() { startRoutine(TORNADOAttackCo(), "TORNADOAttackCo"); }
void BOSS_1::BoomerangAttackCoAction() { startRoutine(BoomerangAttackCo(), "BoomerangAttackCo"); }
