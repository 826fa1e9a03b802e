/*
 * Runs an enemy's health, state, status effects and death, and leaves knock-back and the parachute
 * to derived classes. start sets health, speed, patrol bounds and helper links, then picks the
 * first state. A hit enters through TakeDamage, which lowers currentHealth and goes on to Hit, Die
 * or blowUpAtDeath; burning and shocking take health in update through CheckDamagePerFrame. There
 * is one enemyEffect at a time, so a new effect ends the old one first, and a routine ends it
 * after a delay. isDead and isPlayerDetected keep death and the alert from running twice.
 */
#include "enemies/enemy.hpp"

#include <cmath>

#include "enemies/check_target_helper.hpp"
#include "enemies/enemy_bomber_attack.hpp"
#include "enemies/enemy_call_minion.hpp"
#include "enemies/enemy_melee_attack.hpp"
#include "enemies/enemy_range_attack.hpp"
#include "enemies/enemy_throw_attack.hpp"
#include "enemies/enemy_effect_look.hpp"
#include "enemies/health_bar_enemy_new.hpp"
#include "enemies/shaking_helper.hpp"
#include "level_objects/enemy_spawn_item.hpp"
#include "contracts/level_controller.hpp"
#include "movement/controller_2d.hpp"
#include "contracts/player_character.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/log/log.hpp"
#include "runtime/math/random.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {
// A rush is a one-way dash: the body goes this long after it begins.
constexpr float kRushLifetime = 2;
// The fall-out death pops the body up at this speed before it drops through the floor.
constexpr float kFallOutPop = 8;
// Radius of the probe that finds the water zone a swimmer is placed in.
constexpr float kWaterProbeRadius = 0.1f;

// Gives a random offset on either side of zero: a reach of 0.2 yields a value from -0.2 to 0.2.
float scatter(rt::Random& r, float reach) { return r.range(-reach, reach); }
}  // namespace

// The y here is a quaternion component, not degrees: 0 when unturned and about 1 after a half
// turn. The exact comparison relies on facing right being written as an angle of exactly 0, as
// turnAround does.
bool Enemy::isFacingRight() const { return transform().rotation().y == 0; }

void Enemy::turnAround() {
    // Overwrites all three angles, so a tilt about x or z is lost on each turn.
    transform().setEulerAngles({0, isFacingRight() ? 180.0f : 0.0f, 0});
}

void Enemy::SetEnemyState(ENEMYSTATE state) {
    const bool levelPlays = LevelController::current() && LevelController::current()->State == LevelController::GameState::Playing;
    // The request is dropped without a sign to the caller, so code that follows a call cannot
    // assume that the state changed. A level without a controller counts as not playing.
    if (enemyState == ENEMYSTATE::EATING && !levelPlays) return;
    enemyState = state;
}

void Enemy::SetEnemyEffect(ENEMYEFFECT effect) {
    // Repeating the current effect does nothing, so the look is told of real changes alone.
    if (effect == enemyEffect) return;
    enemyEffect = effect;
    if (look_) look_->Show(effect);
}

void Enemy::setEnemyStateByName(std::string state) {
    for (std::size_t i = 0; i < rt::EnumNames<ENEMYSTATE>::count; ++i)
        if (state == rt::EnumNames<ENEMYSTATE>::names[i]) {
            // The position in the name table is cast straight to the enum, which needs the values
            // of ENEMYSTATE to run 0, 1, 2 and so on in the table's order. An unknown name is
            // logged and leaves the state as it was.
            SetEnemyState(static_cast<ENEMYSTATE>(i));
            return;
        }
    log().error("Enemy on '" + gameObject().path() + "': SetEnemyState: no state named \"" + state + "\"");
}

void Enemy::FinishSpawning() {
    // The state may have moved on while the spawn timer ran, for example to DEATH. Checking for
    // SPAWNING keeps a late timer from putting such an enemy back to WALK.
    if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) SetEnemyState(ENEMYSTATE::WALK);
}

void Enemy::AnimSetTrigger(const std::string& name) {
    // Without an animator the three setters do nothing, so the state logic also runs on an enemy
    // that has none.
    if (anim) anim->setTrigger(name);
}
void Enemy::AnimSetBool(const std::string& name, bool value) {
    if (anim) anim->setBool(name, value);
}
void Enemy::AnimSetFloat(const std::string& name, float value) {
    if (anim) anim->setFloat(name, value);
}

bool Enemy::playerPosition(rt::Vec3& out) const {
    // On false the output is left untouched, so callers must test the result before they read it.
    if (!LevelController::current() || !LevelController::current()->levelPlayer()) return false;
    out = LevelController::current()->levelPlayer()->transform().position();
    return true;
}

void Enemy::poolEffect(const rt::Ref<rt::GameObject>& fx, rt::Vec2 at) {
    if (fx) SpawnSystemHelper::GetNextObject(fx.get(), true, at);
}

void Enemy::showWarningIcon(bool show) {
    if (warningIconDetectPlayer) warningIconDetectPlayer->setActive(show);
}

// ---------------------------------------------------------------- start and frame

void Enemy::start() {
    controller = gameObject().getComponent<Controller2D>();
    currentHealth = maxHealth;
    // Set before the start action below, because AIMPLAYER replaces this speed with 0.
    moveSpeed = walkSpeed;
    const rt::Vec3 p = transform().position();
    // The distances become fixed world bounds around the starting x: at x = 10, with 2 to the left
    // and 3 to the right, the enemy patrols from 8 to 13. Moving the enemy later does not move
    // them.
    _patrolLimitLeft = p.x - patrolLimitLeft;
    _patrolLimitRight = p.x + patrolLimitRight;

    if (enemyType == ENEMYTYPE::FLY) {
        // A flyer goes through walls and floors.
        if (controller) controller->HandlePhysic = false;
        gravity = 0;
    }

    // A reference that is already set wins, and the lookup fills a gap. This must come before the
    // start behaviour, because the "spawn" trigger and the "eating" flag are lost while anim is
    // empty.
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
    shakingHelper = gameObject().getComponent<ShakingHelper>();
    // The shaker stays off until Shoking enables it, and UnShock turns it off again.
    if (shakingHelper) shakingHelper->setEnabled(false);
    if (!checkTarget) checkTarget = gameObject().getComponent<CheckTargetHelper>();
    look_ = gameObject().getComponent<EnemyEffectLook>();

    if (enemyType == ENEMYTYPE::INWATER) {
        auto* physics = engine().system<rt::Physics>();
        // With a distance of 0 the cast goes nowhere and works as an overlap test at the enemy's
        // own position, limited to waterLayer.
        const auto hit = physics ? physics->circleCast({p.x, p.y}, kWaterProbeRadius, {0, 0}, 0, waterLayer)
                                 : std::nullopt;
        rt::GameObject* zone = hit ? hit->gameObject() : nullptr;
        if (!zone) {
            log().error("YOU NEED PLACE THIS: " + gameObject().name() + " TO A WATER ZONE");
        } else if (auto* box = zone->getComponent<rt::BoxCollider>()) {
            // The limit lies one unit below the top of the zone: a top at y = 4 gives 3. A zone
            // without a box collider leaves the configured waterLimitUp in force.
            waterLimitUp = box->bounds().max().y - 1;
        }
    }

    showWarningIcon(false);

    switch (startBehavior) {
    case STARTBEHAVIOR::NONE:
    case STARTBEHAVIOR::JUMPUP:
        SetEnemyState(ENEMYSTATE::WALK);
        // Sets the upward speed once; nothing here moves the body, so the jump depends on code
        // that applies velocity.
        if (startBehavior == STARTBEHAVIOR::JUMPUP) velocity.y = jumpShowUpForce;
        break;
    case STARTBEHAVIOR::EATING:
        EatingPlayer();
        break;
    case STARTBEHAVIOR::BURROWUP:
        SoundManager::PlaySfx(soundSpawn);
        SetEnemyState(ENEMYSTATE::SPAWNING);
        AnimSetTrigger("spawn");
        // Until this delay ends the enemy stays in SPAWNING, unless something else changes its
        // state first.
        invoke("FinishSpawning", spawnDelay);
        break;
    case STARTBEHAVIOR::PARACHUTE:
        SetEnemyState(ENEMYSTATE::WALK);
        Parachute(true);
        break;
    }

    if (startAction == STARTACTION::CHASING) {
        DetectPlayer(0);
    } else if (startAction == STARTACTION::AIMPLAYER) {
        // Replaces the walkSpeed given above, so the enemy keeps its place while it aims.
        moveSpeed = 0;
        allowLookAtPlayer = true;
    }
}

void Enemy::update() {
    // An enemy has one effect at a time, so at most one of these two calls takes health in a
    // frame.
    if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
    if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);
    if (healthBar) {
        // The bar never shows mirrored, whichever way the body is scaled...
        rt::Transform& bar = healthBar->transform();
        const rt::Vec3 s = bar.localScale();
        // The bar copies the sign of the body's x scale so that the two signs cancel: a body at -1
        // turns a bar of 0.5 into -0.5, and the product is positive again.
        const float x = transform().localScale().x > 0 ? std::fabs(s.x) : -std::fabs(s.x);
        if (s.x != x || s.z != 0) bar.setLocalScale({x, s.y, 0});
        // ...or turned: enemies face by turning about the vertical axis, which would mirror a
        // bar carried as a child and make its fill shrink from the other end.
        if (bar.rotation().y != 0) bar.setRotation(rt::Quat::identity());
    }
}

// ---------------------------------------------------------------- detection

void Enemy::DetectPlayer(float delayChase) {
    // Hits can call this again and again. The flag lets the first call through and ignores the
    // rest until DismissDetectPlayer clears it, so the sound and the alert do not restart.
    if (isPlayerDetected) return;
    isPlayerDetected = true;
    SoundManager::PlaySfx(soundDetectPlayer);
    startRoutine(DelayBeforeChasePlayer(delayChase), "DelayBeforeChasePlayer");
}

rt::Routine Enemy::DelayBeforeChasePlayer(float delay) {
    SetEnemyState(ENEMYSTATE::IDLE);
    showWarningIcon(true);
    co_await rt::waitSeconds(delay);
    showWarningIcon(false);

    // An attack that began during the wait keeps its state; setting WALK here would cut it off.
    if (enemyState == ENEMYSTATE::ATTACK) co_return;
    SetEnemyState(ENEMYSTATE::WALK);

    if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) co_return;
    rt::Vec3 player;
    if (!playerPosition(player)) co_return;
    // The player's position is read after the wait, so the dash aims at where the player is now
    // and half a unit above that point. From (0, 0) with the player at (3, 3.5), the target is (3,
    // 4) and the direction becomes (0.6, 0.8).
    rushIntoPlayerPoint = {player.x, player.y + 0.5f};
    const rt::Vec3 p = transform().position();
    rushIntoPlayerDirection = (rushIntoPlayerPoint - rt::Vec2{p.x, p.y}).normalized();
    SetEnemyState(ENEMYSTATE::RUSHINTOPLAYER);
    AnimSetTrigger("rushIntoPlayer");
    SoundManager::PlaySfx(soundRushToPlayerAttack);
    // Both comparisons are strict, so an enemy straight above or below the player keeps its
    // facing.
    const bool facingAway = (isFacingRight() && player.x < p.x) || (!isFacingRight() && player.x > p.x);
    if (facingAway) turnAround();
    // This timed removal does not pass through Die, so the end of a rush brings no drop, death
    // effect or death sound.
    engine().destroy(&gameObject(), kRushLifetime);
}

// Clearing the flag is what lets DetectPlayer raise a new alert.
void Enemy::DismissDetectPlayer() { isPlayerDetected = false; }

// ---------------------------------------------------------------- damage

void Enemy::TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 /*hitPoint*/) {
    const rt::Vec3 p = transform().position();
    // The hit point passed in is ignored and the enemy's own position stands in for it. As a
    // float, 2147483647 rounds to 2147483648, which the full version handles in double.
    TakeDamage(static_cast<float>(damage), force, instigator, rt::Vec2{p.x, p.y}, BulletFeature::Normal);
}

void Enemy::TakeDamage(float damage, rt::Vec2 force, rt::GameObject* /*instigator*/, rt::Vec2 hitPosition,
                       BulletFeature bulletType) {
    // Being dead or held still rejects the hit before anything changes, so there is no effect,
    // sound or reaction either.
    if (isDead || enemyState == ENEMYSTATE::DEATH || isStopping) return;
    // Truncated toward zero; kept in range so that a lethal 2^31 stays a huge loss.
    const double whole = std::trunc(static_cast<double>(damage));
    // A double holds both numbers exactly: health 10 minus 2147483648 gives -2147483638, which
    // still fits an int. A lower result than the int minimum is clamped, because converting it
    // would be undefined. Damage of 2.9 takes 2.
    const double left = static_cast<double>(currentHealth) - whole;
    currentHealth = left < -2147483648.0 ? -2147483647 - 1 : static_cast<int>(left);
    hitPos = hitPosition;
    knockBackForce = force;

    rt::Random& r = random();
    // hitPos and knockBackForce are stored before this point because Hit and Die read them later
    // in the same call.
    if (hitFX) poolEffect(hitFX, hitPos + rt::Vec2{scatter(r, randomHitPoint.x), scatter(r, randomHitPoint.y)});
    if (bloodPuddleFX) {
        const rt::Vec3 p = transform().position();
        poolEffect(bloodPuddleFX, rt::Vec2{p.x + scatter(r, randomBloodPuddlePoint.x),
                                           p.y + scatter(r, randomBloodPuddlePoint.y)});
    }

    // Overwritten by each accepted hit, so the death check below depends on the last bullet and
    // not on an earlier explosion.
    explosiveHit_ = bulletType == BulletFeature::Explosion;
    // The hit's damage is scaled by the current frame time, and that amount is then reused each
    // frame: 150 damage in a frame of 1/60 second gives 2.5, of which CheckDamagePerFrame takes 2.
    // It runs before the death check, so a killing shock is already active when Die looks at the
    // effect.
    if (bulletType == BulletFeature::Shocking) Shoking(damage * time().deltaTime(), &gameObject());

    if (healthBar) healthBar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));

    if (currentHealth > 0) {
        Hit();
        return;
    }

    // One of the three conditions is enough: a bomber killed by a normal bullet blows up too. This
    // path skips Die, and with it the DEATH state and the death sound.
    if (explosiveHit_ || dieBehavior == DIEBEHAVIOR::BLOWUP || attackType == ATTACKTYPE::BOMBER) {
        blowUpAtDeath();
        return;
    }
    if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
        // Die does not touch velocity, so the pop survives it. With a gravity of 35, a speed of 8
        // carries the body up about 0.9 units, from 8 * 8 / (2 * 35).
        velocity = {0, kFallOutPop, 0};
        if (controller) controller->HandlePhysic = false;
    }
    Die();
}

void Enemy::blowUpAtDeath() {
    // A blown-up enemy leaves no body, no drop and no death effect.
    isDead = true;
    // Both flags are set before the effects and the bomber's charge, so a hit that comes back to
    // this enemy during the blast is turned away by TakeDamage.
    isPlaying = false;
    if (!explosionFX.empty()) {
        // Indexing needs the upper end of range to be exclusive: three effects give an index of 0,
        // 1 or 2. The list must not be empty, hence the test above.
        const auto& fx = explosionFX[static_cast<std::size_t>(random().range(0, static_cast<int>(explosionFX.size())))];
        if (fx) engine().instantiate(*fx, transform().position(), rt::Quat::identity());
    }
    // A bomber's own charge goes off with it.
    if (attackType == ATTACKTYPE::BOMBER) {
        // start does not look this module up, so an unset reference is filled here. BlowUp ignores
        // a second call, which matters when the fuse went off first and its lethal hit led here.
        if (!bomberAttack) bomberAttack = gameObject().getComponent<EnemyBomberAttack>();
        if (bomberAttack) bomberAttack->BlowUp();
    }
    engine().destroy(&gameObject());
}

void Enemy::Hit() {
    SoundManager::PlaySfx(soundHit);
    switch (hitBehavior) {
    // KnockBack is empty in this class, so this choice shows an effect only where a derived class
    // overrides it.
    case HITBEHAVIOR::CANKNOCKBACK: KnockBack(knockBackForce); break;
    case HITBEHAVIOR::ChasePlayer: DetectPlayer(0); break;
    case HITBEHAVIOR::NONE: break;
    }
}

void Enemy::Die() {
    // Burning, shocking, hits and scripts can all end here. The guard makes the drop, the effects
    // and the sound happen once.
    if (isDead) return;
    isPlaying = false;
    isDead = true;
    isPlayerDetected = false;
    SetEnemyState(ENEMYSTATE::DEATH);
    // Derived classes can override Parachute; the call goes to their version, so a body does not
    // stay under an open one.
    Parachute(false);
    showWarningIcon(false);

    const rt::Vec3 p = transform().position();
    if (dieFX) engine().instantiate(*dieFX, p, dieFX->transform().rotation());
    if (auto* drop = gameObject().getComponent<EnemySpawnItem>()) drop->SpawnItem();

    switch (enemyEffect) {
    // The ice effect appears at the point of the last hit, not at the body's centre.
    case ENEMYEFFECT::FREEZE: poolEffect(dieFrozenFX, hitPos); break;
    // Stops the shaking at once instead of leaving the body to shake until the shock timer ends.
    case ENEMYEFFECT::SHOKING: UnShock(); break;
    case ENEMYEFFECT::EXPLOSION:
        bloodAndBlast();
        SoundManager::PlaySfx(soundDieBlow);
        // Returns early so that soundDieBlow replaces soundDie rather than playing along with it.
        return;
    default: break;
    }
    SoundManager::PlaySfx(soundDie);
}

void Enemy::bloodAndBlast() {
    rt::Random& r = random();
    const rt::Vec3 p = transform().position();
    if (bloodPuddleFX) {
        // At least two puddles: the bound is drawn afresh before each one.
        int count = 0;
        while (count < r.range(2, 5)) {
            // Puddles spread over twice the distance used for a normal hit: the default reach of
            // 0.5 by 0.25 becomes 1 by 0.5.
            poolEffect(bloodPuddleFX, {p.x + scatter(r, 2 * randomBloodPuddlePoint.x),
                                       p.y + scatter(r, 2 * randomBloodPuddlePoint.y)});
            ++count;
        }
    }
    if (!explosionFX.empty()) {
        int count = 0;
        // The bound is drawn again before each pass and is at least 1, so one explosion is certain
        // and a second depends on the next draw.
        while (count < r.range(1, 3)) {
            const auto& fx = explosionFX[static_cast<std::size_t>(r.range(0, static_cast<int>(explosionFX.size())))];
            // The pooled copy is requested inactive, moved and then switched on, so it does not
            // start at the place where it was last used. An empty template still counts as a pass,
            // which keeps the loop finite.
            if (rt::GameObject* copy = fx ? SpawnSystemHelper::GetNextObject(fx.get(), false) : nullptr) {
                copy->transform().setPosition(p);
                copy->setActive(true);
            }
            ++count;
        }
    }
}

void Enemy::EatingPlayer() {
    // From here SetEnemyState refuses changes until the level is in Playing.
    SetEnemyState(ENEMYSTATE::EATING);
    AnimSetBool("eating", true);
}

// ---------------------------------------------------------------- status effects

void Enemy::CheckDamagePerFrame(float damage) {
    // This path does not go through TakeDamage: it has no hit effect, no Hit reaction and no
    // isStopping check.
    if (enemyState == ENEMYSTATE::DEATH) return;
    // The fraction is dropped in each frame and not carried over: 2.9 per frame takes 2 every
    // time.
    currentHealth -= static_cast<int>(std::trunc(damage));
    if (healthBar) healthBar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
    if (currentHealth <= 0) Die();
}

void Enemy::Freeze(rt::GameObject* /*instigator*/) {
    // A shock or a burn ends before canBeFreeze is tested, so ice also puts out an enemy that
    // cannot be frozen. An enemy already frozen returns early and its timer is not extended.
    if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
    if (enemyEffect == ENEMYEFFECT::FREEZE) return;
    if (enemyEffect == ENEMYEFFECT::BURNING) SetEnemyEffect(ENEMYEFFECT::NONE);
    if (!canBeFreeze) return;
    SetEnemyEffect(ENEMYEFFECT::FREEZE);
    // The body keeps the pose it had when the ice took it.
    if (anim) anim->setEnabled(false);
    startRoutine(UnFreezeCo(), "UnFreezeCo");
}

rt::Routine Enemy::UnFreezeCo() {
    // With the default timeFreeze of 5 the ice holds for 4 seconds.
    if (enemyEffect == ENEMYEFFECT::FREEZE) co_await rt::waitSeconds(timeFreeze - 1);
    UnFreeze();
}

void Enemy::UnFreeze() {
    // Scripts and other effects can end the ice before the timer does, so a late call must find
    // nothing to do.
    if (enemyEffect != ENEMYEFFECT::FREEZE) return;
    SetEnemyEffect(ENEMYEFFECT::NONE);
    // A thawed enemy that walks on must not slide along in its frozen pose.
    if (anim && !isDead) anim->setEnabled(true);
}

void Enemy::Burning(float damage, rt::GameObject* /*instigator*/) {
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
    if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
    // Tested after the shock or ice has been cleared, so a burn ends those even on an enemy that
    // cannot burn.
    if (!canBeBurn) return;
    // Stored before the effect is set, so update does not apply the amount of an earlier burn.
    damageBurningPerFrame = damage;
    SetEnemyEffect(ENEMYEFFECT::BURNING);
    startRoutine(BurnOutCo(), "BurnOutCo");
}

rt::Routine Enemy::BurnOutCo() {
    if (enemyEffect == ENEMYEFFECT::BURNING) co_await rt::waitSeconds(timeBurn - 1);
    // Die leaves the object in place; for an enemy that died while this timer ran, the end of the
    // burn is what removes the body.
    if (enemyState == ENEMYSTATE::DEATH) {
        if (enemyEffect == ENEMYEFFECT::BURNING) SetEnemyEffect(ENEMYEFFECT::NONE);
        engine().destroy(&gameObject());
    }
    BurnOut();
}

void Enemy::BurnOut() {
    if (enemyEffect == ENEMYEFFECT::BURNING) SetEnemyEffect(ENEMYEFFECT::NONE);
}

// A new shock during a running one changes neither its damage nor its end. A burn or ice ends
// first, even when canBeShock is false.
void Enemy::Shoking(float damage, rt::GameObject* /*instigator*/) {
    if (enemyEffect == ENEMYEFFECT::BURNING) SetEnemyEffect(ENEMYEFFECT::NONE);
    else if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
    else if (enemyEffect == ENEMYEFFECT::SHOKING) return;
    if (!canBeShock) return;
    damageShockingPerFrame = damage;
    SetEnemyEffect(ENEMYEFFECT::SHOKING);
    if (shakingHelper) {
        // start left the helper disabled, so it is enabled before the shake is requested.
        if (!shakingHelper->enabled()) shakingHelper->setEnabled(true);
        shakingHelper->DoShake(true);
    }
    startRoutine(UnShockCo(), "UnShockCo");
}

rt::Routine Enemy::UnShockCo() {
    if (enemyEffect != ENEMYEFFECT::SHOKING) co_return;
    // Unlike the freeze and burn timers, this one waits the full time, 2 seconds by default.
    co_await rt::waitSeconds(timeShocking);
    UnShock();
}

void Enemy::UnShock() {
    // Die may already have ended the shock, and the timer still calls this later; the check makes
    // that second call harmless.
    if (enemyEffect != ENEMYEFFECT::SHOKING) return;
    SetEnemyEffect(ENEMYEFFECT::NONE);
    if (shakingHelper) {
        shakingHelper->StopShake();
        if (shakingHelper->enabled()) shakingHelper->setEnabled(false);
    }
}

// ---------------------------------------------------------------- level notifications

void Enemy::IGameOver() {
    isPlaying = false;
    // An enemy that is eating keeps its state; the others go to WALK if they are set to eat the
    // dead player, and to IDLE if not.
    if (enemyState == ENEMYSTATE::EATING) return;
    SetEnemyState(playerDieBehavior == PLAYERDIEBEHAVIOR::EATING ? ENEMYSTATE::WALK : ENEMYSTATE::IDLE);
}

void Enemy::IOnRespawn() {
    isPlaying = true;
    // An enemy that was eating leaves that state only if the level controller is already in
    // Playing, so the level must change its state before it sends this notification.
    SetEnemyState(ENEMYSTATE::WALK);
    DismissDetectPlayer();
}

// ---------------------------------------------------------------- description

void Enemy::describe(rt::ComponentClass<Enemy>& c) {
    // Each entry ties a text name to a member. Runtime values such as currentHealth and velocity
    // are listed next to the settings, and start overwrites some of them, among them
    // currentHealth, moveSpeed and both absolute patrol bounds.
    c.field("startAction", &Enemy::startAction)
        .field("startBehavior", &Enemy::startBehavior)
        .field("attackType", &Enemy::attackType)
        .field("detectPlayerAct", &Enemy::detectPlayerAct)
        .field("dismissDetectPlayerAct", &Enemy::dismissDetectPlayerAct)
        .field("hitBehavior", &Enemy::hitBehavior)
        .field("dieBehavior", &Enemy::dieBehavior)
        .field("playerDieBehavior", &Enemy::playerDieBehavior)
        .field("spawnDelay", &Enemy::spawnDelay)
        .field("enemyType", &Enemy::enemyType)
        .field("anim", &Enemy::anim)
        .field("maxHealth", &Enemy::maxHealth)
        .field("gravity", &Enemy::gravity)
        .field("walkSpeed", &Enemy::walkSpeed)
        .field("runSpeed", &Enemy::runSpeed)
        .field("jumpShowUpForce", &Enemy::jumpShowUpForce)
        .field("rushIntoPlayerPoint", &Enemy::rushIntoPlayerPoint)
        .field("onlyMoveWhenGrounded", &Enemy::onlyMoveWhenGrounded)
        .field("delayAttackWhenDetectPlayer", &Enemy::delayAttackWhenDetectPlayer)
        .field("checkTarget", &Enemy::checkTarget)
        .field("dismissPlayerDistance", &Enemy::dismissPlayerDistance)
        .field("dismissPlayerWhenStandSecond", &Enemy::dismissPlayerWhenStandSecond)
        .field("countingStanding", &Enemy::countingStanding)
        .field("isPlayerDetected", &Enemy::isPlayerDetected)
        .field("warningIconDetectPlayer", &Enemy::warningIconDetectPlayer)
        .field("chasingOffset", &Enemy::chasingOffset)
        .field("rangeAttack", &Enemy::rangeAttack)
        .field("meleeAttack", &Enemy::meleeAttack)
        .field("bomberAttack", &Enemy::bomberAttack)
        .field("throwAttack", &Enemy::throwAttack)
        .field("callMinion", &Enemy::callMinion)
        .field("rushIntoPlayerSpeed", &Enemy::rushIntoPlayerSpeed)
        .field("rushIntoPlayerDirection", &Enemy::rushIntoPlayerDirection)
        .field("waterLayer", &Enemy::waterLayer)
        .field("waterLimitUp", &Enemy::waterLimitUp)
        .field("sockingTime", &Enemy::sockingTime)
        .field("canBeFallDown", &Enemy::canBeFallDown)
        .field("dieFX", &Enemy::dieFX)
        .field("hitFX", &Enemy::hitFX)
        .field("bloodPuddleFX", &Enemy::bloodPuddleFX)
        .field("explosionFX", &Enemy::explosionFX)
        .field("randomHitPoint", &Enemy::randomHitPoint)
        .field("randomBloodPuddlePoint", &Enemy::randomBloodPuddlePoint)
        .field("waitingTurn", &Enemy::waitingTurn)
        .field("patrolLimitLeft", &Enemy::patrolLimitLeft)
        .field("patrolLimitRight", &Enemy::patrolLimitRight)
        .field("isWaiting", &Enemy::isWaiting)
        .field("waitingTime", &Enemy::waitingTime)
        .field("_patrolLimitLeft", &Enemy::_patrolLimitLeft)
        .field("_patrolLimitRight", &Enemy::_patrolLimitRight)
        .field("parachuteSpeedPercent", &Enemy::parachuteSpeedPercent)
        .field("parachuteObj", &Enemy::parachuteObj)
        .field("enemyState", &Enemy::enemyState)
        .field("enemyEffect", &Enemy::enemyEffect)
        .field("canBeFreeze", &Enemy::canBeFreeze)
        .field("timeFreeze", &Enemy::timeFreeze)
        .field("dieFrozenFX", &Enemy::dieFrozenFX)
        .field("canBeBurn", &Enemy::canBeBurn)
        .field("timeBurn", &Enemy::timeBurn)
        .field("damageBurningPerFrame", &Enemy::damageBurningPerFrame)
        .field("canBeShock", &Enemy::canBeShock)
        .field("timeShocking", &Enemy::timeShocking)
        .field("damageShockingPerFrame", &Enemy::damageShockingPerFrame)
        .field("soundDetectPlayer", &Enemy::soundDetectPlayer)
        .field("soundHit", &Enemy::soundHit)
        .field("soundDie", &Enemy::soundDie)
        .field("soundDieBlow", &Enemy::soundDieBlow)
        .field("soundSpawn", &Enemy::soundSpawn)
        .field("soundRushToPlayerAttack", &Enemy::soundRushToPlayerAttack)
        .field("currentHealth", &Enemy::currentHealth)
        .field("hitPos", &Enemy::hitPos)
        .field("knockBackForce", &Enemy::knockBackForce)
        .field("isPlaying", &Enemy::isPlaying)
        .field("isDead", &Enemy::isDead)
        .field("isStopping", &Enemy::isStopping)
        .field("healthBar", &Enemy::healthBar)
        .field("shakingHelper", &Enemy::shakingHelper)
        .field("moveSpeed", &Enemy::moveSpeed)
        .field("allowLookAtPlayer", &Enemy::allowLookAtPlayer)
        .field("controller", &Enemy::controller)
        .field("velocity", &Enemy::velocity)
        .field("velocityXSmoothing", &Enemy::velocityXSmoothing);
    // start passes this same name as text to invoke, so a rename has to change both strings.
    c.op("FinishSpawning", &Enemy::FinishSpawning);
    // Registered under the setter's name but bound to the version that takes text, which turns the
    // name into an enum value first.
    c.op("SetEnemyState", &Enemy::setEnemyStateByName);
    c.op("LookAtPlayer", &Enemy::LookAtPlayer);
    c.op("DismissDetectPlayer", &Enemy::DismissDetectPlayer);
    c.op("DetectPlayer", &Enemy::DetectPlayer);
    // Die is virtual, so a call through this pointer reaches the override of a derived class.
    c.op("Die", &Enemy::Die);
    c.op("EatingPlayer", &Enemy::EatingPlayer);
    c.op("UnFreeze", &Enemy::UnFreeze);
    c.op("BurnOut", &Enemy::BurnOut);
    c.op("UnShock", &Enemy::UnShock);
    // The four by-name forms pass the enemy itself as instigator, and this one adds zero force, so
    // a script supplies at most an amount.
    c.op("TakeDamage", &Enemy::takeDamageByName);
    c.op("Freeze", &Enemy::freezeByName);
    c.op("Burning", &Enemy::burningByName);
    c.op("Shoking", &Enemy::shokingByName);
    c.op("isFacingRight", &Enemy::isFacingRight);
}

RT_REGISTER_COMPONENT(Enemy);
