/*
 * Splits each frame in two: update decides (player seen or lost, facing, waiting at an obstacle),
 * and lateUpdate turns those decisions into a velocity, moves the body through the controller and
 * then looks for a chance to attack. The halves share isWaiting, _direction, velocity and
 * enemyState. An attack usually starts by setting the ATTACK state and an animation trigger;
 * events in the clip then call the Anim methods, which make the module strike. Stun and death work
 * by holding both halves in their early exits.
 */
#include "enemies/smart_enemy_grounded.hpp"

#include <cmath>

#include "enemies/check_target_helper.hpp"
#include "enemies/enemy_bomber_attack.hpp"
#include "enemies/enemy_call_minion.hpp"
#include "enemies/enemy_melee_attack.hpp"
#include "enemies/enemy_range_attack.hpp"
#include "enemies/enemy_throw_attack.hpp"
#include "contracts/level_controller.hpp"
#include "movement/controller_2d.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/log/log.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/box_collider.hpp"

namespace {
// The fall-out plunge pulls at this rate whatever the enemy's own gravity.
constexpr float kFallOutGravity = 35;
// Smoothing times for the walking speed: the shorter one on the ground makes the enemy pick up and
// lose speed faster there than in the air.
constexpr float kGroundSmoothing = 0.1f;
constexpr float kAirSmoothing = 0.2f;
// A flyer attacks once it holds within this much of its goal's x.
constexpr float kChaseAttackReach = 0.3f;
// A dead body is taken away this long after it fell.
constexpr float kBodyLifetime = 2;
// A minion caller looks for its next call this long after calling.
constexpr float kCallMinionRest = 2;
}  // namespace

// A true result also proves that the level and its player exist, which is why update can use both
// without testing them again.
bool SmartEnemyGrounded::playerPlaying() const {
    const LevelController* level = LevelController::current();
    const PlayerCharacter* player = level ? level->levelPlayer() : nullptr;
    return player && player->isPlaying;
}

void SmartEnemyGrounded::start() {
    Enemy::start();
    controller = gameObject().getComponent<Controller2D>();
    _direction = isFacingRight() ? rt::Vec2{1, 0} : rt::Vec2{-1, 0};
    isPlaying = true;
    isSocking = false;
    if (controller) controller->collisions.faceDir = 1;
    // A module that is not on the object leaves its pointer null, so each use below tests it
    // first.
    rangeAttack = gameObject().getComponent<EnemyRangeAttack>();
    meleeAttack = gameObject().getComponent<EnemyMeleeAttack>();
    throwAttack = gameObject().getComponent<EnemyThrowAttack>();
    bomberAttack = gameObject().getComponent<EnemyBomberAttack>();
    callMinion = gameObject().getComponent<EnemyCallMinion>();
    // The melee object is shown only if melee is the chosen attack, even when the module is
    // present.
    if (meleeAttack && meleeAttack->MeleeObj) meleeAttack->MeleeObj->setActive(attackType == ATTACKTYPE::MELEE);
}

void SmartEnemyGrounded::HandleAnimation() {
    AnimSetFloat("speed", std::fabs(velocity.x));
    // Strictly greater, so moving at exactly walkSpeed still plays as walking.
    AnimSetBool("isRunning", std::fabs(velocity.x) > walkSpeed);
    AnimSetBool("parachute", isParachute);
}

// A wall counts only on the side being walked towards, so an enemy that has just turned away from
// one is free to leave. The ledge test needs ground underfoot; without that condition an enemy in
// mid-air would count as standing at an edge.
bool SmartEnemyGrounded::blocked() {
    if (!controller) return false;
    const auto& c = controller->collisions;
    if (_direction.x > 0 && c.right) return true;
    if (_direction.x < 0 && c.left) return true;
    return !canBeFallDown && c.below && !controller->isGrounedAhead(isFacingRight());
}

void SmartEnemyGrounded::update() {
    Enemy::update();
    HandleAnimation();
    // Only the x speed is cleared here; the y speed must survive for the plunge of a dead FALLOUT
    // enemy, which lateUpdate builds up frame by frame.
    if (!isPlaying || isSocking || !playerPlaying() || enemyEffect == ENEMYEFFECT::SHOKING) {
        velocity.x = 0;
        return;
    }

    const rt::Vec3 p = transform().position();
    const rt::Vec3 player = LevelController::current()->levelPlayer()->transform().position();
    if (isPlayerDetected) {
        if (rt::Vec2::distance({p.x, p.y}, {player.x, player.y}) > dismissPlayerDistance) DismissDetectPlayer();
    } else if (checkTarget && checkTarget->CheckTarget(isFacingRight() ? 1 : -1)) {
        DetectPlayer(delayAttackWhenDetectPlayer);
    }

    // These cases keep the enemy turned to the player and skip the patrol below. isWaiting is
    // worked out afresh each frame, so a chase halts at a wall or ledge and resumes as soon as the
    // way is clear. A player at exactly the same x causes no turn.
    if ((isPlayerDetected && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer || isParachute) {
        const bool facingAway = (isFacingRight() && player.x < p.x) || (!isFacingRight() && player.x > p.x);
        if (facingAway) Flip();
        isWaiting = blocked();
        return;
    }

    if (isWaiting) {
        waitingTime += time().deltaTime();
        // A patrol pause ends in a turn; an enemy that has seen the player does not turn on this
        // timer.
        if (waitingTime >= waitingTurn && !isPlayerDetected) {
            isWaiting = false;
            waitingTime = 0;
            Flip();
        }
    } else if (blocked()) {
        isWaiting = true;
    } else if (!isPlayerDetected) {
        // Each limit counts only while facing it. With limits 0 and 10, an enemy at 10.1 facing
        // right waits and turns; facing left it is tested against 0 alone, so it can walk back in
        // instead of waiting again.
        const bool pastBound = (!isFacingRight() && p.x <= _patrolLimitLeft) || (isFacingRight() && p.x > _patrolLimitRight);
        if (pastBound) isWaiting = true;
    }
}

// Direction and rotation must change together, since movement reads _direction while attacks and
// detection read the facing.
void SmartEnemyGrounded::Flip() {
    _direction = -_direction;
    transform().setEulerAngles({0, isFacingRight() ? 180.0f : 0.0f, 0});
}

void SmartEnemyGrounded::flyOrSwimTowardPlayer() {
    if (enemyState == ENEMYSTATE::WALK) {
        const rt::Vec3 p = transform().position();
        const rt::Vec3 player = LevelController::current()->levelPlayer()->transform().position();
        // The goal lies on the side the enemy comes from, and the sign of chasingOffset.x is
        // ignored. With an offset of 2 and the player at x 10, an enemy facing right heads for 8
        // and one facing left for 12.
        const rt::Vec2 goal{player.x + std::fabs(chasingOffset.x) * (isFacingRight() ? -1.0f : 1.0f),
                            player.y + chasingOffset.y};
        const rt::Vec2 toward = (goal - rt::Vec2{p.x, p.y}).normalized() * moveSpeed;
        velocity = {toward.x, toward.y, 0};
        allowCheckAttack = std::fabs(p.x - goal.x) < kChaseAttackReach;
        // Above the water limit a swimmer may still sink or move sideways, but not rise.
        if (enemyType == ENEMYTYPE::INWATER && p.y > waterLimitUp && velocity.y > 0) velocity.y = 0;
    } else if (enemyState == ENEMYSTATE::RUSHINTOPLAYER) {
        velocity = {rushIntoPlayerDirection.x * rushIntoPlayerSpeed, rushIntoPlayerDirection.y * rushIntoPlayerSpeed, 0};
    } else {
        velocity = {};
    }
}

void SmartEnemyGrounded::lateUpdate() {
    const LevelController* level = LevelController::current();
    if (!level || level->State != LevelController::GameState::Playing) return;
    const float dt = time().deltaTime();
    if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
        // A dead FALLOUT enemy keeps gaining downward speed, 35 units per second for each second
        // of falling; anything else stopped here is held still.
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            velocity.y += -kFallOutGravity * dt;
            if (controller) controller->Move(velocity * dt, false);
        } else {
            velocity = {};
        }
        return;
    }
    if (!playerPlaying() || !controller) return;
    // A reference, not a copy: the tests after Move read the contacts as they stand then, while
    // those before it still see the earlier ones.
    auto& c = controller->collisions;

    if (isWaiting) {
        velocity.x = 0;
    } else {
        velocity.x = rt::smoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                                    c.below ? kGroundSmoothing : kAirSmoothing, dt);
    }
    velocity.y -= gravity * dt;
    // Every frame: the open canopy damps the fall hard.
    if (isParachute) velocity = velocity * parachuteSpeedPercent;

    if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE || (_direction.x < 0 && c.left) ||
        (isPlayerDetected && _direction.x > 0 && c.right))
        velocity.x = 0;

    // Runs after gravity and smoothing because it replaces the whole velocity, so a chasing flyer
    // or swimmer does not sink. The two stops below come later still and override the chase as
    // well.
    if (isPlayerDetected && (enemyType == ENEMYTYPE::INWATER || enemyType == ENEMYTYPE::FLY)) flyOrSwimTowardPlayer();

    if (isStopping) velocity = {};
    if (onlyMoveWhenGrounded && !c.below) velocity.x = 0;

    controller->Move(velocity * dt, false);

    // The standing time must be unbroken: any frame with x speed, another state or no player seen
    // sets the count back to zero.
    if (isPlayerDetected && velocity.x == 0 && enemyState == ENEMYSTATE::IDLE) {
        countingStanding += dt;
        if (countingStanding >= dismissPlayerWhenStandSecond) DismissDetectPlayer();
    } else {
        countingStanding = 0;
    }

    // Without this, gravity would pile up while the enemy stands, and it would leave a ledge
    // already falling fast.
    if (c.above || c.below) velocity.y = 0;
    if (c.below) Parachute(false);

    if (isPlayerDetected && allowCheckAttack) {
        CheckAttack();
    } else if (attackType == ATTACKTYPE::THROW && throwAttack &&
               throwAttack->throwAction == EnemyThrowAttack::ThrowAction::ThrowAuto && throwAttack->AllowAction()) {
        // An automatic thrower throws whenever its module allows, seen or not.
        SetEnemyState(ENEMYSTATE::ATTACK);
        if (throwAttack->CheckPlayer()) {
            throwAttack->Action();
            AnimSetTrigger("throw");
        } else if (!throwAttack->isAttacking() && enemyState == ENEMYSTATE::ATTACK) {
            SetEnemyState(ENEMYSTATE::WALK);
        }
    }
}

// Starts at most one attack per call. MELEE and THROW fall back to WALK when the player is out of
// reach and no attack is in progress, or the enemy would stay rooted, as lateUpdate clears the x
// speed outside WALK.
void SmartEnemyGrounded::CheckAttack() {
    // An enemy without the module its attackType names does not attack.
    switch (attackType) {
    case ATTACKTYPE::RANGE:
        if (rangeAttack && rangeAttack->AllowAction()) {
            SetEnemyState(ENEMYSTATE::ATTACK);
            AnimSetTrigger("shoot");
            // Called again with no delay; this also ends any waiting and sets the chase speed
            // anew.
            DetectPlayer(0);
        }
        break;
    case ATTACKTYPE::MELEE:
        if (meleeAttack && meleeAttack->AllowAction()) {
            if (meleeAttack->CheckPlayer(isFacingRight())) {
                SetEnemyState(ENEMYSTATE::ATTACK);
                meleeAttack->Action();
                AnimSetTrigger("melee");
            } else if (!meleeAttack->isAttacking() && enemyState == ENEMYSTATE::ATTACK) {
                SetEnemyState(ENEMYSTATE::WALK);
            }
        }
        break;
    case ATTACKTYPE::THROW:
        if (throwAttack && throwAttack->AllowAction()) {
            // The state changes before the reach is tested; the branch below undoes it when there
            // is nobody to throw at.
            SetEnemyState(ENEMYSTATE::ATTACK);
            if (throwAttack->CheckPlayer()) {
                throwAttack->Action();
                AnimSetTrigger("throw");
            } else if (!throwAttack->isAttacking() && enemyState == ENEMYSTATE::ATTACK) {
                SetEnemyState(ENEMYSTATE::WALK);
            }
        }
        break;
    case ATTACKTYPE::CALLMINION:
        if (callMinion && callMinion->CanCallMinion()) CallMinion();
        break;
    case ATTACKTYPE::BOMBER:
        if (bomberAttack) bomberAttack->Attack();
        break;
    case ATTACKTYPE::NONE: break;
    }
}

void SmartEnemyGrounded::CallMinion() {
    AnimSetTrigger("callMinion");
    SetEnemyState(ENEMYSTATE::ATTACK);
    // Keeps lateUpdate from calling again each frame; AnimCallMinion gives the permission back
    // after its rest.
    allowCheckAttack = false;
}

void SmartEnemyGrounded::AnimMeleeAttackStart() {
    if (meleeAttack) meleeAttack->Check4Hit();
}
void SmartEnemyGrounded::AnimMeleeAttackEnd() {
    if (meleeAttack) meleeAttack->EndCheck4Hit();
}
void SmartEnemyGrounded::AnimThrow() {
    if (throwAttack) throwAttack->Throw(isFacingRight());
}
void SmartEnemyGrounded::AnimShoot() {
    if (rangeAttack) rangeAttack->Shoot(isFacingRight());
}
void SmartEnemyGrounded::AnimCallMinion() {
    if (callMinion) callMinion->CallMinion(isFacingRight());
    // Invoked by name, so the string must match the operation registered in describe. Die cancels
    // it if it is still pending.
    invoke("AllowCheckAttack", kCallMinionRest);
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    // A patrol pause must not hold back the chase.
    isWaiting = false;
    Enemy::DetectPlayer(delayChase);
    switch (detectPlayerAct) {
    case DETECTPLAYER::WalkAndCheckAttack: moveSpeed = walkSpeed; break;
    case DETECTPLAYER::RunAndCheckAttack: moveSpeed = runSpeed; break;
    case DETECTPLAYER::RushIntoPlayer: allowCheckAttack = false; break;
    case DETECTPLAYER::Alarm: log().error("No set Alarm"); break;
    }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
    Enemy::DismissDetectPlayer();
    // Only the attack check, which runs while the player is seen, ends a swing or a throw; an
    // enemy that loses the player in the middle of one would otherwise stand in it for good. A
    // gunner is meant to stand its ground once it has opened fire, so it keeps its stance.
    if (enemyState == ENEMYSTATE::ATTACK && attackType != ATTACKTYPE::RANGE) SetEnemyState(ENEMYSTATE::WALK);
    // The chase steers a flyer or swimmer up and down; nothing else does, so without the player
    // it would keep climbing or sinking at the chase's last speed.
    if (enemyType == ENEMYTYPE::FLY || enemyType == ENEMYTYPE::INWATER) velocity.y = 0;
    switch (dismissDetectPlayerAct) {
    case DISMISSDETECTPLAYER::WalkAndPatrol: moveSpeed = walkSpeed; break;
    case DISMISSDETECTPLAYER::RunAndPatrol: moveSpeed = runSpeed; break;
    // Patrolling goes on with a speed of zero, until a walk or run case sets moveSpeed again.
    case DISMISSDETECTPLAYER::Stand: moveSpeed = 0; break;
    }
}

// The flag does more than show the canopy: it damps the fall in lateUpdate and keeps the enemy
// facing the player in update.
void SmartEnemyGrounded::Parachute(bool openParachute) {
    isParachute = openParachute;
    if (parachuteObj) parachuteObj->setActive(openParachute);
}

void SmartEnemyGrounded::Hit() {
    if (!isPlaying) return;
    Enemy::Hit();
    if (!isDead) AnimSetTrigger("hit");
    if (enemyState == ENEMYSTATE::EATING) {
        SetEnemyState(ENEMYSTATE::WALK);
        AnimSetBool("eating", false);
    }
    startRoutine(PushBack(sockingTime), "PushBack");
}

// The force is not applied; a knock-back is purely a stun lasting timeShocking.
void SmartEnemyGrounded::KnockBack(rt::Vec2 /*force*/) { startRoutine(PushBack(timeShocking), "PushBack"); }

rt::Routine SmartEnemyGrounded::PushBack(float delay) {
    // Halts both update halves until the wait is over. On a dead enemy it stays set, so the body
    // never returns to normal movement through here.
    isSocking = true;
    if (isDead) {
        Die();
        co_return;
    }
    co_await rt::waitSeconds(delay);
    isSocking = false;
    // Movement resumes from rest, without speed left from before the stun.
    velocity = {};
    isPlaying = true;
}

void SmartEnemyGrounded::Die() {
    if (isDead) return;
    Enemy::Die();
    cancelInvoke();
    rt::BoxCollider::disableAll(gameObject());
    // A frozen enemy vanishes at once, with no death animation or body left lying.
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        gameObject().setActive(false);
        return;
    }
    AnimSetTrigger("die");
    // A burning body is taken away when its burn ends.
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    // Must come before the removal timer starts, or it would stop that too. It also ends a pending
    // PushBack, which would otherwise set isPlaying again on a dead body.
    stopAllRoutines();
    startRoutine(DisableEnemy(kBodyLifetime), "DisableEnemy");
}

rt::Routine SmartEnemyGrounded::DisableEnemy(float delay) {
    co_await rt::waitSeconds(delay);
    // The object is destroyed, not merely deactivated, so references to it must not expect it
    // back.
    engine().destroy(&gameObject());
}

void SmartEnemyGrounded::describe(rt::ComponentClass<SmartEnemyGrounded>& c) {
    c.inherit<Enemy>();
    c.field("isSocking", &SmartEnemyGrounded::isSocking)
        .field("_direction", &SmartEnemyGrounded::_direction)
        .field("isParachute", &SmartEnemyGrounded::isParachute)
        .field("allowCheckAttack", &SmartEnemyGrounded::allowCheckAttack);
    // These names are what callers by name, such as invoke, look up; renaming a method without
    // care for its string breaks them with no compile error.
    c.op("Flip", &SmartEnemyGrounded::Flip);
    c.op("CheckAttack", &SmartEnemyGrounded::CheckAttack);
    c.op("CallMinion", &SmartEnemyGrounded::CallMinion);
    c.op("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack);
    c.op("SetForce", &SmartEnemyGrounded::SetForce);
    c.op("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart);
    c.op("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd);
    c.op("AnimThrow", &SmartEnemyGrounded::AnimThrow);
    c.op("AnimShoot", &SmartEnemyGrounded::AnimShoot);
    c.op("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion);
    c.op("Parachute", &SmartEnemyGrounded::Parachute);
}

RT_REGISTER_COMPONENT(SmartEnemyGrounded);
