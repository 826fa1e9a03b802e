// The first boss: a walking, flying brute with a melee punch and ten special attacks. This
// component is its body: movement on its own raycast controller, facing by rotation, the punch,
// health and its bar, the hurt flash, death (a finishing cinematic or a plain death) and one
// timed routine per special attack. The fight script (Boss1AttackOrder) on the same object
// chooses which attack runs when; each attack raises its own flag for as long as it runs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bosses/boss_manager.hpp"
#include "contracts/ican_take_damage.hpp"
#include "contracts/ilistener.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"

namespace rt {
class Animator;
class Material;
class SpriteRenderer;
}  // namespace rt
class Boss1AttackOrder;
class CheckTargetHelper;
class Controller2D;
class GhostSprites;
class HealthBarEnemyNew;

class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener {
public:
    enum class PUNCHTYPE : std::int32_t { Auto = 0, OnlySpeedAttack = 1, None = 2 };
    enum class DEAD_BEHAIVIOR : std::int32_t { FinishLevel = 0, None = 1 };

    DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
    float speed = 1;
    int health = 10;
    int currentHealth = 10;
    rt::Vec2 healthBarOffset{0, 1.5f};
    rt::Ref<HealthBarEnemyNew> healthBar;
    float gravity = 35;
    float _eqTime = 0.3f, _eqSpeed = 60, _eqSize = 1.5f;
    rt::Ref<rt::GameObject> centerPoint;
    rt::Ref<rt::GameObject> deadFX;
    std::shared_ptr<rt::AudioClip> showupSound, attackSound, deadSound, hurtSound;
    bool isDead = false;
    rt::Vec3 velocity;
    float velocityXSmoothing = 0;
    rt::Ref<Boss1AttackOrder> boss1AttackOrder;
    rt::Ref<Controller2D> controller;
    rt::Ref<rt::Animator> anim;
    bool moving = false;
    float mulSpeed = 1;
    rt::Ref<CheckTargetHelper> checkTargetHelper;
    bool isPlaying = false;
    bool isPlayerInRange = false;
    rt::Vec2 _direction{1, 0};
    rt::Ref<rt::GameObject> dieExplosionFX;
    rt::Vec2 dieExplosionSize{2, 3};
    std::shared_ptr<rt::AudioClip> dieExplosionSound;
    float blinking = 1.5f;
    bool isBlinking = false;
    std::shared_ptr<rt::Material> whiteMaterial, objMat;
    PUNCHTYPE punchType = PUNCHTYPE::Auto;
    float MA_rate = 2;
    float meleeDamageZone = 0.5f;
    int givePlayerDamage = 30;
    rt::Ref<rt::GameObject> MeleePoint;
    std::string animMeleeAttackTrigger = "meleeAttack";
    bool isMeleeAttacking = false;
    float ME_LastAttack = 0;
    std::shared_ptr<rt::AudioClip> disappearSound;
    rt::Ref<rt::GameObject> disappearPointGroup;
    std::vector<rt::Vec3> disappearPoints;
    rt::Ref<rt::SpriteRenderer> characterImage;
    bool disapearing = false;
    bool useTrack = false;
    float ts_timeToLive = 6;
    rt::Ref<rt::GameObject> Stone;
    rt::Ref<rt::GameObject> attackPoint;
    int speadBullet = 5;
    std::shared_ptr<rt::AudioClip> throwSound, speedAttackSound;
    float speedAttackTime = 3;
    float Speed = 5;
    bool speedAttackUseGhostFX = true;
    rt::Ref<GhostSprites> ghostSprite;
    bool isAttackSpeed = false;
    bool useWaveAnimation = true;
    rt::Ref<rt::GameObject> SuperAttackBullet;
    float delayPerAttack = 1.5f;
    int attackTimes = 5;
    std::shared_ptr<rt::AudioClip> superAttackSound;
    int superAttackCurrentBulletNumber = 0;
    bool isSuperAttacking = false;
    int numberBulletFA = 4;
    float delayFA = 1, speedFA = 30, spaceFA = 2;
    float distancePlayerHeadFA = 5;
    std::shared_ptr<rt::AudioClip> soundBPrepareFA, soundAttackFA;
    bool isFallingObjectAttack = false;
    rt::Ref<rt::GameObject> fallingAttackBullet;
    rt::LayerMask layerGround = 0;
    rt::Ref<rt::GameObject> flyPointGroup;
    std::vector<rt::Vec3> flyPoints;
    float fly_speed = 3;
    float waitingBeforeAttack = 1;
    float flyAttackSpeed = 5;
    int flyingAttackDamage = 30;
    rt::Ref<rt::GameObject> FlyingAttackBeginFX, FlyingAttackEndFX;
    std::shared_ptr<rt::AudioClip> soundFlyingAttackPrepare, soundFlyingAttackExplosion, airAttackSound;
    bool isFlyingAttackPrepare = false;
    rt::Ref<rt::GameObject> spreadBullet;
    std::shared_ptr<rt::AudioClip> spreadBulletAttackSound;
    rt::Vec2 targetFlyingAttack;
    bool isFlyingAttack = false;
    std::string TA_Trigger = "tornadoAttack";
    bool TA_twoDirection = true;
    int TA_damagePerBullet = 50;
    float TA_bulletSpeed = 5;
    rt::Ref<rt::GameObject> TA_Tornado;
    std::shared_ptr<rt::AudioClip> TA_sound;
    int TA_numberOfTornado = 1;
    float TA_timneDelayTornado = 1;
    bool TA_earthQuakeFX = true;
    bool isTornadoAttacking = false, TA_allowSpawn = false;
    rt::Ref<rt::GameObject> BA_bullet;
    rt::Ref<rt::GameObject> BA_startPoint;
    float BA_distance = 8;
    float BA_bulletSpeed = 3;
    std::shared_ptr<rt::AudioClip> BA_soundBegin, BA_soundEnd;
    rt::Ref<rt::GameObject> _BA_bullet;
    bool isBoomerangeAttacking = false, allowThrowObject = false;

    // ---- the fight
    void Play() override;
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    // Stops the routines (and, so that a continue can go on fighting, clears what they held).
    void IGameOver() override;
    void IOnRespawn() override;

    // ---- animation events
    void AnimMeleeAttack();
    void AnimThrowAttack();
    void AnimSpreadAttack();
    void AnimTornatoAttack();
    void AnimBoomerang();
    void FinishMeleeAttack() { isMeleeAttacking = false; }
    void SetMoving() { velocity.x = 0; }

    // ---- the special attacks, each one timed routine; the actions only start them
    rt::Routine DisappearShowCo();
    rt::Routine ThrowStoneCo();
    rt::Routine SpeedAttackCo();
    rt::Routine SuperAttackCo();
    rt::Routine FallingObjectAttackCo();
    rt::Routine FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
    rt::Routine TORNADOAttackCo();
    rt::Routine BoomerangAttackCo();
    void DisappearShowAction();
    void ThrowStoneCoAction();
    void SpeedAttackCoAction();
    void SuperAttackCoAction();
    void FallingObjectAttackCoAction();
    void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
    void TORNADOAttackCoAction();
    void BoomerangAttackCoAction();

    // ---- the rest
    bool isFacingRight() const;
    void Flip();
    void LookAtPlayer();
    void MeleeAttack();
    rt::Routine IdleDelay(float min, float max);
    // Starts IdleDelay in place of one still waiting: an older, longer pause ending first would
    // set the boss walking in the middle of the new one.
    void startIdleDelay(float min, float max);
    rt::Routine BlinkEffecrCo();
    rt::Routine BossDieBehavior();
    void DisableBoss();
    bool isDoingOtherAttacking() const {
        return isFlyingAttack || isFallingObjectAttack || isSuperAttacking || disapearing || isTornadoAttacking ||
               isBoomerangeAttacking;
    }

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<BOSS_1>& c);

private:
    // For scripts: a hit of that damage.
    void takeDamageByName(int damage) { TakeDamage(damage, {}, nullptr, {}); }
    rt::Routine PlayCo();
    // The player found by the target check, if any.
    rt::GameObject* checkTarget() const;
    // The playing player's object, if any.
    static rt::GameObject* playerObject();
    rt::Vec3 center() const;
    void hitPlayerInCircle(rt::Vec2 at, float radius, int damage);
    void explode();
    void onDeath();
    void setTrail(bool on);
    // Moves the boss straight toward `to` by `step`, landing on it when closer.
    void stepToward(rt::Vec3 to, float step);
    // Puts the body back to where no attack runs (flags, poses, trail, flash).
    void clearAttackState();
    rt::RoutineHandle idleDelayWork_;
};

RT_ENUM_NAMES(BOSS_1::PUNCHTYPE, "Auto", "OnlySpeedAttack", "None");
RT_ENUM_NAMES(BOSS_1::DEAD_BEHAIVIOR, "FinishLevel", "None");
