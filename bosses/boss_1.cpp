/*
 * Runs a boss from its entrance to its death: walking after the player, punching, taking damage
 * and ending the level or dropping an item. Play() opens the fight and, after a short entrance,
 * sets the boss walking and starts the separate attack script. From then on update() decides where
 * to go and builds velocity, and lateUpdate() spends it through the Controller2D. The attack flags
 * are the shared state: they hold back punches and damage, and the script reads them to know when
 * an attack is over. Whatever stops the routines must therefore also reset the flags, which is the
 * work of clearAttackState().
 */
#include "bosses/boss_1.hpp"

#include <cmath>

#include "bosses/boss1_attack_order.hpp"
#include "camera/camera_play.hpp"
#include "contracts/damage_rules.hpp"
#include "enemies/check_target_helper.hpp"
#include "enemies/health_bar_enemy_new.hpp"
#include "level_objects/enemy_spawn_item.hpp"
#include "contracts/level_controller.hpp"
#include "menus/black_screen_ui.hpp"
#include "menus/menu_controller.hpp"
#include "movement/controller_2d.hpp"
#include "menus/controller_input.hpp"
#include "contracts/player_character.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/math/random.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/circle_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/time/time.hpp"
#include "services/ghost_sprites.hpp"
#include "services/sound_manager.hpp"

// The names are plain strings, independent of the members: renaming a member leaves its string as
// it was, and changing a string breaks whatever refers to it by text.
void BOSS_1::describe(rt::ComponentClass<BOSS_1>& c) {
    c.inherit<BossManager>();
    c.field("deadBehavior", &BOSS_1::deadBehavior)
        .field("speed", &BOSS_1::speed)
        .field("health", &BOSS_1::health)
        .field("currentHealth", &BOSS_1::currentHealth)
        .field("healthBarOffset", &BOSS_1::healthBarOffset)
        .field("healthBar", &BOSS_1::healthBar)
        .field("gravity", &BOSS_1::gravity)
        .field("_eqTime", &BOSS_1::_eqTime)
        .field("_eqSpeed", &BOSS_1::_eqSpeed)
        .field("_eqSize", &BOSS_1::_eqSize)
        .field("centerPoint", &BOSS_1::centerPoint)
        .field("deadFX", &BOSS_1::deadFX)
        .field("showupSound", &BOSS_1::showupSound)
        .field("attackSound", &BOSS_1::attackSound)
        .field("deadSound", &BOSS_1::deadSound)
        .field("hurtSound", &BOSS_1::hurtSound)
        .field("isDead", &BOSS_1::isDead)
        .field("velocity", &BOSS_1::velocity)
        .field("velocityXSmoothing", &BOSS_1::velocityXSmoothing)
        .field("boss1AttackOrder", &BOSS_1::boss1AttackOrder)
        .field("controller", &BOSS_1::controller)
        .field("anim", &BOSS_1::anim)
        .field("moving", &BOSS_1::moving)
        .field("mulSpeed", &BOSS_1::mulSpeed)
        .field("checkTargetHelper", &BOSS_1::checkTargetHelper)
        .field("isPlaying", &BOSS_1::isPlaying)
        .field("isPlayerInRange", &BOSS_1::isPlayerInRange)
        .field("_direction", &BOSS_1::_direction)
        .field("dieExplosionFX", &BOSS_1::dieExplosionFX)
        .field("dieExplosionSize", &BOSS_1::dieExplosionSize)
        .field("dieExplosionSound", &BOSS_1::dieExplosionSound)
        .field("blinking", &BOSS_1::blinking)
        .field("isBlinking", &BOSS_1::isBlinking)
        .field("whiteMaterial", &BOSS_1::whiteMaterial)
        .field("objMat", &BOSS_1::objMat)
        .field("punchType", &BOSS_1::punchType)
        .field("MA_rate", &BOSS_1::MA_rate)
        .field("meleeDamageZone", &BOSS_1::meleeDamageZone)
        .field("givePlayerDamage", &BOSS_1::givePlayerDamage)
        .field("MeleePoint", &BOSS_1::MeleePoint)
        .field("animMeleeAttackTrigger", &BOSS_1::animMeleeAttackTrigger)
        .field("isMeleeAttacking", &BOSS_1::isMeleeAttacking)
        .field("ME_LastAttack", &BOSS_1::ME_LastAttack)
        .field("disappearSound", &BOSS_1::disappearSound)
        .field("disappearPointGroup", &BOSS_1::disappearPointGroup)
        .field("disappearPoints", &BOSS_1::disappearPoints)
        .field("characterImage", &BOSS_1::characterImage)
        .field("disapearing", &BOSS_1::disapearing)
        .field("useTrack", &BOSS_1::useTrack)
        .field("ts_timeToLive", &BOSS_1::ts_timeToLive)
        .field("Stone", &BOSS_1::Stone)
        .field("attackPoint", &BOSS_1::attackPoint)
        .field("speadBullet", &BOSS_1::speadBullet)
        .field("throwSound", &BOSS_1::throwSound)
        .field("speedAttackSound", &BOSS_1::speedAttackSound)
        .field("speedAttackTime", &BOSS_1::speedAttackTime)
        .field("Speed", &BOSS_1::Speed)
        .field("speedAttackUseGhostFX", &BOSS_1::speedAttackUseGhostFX)
        .field("ghostSprite", &BOSS_1::ghostSprite)
        .field("isAttackSpeed", &BOSS_1::isAttackSpeed)
        .field("useWaveAnimation", &BOSS_1::useWaveAnimation)
        .field("SuperAttackBullet", &BOSS_1::SuperAttackBullet)
        .field("delayPerAttack", &BOSS_1::delayPerAttack)
        .field("attackTimes", &BOSS_1::attackTimes)
        .field("superAttackSound", &BOSS_1::superAttackSound)
        .field("superAttackCurrentBulletNumber", &BOSS_1::superAttackCurrentBulletNumber)
        .field("isSuperAttacking", &BOSS_1::isSuperAttacking)
        .field("numberBulletFA", &BOSS_1::numberBulletFA)
        .field("delayFA", &BOSS_1::delayFA)
        .field("speedFA", &BOSS_1::speedFA)
        .field("spaceFA", &BOSS_1::spaceFA)
        .field("distancePlayerHeadFA", &BOSS_1::distancePlayerHeadFA)
        .field("soundBPrepareFA", &BOSS_1::soundBPrepareFA)
        .field("soundAttackFA", &BOSS_1::soundAttackFA)
        .field("isFallingObjectAttack", &BOSS_1::isFallingObjectAttack)
        .field("fallingAttackBullet", &BOSS_1::fallingAttackBullet)
        .field("layerGround", &BOSS_1::layerGround)
        .field("flyPointGroup", &BOSS_1::flyPointGroup)
        .field("flyPoints", &BOSS_1::flyPoints)
        .field("fly_speed", &BOSS_1::fly_speed)
        .field("waitingBeforeAttack", &BOSS_1::waitingBeforeAttack)
        .field("flyAttackSpeed", &BOSS_1::flyAttackSpeed)
        .field("flyingAttackDamage", &BOSS_1::flyingAttackDamage)
        .field("FlyingAttackBeginFX", &BOSS_1::FlyingAttackBeginFX)
        .field("FlyingAttackEndFX", &BOSS_1::FlyingAttackEndFX)
        .field("soundFlyingAttackPrepare", &BOSS_1::soundFlyingAttackPrepare)
        .field("soundFlyingAttackExplosion", &BOSS_1::soundFlyingAttackExplosion)
        .field("airAttackSound", &BOSS_1::airAttackSound)
        .field("isFlyingAttackPrepare", &BOSS_1::isFlyingAttackPrepare)
        .field("spreadBullet", &BOSS_1::spreadBullet)
        .field("spreadBulletAttackSound", &BOSS_1::spreadBulletAttackSound)
        .field("targetFlyingAttack", &BOSS_1::targetFlyingAttack)
        .field("isFlyingAttack", &BOSS_1::isFlyingAttack)
        .field("TA_Trigger", &BOSS_1::TA_Trigger)
        .field("TA_twoDirection", &BOSS_1::TA_twoDirection)
        .field("TA_damagePerBullet", &BOSS_1::TA_damagePerBullet)
        .field("TA_bulletSpeed", &BOSS_1::TA_bulletSpeed)
        .field("TA_Tornado", &BOSS_1::TA_Tornado)
        .field("TA_sound", &BOSS_1::TA_sound)
        .field("TA_numberOfTornado", &BOSS_1::TA_numberOfTornado)
        .field("TA_timneDelayTornado", &BOSS_1::TA_timneDelayTornado)
        .field("TA_earthQuakeFX", &BOSS_1::TA_earthQuakeFX)
        .field("isTornadoAttacking", &BOSS_1::isTornadoAttacking)
        .field("TA_allowSpawn", &BOSS_1::TA_allowSpawn)
        .field("BA_bullet", &BOSS_1::BA_bullet)
        .field("BA_startPoint", &BOSS_1::BA_startPoint)
        .field("BA_distance", &BOSS_1::BA_distance)
        .field("BA_bulletSpeed", &BOSS_1::BA_bulletSpeed)
        .field("BA_soundBegin", &BOSS_1::BA_soundBegin)
        .field("BA_soundEnd", &BOSS_1::BA_soundEnd)
        .field("_BA_bullet", &BOSS_1::_BA_bullet)
        .field("isBoomerangeAttacking", &BOSS_1::isBoomerangeAttacking)
        .field("allowThrowObject", &BOSS_1::allowThrowObject);
    // FinishMeleeAttack and DisableBoss are also named by text in the invoke calls below, so keep
    // the spelling the same in both places.
    c.op("Play", &BOSS_1::Play)
        .op("AnimMeleeAttack", &BOSS_1::AnimMeleeAttack)
        .op("AnimThrowAttack", &BOSS_1::AnimThrowAttack)
        .op("AnimSpreadAttack", &BOSS_1::AnimSpreadAttack)
        .op("AnimTornatoAttack", &BOSS_1::AnimTornatoAttack)
        .op("AnimBoomerang", &BOSS_1::AnimBoomerang)
        .op("FinishMeleeAttack", &BOSS_1::FinishMeleeAttack)
        .op("SetMoving", &BOSS_1::SetMoving)
        .op("DisappearShowAction", &BOSS_1::DisappearShowAction)
        .op("ThrowStoneCoAction", &BOSS_1::ThrowStoneCoAction)
        .op("SpeedAttackCoAction", &BOSS_1::SpeedAttackCoAction)
        .op("SuperAttackCoAction", &BOSS_1::SuperAttackCoAction)
        .op("FallingObjectAttackCoAction", &BOSS_1::FallingObjectAttackCoAction)
        .op("FlyingAttackCoAction", &BOSS_1::FlyingAttackCoAction)
        .op("TORNADOAttackCoAction", &BOSS_1::TORNADOAttackCoAction)
        .op("BoomerangAttackCoAction", &BOSS_1::BoomerangAttackCoAction)
        .op("isFacingRight", &BOSS_1::isFacingRight)
        .op("Flip", &BOSS_1::Flip)
        .op("LookAtPlayer", &BOSS_1::LookAtPlayer)
        .op("MeleeAttack", &BOSS_1::MeleeAttack)
        .op("DisableBoss", &BOSS_1::DisableBoss)
        .op("isDoingOtherAttacking", &BOSS_1::isDoingOtherAttacking)
        .op("TakeDamage", &BOSS_1::takeDamageByName);
}

namespace {

// The points under a group, fixed in the world: the group is taken off its parent so that
// the boss's moves do not carry them.
std::vector<rt::Vec3> pointsOf(rt::GameObject* group) {
    std::vector<rt::Vec3> points;
    if (!group) return points;
    // The positions are copied as values before the group is detached, so moving a point object
    // later does not change the list.
    for (rt::Transform* t : group->transform().descendants()) points.push_back(t->position());
    group->transform().setParent(nullptr);
    return points;
}

}  // namespace

// Fills in just the references left unset, so one assigned beforehand wins. This has to come
// before start(), which reads the material from characterImage.
void BOSS_1::awake() {
    if (!controller) controller = gameObject().getComponent<Controller2D>();
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
    if (!characterImage) characterImage = gameObject().getComponentInChildren<rt::SpriteRenderer>();
    if (!checkTargetHelper) checkTargetHelper = gameObject().getComponent<CheckTargetHelper>();
}

void BOSS_1::start() {
    // Searches beyond this object, so the script may sit elsewhere in the level. Without one the
    // boss still walks and punches but plays no special attacks.
    if (!boss1AttackOrder) boss1AttackOrder = engine().findObjectOfType<Boss1AttackOrder>();
    // Kept as the material to return to after a flash; BlinkEffecrCo and clearAttackState both put
    // it back.
    if (characterImage) objMat = characterImage->material;
    // The walking direction is taken from the rotation here, and Flip() changes the two together
    // afterwards. Changing one alone would make the boss walk backwards.
    _direction = isFacingRight() ? rt::Vec2{1, 0} : rt::Vec2{-1, 0};
    currentHealth = health;
    if (!ghostSprite) ghostSprite = gameObject().getComponent<GhostSprites>();
    if (ghostSprite) ghostSprite->setAllowGhost(false);
    if (flyPointGroup) flyPoints = pointsOf(flyPointGroup.get());
    if (disappearPointGroup) disappearPoints = pointsOf(disappearPointGroup.get());
}

// A reference left empty is no problem if the component is on the object, because awake() will
// pick it up.
void BOSS_1::checkFields(std::vector<std::string>& problems) const {
    if (health < 1) problems.push_back("field 'health': must be at least 1, or the boss is dead at its first hit");
    if (!controller && !gameObject().getComponent<Controller2D>())
        problems.push_back("field 'controller': the boss needs a Controller2D on its object to move");
    if (!checkTargetHelper && !gameObject().getComponent<CheckTargetHelper>())
        problems.push_back("field 'checkTargetHelper': without a CheckTargetHelper the boss never finds the player");
}

// A yaw within 0.01 of 0 or 360 counts as right, so 359.995 is still right; any other angle, 180
// among them, counts as left.
bool BOSS_1::isFacingRight() const {
    const float y = transform().eulerAngles().y;
    return std::fabs(y) < 0.01f || std::fabs(y - 360.0f) < 0.01f;
}

// Facing right, a flip turns _direction from (1, 0) to (-1, 0) and the yaw from 0 to 180. Tilt
// about x and z is set to 0 as well.
void BOSS_1::Flip() {
    const bool right = isFacingRight();
    _direction = -_direction;
    transform().setEulerAngles({0, right ? 180.0f : 0.0f, 0});
}

// Gives null for a player that is absent, inactive or dead, so callers need a single test.
rt::GameObject* BOSS_1::playerObject() {
    PlayerCharacter* p = PlayerCharacter::current();
    if (!p || !p->isActiveAndEnabled() || p->isDead) return nullptr;
    return &p->gameObject();
}

rt::GameObject* BOSS_1::checkTarget() const {
    return checkTargetHelper ? checkTargetHelper->CheckTarget(1) : nullptr;
}

void BOSS_1::LookAtPlayer() {
    rt::GameObject* player = playerObject();
    if (!player) return;
    const float px = player->transform().position().x, x = transform().position().x;
    if ((isFacingRight() && px < x) || (!isFacingRight() && px > x)) Flip();
}

rt::Vec3 BOSS_1::center() const { return centerPoint ? centerPoint->transform().position() : transform().position(); }

// The order matters: the target test sets the facing, the punch may switch moving off, and
// velocity is worked out last from both.
void BOSS_1::update() {
    // This is the speed left over from the previous frame, as velocity is recomputed further down.
    if (anim) anim->setFloat("speed", std::fabs(velocity.x));
    // Holds for this frame alone. moving stays on, so the boss sets off again as soon as there is
    // a reason to.
    bool walks = moving;
    // isPlayerInRange is refreshed just while moving is on. During an idle delay it keeps its last
    // value, and the attack script goes on reading that.
    if (moving) {
        rt::GameObject* target = checkTarget();
        if (!target) {
            isPlayerInRange = false;
            walks = false;
        } else {
            isPlayerInRange = true;
            const float dx = target->transform().position().x - transform().position().x;
            PlayerCharacter* p = PlayerCharacter::current();
            const bool inAir = p && !p->isGrounded();
            // Stops the boss from turning back and forth under a player jumping over it. With dx
            // at 0.2 it stands still if the player is in the air but keeps walking if the player
            // is grounded; at 0.1 or less it stands either way.
            if ((std::fabs(dx) < 0.3f && inAir) || std::fabs(dx) <= 0.1f) {
                walks = false;
            } else if ((isFacingRight() && dx < 0) || (!isFacingRight() && dx > 0)) {
                Flip();
            }
        }
    }

    // The pause is counted from the start of the last punch: with MA_rate 2 and a punch at 10 s,
    // the next can come after 12 s. Auto punches between the other attacks, OnlySpeedAttack during
    // the speed attack, and any other type does not punch here.
    const bool mayPunch = !isMeleeAttacking && time().time() > ME_LastAttack + MA_rate &&
                          ((punchType == PUNCHTYPE::Auto && !isDoingOtherAttacking()) ||
                           (punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed));
    if (mayPunch && isPlaying && !isDead && MeleePoint) {
        LevelController* gm = LevelController::current();
        auto* physics = engine().system<rt::Physics>();
        // This overlap merely triggers the punch. The damage is dealt by AnimMeleeAttack with a
        // fresh test, so a player who has left the circle by then is not hit.
        if (gm && physics &&
            physics->overlapCircle(MeleePoint->transform().position().xy(), meleeDamageZone, gm->playerLayer)) {
            MeleeAttack();
            // Turns moving off for 1 to 3 seconds, which the velocity step below already sees in
            // this frame.
            startIdleDelay(1, 3);
        }
    }

    const float dt = time().deltaTime();
    if (moving) {
        // Contact as found by the last Move, in the previous frame's lateUpdate. In the air the
        // speed changes more slowly, with a smoothing time of 0.2 rather than 0.1.
        const bool grounded = controller && controller->collisions.below;
        velocity.x = rt::smoothDamp(velocity.x, _direction.x * speed * mulSpeed, velocityXSmoothing,
                                    grounded ? 0.1f : 0.2f, dt);
    } else {
        velocity.x = 0;
    }
    // Gravity builds up whether or not the boss walks; lateUpdate clears it on contact.
    velocity.y -= gravity * dt;
    // Comes after the smoothing so that a halt is immediate instead of a slide to a stop.
    if (!walks) velocity.x = 0;
}

// Moves the body with the velocity update() prepared. A dead boss is left where it is.
void BOSS_1::lateUpdate() {
    if (isDead || !controller) return;
    // Wiped in each frame of a flying attack, so neither walking nor accumulated gravity pulls the
    // body off its flight.
    if (isFlyingAttack) velocity = rt::Vec3{};
    controller->Move(velocity * time().deltaTime(), false);
    // Has to follow Move, which refreshes the contacts. Without this reset, gravity of 20 would
    // build up a fall speed of 20 in one second of standing on the floor.
    if (controller->collisions.above || controller->collisions.below) velocity.y = 0;
}

// ---- the fight

void BOSS_1::Play() {
    // A second call would add another health bar and restart the script, so it is ignored once the
    // fight is on.
    if (isPlaying) return;
    isPlaying = true;
    startRoutine(PlayCo(), "PlayCo");
}

rt::Routine BOSS_1::PlayCo() {
    // A missing bar is logged and the fight goes on; later code tests healthBar before using it.
    if (rt::GameObject* bar = engine().assets().loadResource("HealthBar")) {
        const rt::Vec3 at = transform().position() + rt::Vec3{healthBarOffset.x, healthBarOffset.y, 0};
        rt::GameObject* copy = engine().instantiate(*bar, at, rt::Quat{});
        healthBar = copy->getComponent<HealthBarEnemyNew>();
        if (healthBar)
            healthBar->Init(&gameObject(), rt::Vec3{healthBarOffset.x, healthBarOffset.y, 0});
        else
            log().warning("BOSS_1 on '" + gameObject().path() + "': the resource \"HealthBar\" has no HealthBarEnemyNew");
    } else {
        log().warning("BOSS_1 on '" + gameObject().path() + "': no resource \"HealthBar\"; the fight has no health bar");
    }
    SoundManager::PlaySfx(showupSound);
    if (anim) anim->setTrigger("showup");
    // isPlaying is already true, so the boss can be hurt during this second, although it does not
    // walk yet.
    co_await rt::waitSeconds(1);
    // The script waits for isPlayerInRange, which update() sets only while moving is on, so
    // walking has to be enabled for attacks to begin.
    moving = true;
    if (boss1AttackOrder) boss1AttackOrder->Play();
}

// ---- the punch

void BOSS_1::MeleeAttack() {
    // While this flag is up, update() starts no further punch, the script holds its next attack
    // and a hit does not trigger the hurt animation.
    isMeleeAttacking = true;
    ME_LastAttack = static_cast<float>(time().time());
    if (anim) anim->setTrigger(animMeleeAttackTrigger);
    // Death and game over cancel this call, and clearAttackState then lowers the flag in its
    // place.
    invoke("FinishMeleeAttack", 1);
}

void BOSS_1::startIdleDelay(float min, float max) {
    // An older delay would switch walking back on too early: one of 3 s begun at 0 would end at 3
    // s, cutting short one of 2 s begun at 2 s.
    if (idleDelayWork_) stopRoutine(idleDelayWork_);
    idleDelayWork_ = startRoutine(IdleDelay(min, max), "IdleDelay");
}

// If stopped during the wait, moving stays off until something else sets it, as a new delay or
// IOnRespawn does.
rt::Routine BOSS_1::IdleDelay(float min, float max) {
    moving = false;
    co_await rt::waitSeconds(random().range(min, max));
    moving = true;
}

void BOSS_1::hitPlayerInCircle(rt::Vec2 at, float radius, int damage) {
    LevelController* gm = LevelController::current();
    auto* physics = engine().system<rt::Physics>();
    if (!gm || !physics) return;
    // One collider comes back, so a player made of several is hit once per call.
    rt::Collider* hit = physics->overlapCircle(at, radius, gm->playerLayer);
    if (!hit) return;
    if (ICanTakeDamage* target = damage::findDamageable(hit->gameObject()))
        target->TakeDamage(damage, rt::Vec2{0, 3}, &gameObject(), hit->gameObject().transform().position());
}

// Uses the same point and radius as the test in update(). The sound plays whether or not the punch
// lands.
void BOSS_1::AnimMeleeAttack() {
    if (MeleePoint) hitPlayerInCircle(MeleePoint->transform().position().xy(), meleeDamageZone, givePlayerDamage);
    SoundManager::PlaySfx(attackSound);
}

// ---- being hurt

void BOSS_1::TakeDamage(int damage, rt::Vec2, rt::GameObject*, rt::Vec3) {
    // Hits do nothing before the fight, after death, while disapearing is set or during the
    // preparation of a flying attack. Since a dead boss returns here, onDeath runs once per death.
    if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) return;
    currentHealth -= damage;
    isDead = currentHealth < 1;
    // The casts keep the fraction: 150 left of 200 gives 0.75, where integer division would give
    // 0.
    if (healthBar) healthBar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
    if (!isDead) {
        if (anim && !isMeleeAttacking) anim->setTrigger("hit");
        // A new hit restarts the flash rather than interleaving two.
        stopRoutine("BlinkEffecrCo");
        startRoutine(BlinkEffecrCo(), "BlinkEffecrCo");
        SoundManager::PlaySfx(hurtSound, 0.7f);
        return;
    }
    onDeath();
}

// Call it after the routines are stopped, or a running attack could raise its flag again. Lowering
// the flags also releases the script's wait for the attack to end. Health, isPlaying and moving
// are left alone.
void BOSS_1::clearAttackState() {
    disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack = false;
    isFlyingAttack = isFlyingAttackPrepare = false;
    isTornadoAttacking = TA_allowSpawn = isBoomerangeAttacking = allowThrowObject = false;
    isMeleeAttacking = isBlinking = false;
    mulSpeed = 1;
    setTrail(false);
    // A flash stopped half-way would otherwise leave the boss in whiteMaterial.
    if (characterImage) characterImage->material = objMat;
    if (_BA_bullet) engine().destroy(_BA_bullet.get());
    _BA_bullet = nullptr;
    if (anim) {
        anim->setBool("isFlying", false);
        anim->setBool("isFlyingAttack", false);
        anim->setBool("boomerangAttack", false);
    }
}

void BOSS_1::onDeath() {
    // Stopping and cancelling come first: done later, they would also kill the death routine or
    // the DisableBoss call set up below. The attack script is not stopped here; it holds on isDead
    // before starting anything new.
    stopAllRoutines();
    cancelInvoke();
    clearAttackState();
    if (anim) anim->setBool("isDead", true);
    // Only colliders on the boss's own object are switched off, not those of its children. The
    // body does not fall through the floor, because lateUpdate no longer moves it.
    for (auto* c : gameObject().getComponents<rt::BoxCollider>()) c->setEnabled(false);
    for (auto* c : gameObject().getComponents<rt::CircleCollider>()) c->setEnabled(false);
    // In this ending the routine hides the boss itself, so the die trigger, dead sound, item drop
    // and DisableBoss belong to the other ending alone.
    if (deadBehavior == DEAD_BEHAIVIOR::FinishLevel) {
        startRoutine(BossDieBehavior(), "BossDieBehavior");
        return;
    }
    if (anim) anim->setTrigger("die");
    invoke("DisableBoss", 2);
    SoundManager::PlaySfx(deadSound);
    if (auto* drop = gameObject().getComponent<EnemySpawnItem>()) drop->SpawnItem();
}

void BOSS_1::DisableBoss() {
    // Created before the boss is switched off, as an object of its own at the boss's position.
    if (deadFX) engine().instantiate(*deadFX, transform().position());
    gameObject().setActive(false);
}

void BOSS_1::setTrail(bool on) {
    if (ghostSprite) ghostSprite->setAllowGhost(on);
}

rt::Routine BOSS_1::BlinkEffecrCo() {
    isBlinking = true;
    // One flash takes 0.4 s, half white and half normal, and the count is rounded down: blinking 1
    // gives 2.5, so 2 flashes in 0.8 s, and 0.3 gives none.
    const int n = static_cast<int>(blinking * 0.5f / 0.2f);
    for (int i = 0; i < n; ++i) {
        if (characterImage) characterImage->material = whiteMaterial;
        co_await rt::waitSeconds(0.2f);
        if (characterImage) characterImage->material = objMat;
        co_await rt::waitSeconds(0.2f);
    }
    if (characterImage) characterImage->material = objMat;
    isBlinking = false;
}

void BOSS_1::explode() {
    // Spreads the blasts to both sides but only upward from the boss's position: a size of (2, 3)
    // gives x from -2 to 2 and y from 0 to 3.
    const rt::Vec3 at = transform().position() + rt::Vec3{random().range(-dieExplosionSize.x, dieExplosionSize.x),
                                                          random().range(0.0f, dieExplosionSize.y), 0};
    if (dieExplosionFX) engine().instantiate(*dieExplosionFX, at);
    SoundManager::PlaySfx(dieExplosionSound);
    CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
}

// Takes about 4.5 s: 1 s of stillness, three blasts over 1.5 s, then the white screen with four
// more over 2 s, and the level is finished. The controls, menu and screen are optional, and the
// ending plays without them.
rt::Routine BOSS_1::BossDieBehavior() {
    // With the animator off, the body holds the pose it died in.
    if (anim) anim->setEnabled(false);
    if (LevelController* gm = LevelController::current()) gm->MissionStarCollected = 3;
    if (ControllerInput* controls = ControllerInput::Instance.get()) controls->StopMove();
    if (MenuController* menu = MenuController::Instance.get()) menu->TurnController(false);
    co_await rt::waitSeconds(1);
    for (int i = 0; i < 3; ++i) {
        explode();
        co_await rt::waitSeconds(0.5f);
    }
    BlackScreenUI* screen = BlackScreenUI::instance.get();
    if (screen) screen->Show(2, rt::Color::white());
    for (int i = 0; i < 4; ++i) {
        explode();
        co_await rt::waitSeconds(0.5f);
    }
    // Looked up again because the screen may have gone during the two seconds of waiting.
    if ((screen = BlackScreenUI::instance.get())) screen->Hide(1);
    if (LevelController* gm = LevelController::current()) gm->GameFinish(1);
    gameObject().setActive(false);
}

// ---- notifications

void BOSS_1::IGameOver() {
    // Same order as in onDeath, stop first and then clear. isPlaying and currentHealth are kept,
    // so after a continue the boss still has the damage it took.
    stopAllRoutines();
    cancelInvoke();
    // A routine stopped half-way would leave its flag set and the body posed for ever (floating
    // in a dive, frozen in an idle delay): after a continue the fight must go on.
    clearAttackState();
}

void BOSS_1::IOnRespawn() {
    // A boss whose fight has not begun, or that is dead, is left as it is.
    if (!isPlaying || isDead) return;
    // The game over may have cut an idle delay or the opening second of PlayCo, both of which
    // leave moving off.
    moving = true;
    // A script still running is left alone, since Play() would drop the wait or attack it is
    // following.
    if (boss1AttackOrder && !boss1AttackOrder->isRunning()) boss1AttackOrder->Play();
}

RT_REGISTER_COMPONENT(BOSS_1);
