// The base of the configurable enemies: health, the state machine, the reactions to damage and
// the status effects (freeze, burn, shock), how it enters the level and how it dies, and the
// bookkeeping of noticing and losing the player. The behaviours built on it
// (`SmartEnemyGrounded`, `EnemyJumping`) move it and decide when it attacks.
//
// Facing is a rotation: right when the rotation's y component is exactly 0, left when turned
// 180 degrees about the vertical axis.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_types.hpp"
#include "contracts/ican_take_damage.hpp"
#include "contracts/status_effects.hpp"
#include "contracts/ilistener.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {
class Animator;
}
class Controller2D;
class CheckTargetHelper;
class ShakingHelper;
class HealthBarEnemyNew;
class EnemyEffectLook;
class EnemyRangeAttack;
class EnemyMeleeAttack;
class EnemyBomberAttack;
class EnemyThrowAttack;
class EnemyCallMinion;

class Enemy : public rt::Component,
              public ICanTakeDamage,
              public IListener,
              public ICanFreeze,
              public ICanBurn,
              public ICanShock {
public:
    // The largest 32-bit damage: a hit that must kill.
    static constexpr int kLethalDamage = 2147483647;

    STARTACTION startAction = STARTACTION::PATROL;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;
    DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
    DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    PLAYERDIEBEHAVIOR playerDieBehavior = PLAYERDIEBEHAVIOR::IDLE;
    // Seconds spent burrowing up.
    float spawnDelay = 1;
    ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
    rt::Ref<rt::Animator> anim;
    int maxHealth = 1;
    // Downward acceleration, units/s^2 (0 for flyers).
    float gravity = 35;
    float walkSpeed = 3;
    float runSpeed = 5;
    // Upward speed when it enters the level with a jump.
    float jumpShowUpForce = 10;
    rt::Vec2 rushIntoPlayerPoint;
    // No horizontal motion while airborne.
    bool onlyMoveWhenGrounded = false;
    // Seconds of alert between noticing the player and going for it.
    float delayAttackWhenDetectPlayer = 0.5f;
    rt::Ref<CheckTargetHelper> checkTarget;
    float dismissPlayerDistance = 10;
    float dismissPlayerWhenStandSecond = 5;
    float countingStanding = 0;
    bool isPlayerDetected = false;
    // Shown during the alert.
    rt::Ref<rt::GameObject> warningIconDetectPlayer;
    // Where a flying or swimming chaser holds relative to the player.
    rt::Vec2 chasingOffset{1.2f, 1};
    // The attack modules on its own object; `attackType` says which one is used.
    rt::Ref<EnemyRangeAttack> rangeAttack;
    rt::Ref<EnemyMeleeAttack> meleeAttack;
    rt::Ref<EnemyBomberAttack> bomberAttack;
    rt::Ref<EnemyThrowAttack> throwAttack;
    rt::Ref<EnemyCallMinion> callMinion;
    float rushIntoPlayerSpeed = 10;
    rt::Vec2 rushIntoPlayerDirection;
    rt::LayerMask waterLayer = 0;
    // Highest y a swimmer may rise to.
    float waterLimitUp = 0;
    // Stun after a hit.
    float sockingTime = 0.5f;
    // May walk off ledges.
    bool canBeFallDown = false;
    rt::Ref<rt::GameObject> dieFX;
    rt::Ref<rt::GameObject> hitFX;
    rt::Ref<rt::GameObject> bloodPuddleFX;
    std::vector<rt::Ref<rt::GameObject>> explosionFX;
    rt::Vec2 randomHitPoint{0.2f, 0.2f};
    rt::Vec2 randomBloodPuddlePoint{0.5f, 0.25f};
    // Pause at a patrol end before turning.
    float waitingTurn = 0.5f;
    float patrolLimitLeft = 2;
    float patrolLimitRight = 3;
    bool isWaiting = false;
    float waitingTime = 0;
    // Absolute patrol bounds, from the start x.
    float _patrolLimitLeft = 0, _patrolLimitRight = 0;
    float parachuteSpeedPercent = 0.2f;
    rt::Ref<rt::GameObject> parachuteObj;
    ENEMYSTATE enemyState = ENEMYSTATE::SPAWNING;

    // ---- status effects
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    bool canBeFreeze = true;
    // The freeze lasts timeFreeze - 1 seconds.
    float timeFreeze = 5;
    rt::Ref<rt::GameObject> dieFrozenFX;
    bool canBeBurn = true;
    // The burn lasts timeBurn - 1 seconds.
    float timeBurn = 2;
    float damageBurningPerFrame = 0;
    bool canBeShock = true;
    float timeShocking = 2;
    float damageShockingPerFrame = 0;

    std::vector<std::shared_ptr<rt::AudioClip>> soundDetectPlayer, soundHit, soundDie, soundDieBlow, soundSpawn;
    std::shared_ptr<rt::AudioClip> soundRushToPlayerAttack;
    int currentHealth = 0;
    rt::Vec2 hitPos;
    rt::Vec2 knockBackForce;
    bool isPlaying = false;
    bool isDead = false;
    // Held still by a level script: takes no damage and stands.
    bool isStopping = false;
    rt::Ref<HealthBarEnemyNew> healthBar;
    rt::Ref<ShakingHelper> shakingHelper;
    float moveSpeed = 0;
    bool allowLookAtPlayer = false;
    rt::Ref<Controller2D> controller;
    rt::Vec3 velocity;
    float velocityXSmoothing = 0;

    // ---- queries and setters
    bool isFacingRight() const;
    // The only way the state changes: an enemy eating the dead player keeps eating until the
    // level plays again.
    void SetEnemyState(ENEMYSTATE state);
    void SetEnemyEffect(ENEMYEFFECT effect);
    void FinishSpawning();
    void LookAtPlayer() { allowLookAtPlayer = true; }
    void AnimSetTrigger(const std::string& name);
    void AnimSetBool(const std::string& name, bool value);
    void AnimSetFloat(const std::string& name, float value);

    // ---- overridable behaviour
    virtual void DetectPlayer(float delayChase);
    virtual void DismissDetectPlayer();
    virtual void Parachute(bool /*openParachute*/) {}
    virtual void Hit();
    virtual void KnockBack(rt::Vec2 /*force*/) {}
    virtual void Die();
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    // The full damage entry.
    virtual void TakeDamage(float damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec2 hitPosition,
                            BulletFeature bulletType);
    virtual void EatingPlayer();

    // ---- status effects
    void Freeze(rt::GameObject* instigator) override;
    void Burning(float damage, rt::GameObject* instigator) override;
    void Shoking(float damage, rt::GameObject* instigator) override;
    void CheckDamagePerFrame(float damage);
    void UnFreeze();
    void BurnOut();
    void UnShock();

    // ---- level notifications
    void IGameOver() override;
    void IOnRespawn() override;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<Enemy>& c);

protected:
    // The player's position, or none when the level has no player.
    bool playerPosition(rt::Vec3& out) const;
    // Turns around about the vertical axis: left when it faced right, else right.
    void turnAround();
    // Puts a pooled effect at a point when the template is set.
    void poolEffect(const rt::Ref<rt::GameObject>& fx, rt::Vec2 at);
    bool explosiveHit_ = false;

private:
    rt::Routine DelayBeforeChasePlayer(float delay);
    rt::Routine UnFreezeCo();
    rt::Routine BurnOutCo();
    rt::Routine UnShockCo();
    void showWarningIcon(bool show);
    void bloodAndBlast();
    void blowUpAtDeath();
    // For messages and scripts: a state by its name ("IDLE").
    void setEnemyStateByName(std::string state);
    void takeDamageByName(int damage) { TakeDamage(damage, {0, 0}, &gameObject(), {0, 0, 0}); }
    void freezeByName() { Freeze(&gameObject()); }
    void burningByName(float damage) { Burning(damage, &gameObject()); }
    void shokingByName(float damage) { Shoking(damage, &gameObject()); }
    rt::Ref<EnemyEffectLook> look_;
};
