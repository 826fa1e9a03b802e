// A launcher that aims arrows by trying trajectories: at a fixed angle it raises the launch
// speed, at a fixed speed it raises the arc, a trial at a time, while the closest point of the
// simulated flight keeps getting nearer the target; then it turns its barrel and fires.
#pragma once
#include <memory>
#include <vector>

#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class SmartProjectileAttack : public rt::Component {
public:
    enum class ShootingType { FixedAngle = 0, FixedForce = 1 };
    enum class ShootingTarget { FixedTarget = 0, DetectedTarget = 1 };

    // What the search settles on: the launch angle (degrees) and speed.
    struct Aim {
        float angle = 0;
        float force = 0;
        int trials = 0;
    };
    // The search's inputs, apart from the launcher's own tuning.
    struct World {
        // Physics step length, seconds, and the world's gravity y.
        float physicsStep = 1.0f / 60;
        float gravityY = -9.81f;
    };
    // The trajectory search on its own, for any launcher: from `from` toward `aim`. The launch
    // uses the trial one step past the best one, the first that came no nearer.
    static Aim search(ShootingType type, rt::Vec2 from, rt::Vec2 aim, bool targetRight, float fixedAngle,
                      float force, float stepForceCheck, float stepAngleCheck, float stepCheck, float gravityScale,
                      World world);

    ShootingType shootingType = ShootingType::FixedAngle;
    ShootingTarget shootingTarget = ShootingTarget::FixedTarget;
    // Template with an ArrowProjectile.
    rt::Ref<rt::GameObject> arrow;
    rt::Ref<rt::GameObject> startFX;
    float shootRate = 1;
    float gravityScale = 1;
    rt::Ref<rt::GameObject> fixedTarget;
    // Simulation time step as a share of the physics step.
    float stepCheck = 0.1f;
    rt::Ref<rt::GameObject> headPos;
    rt::Ref<rt::GameObject> cannonBody;
    float fixedAngle = 45;
    float stepForceCheck = 0.5f;
    float force = 20;
    float stepAngleCheck = 1;
    float soundShootVolume = 0.5f;
    std::vector<std::shared_ptr<rt::AudioClip>> soundShoot;
    float x1 = 0, y1 = 0;
    bool isTargetRight = false;
    float lastShoot = 0;
    bool isAvailable = true;
    rt::Ref<rt::Animator> anim;
    bool forceManualShoot = false;
    rt::Vec2 forceManualShootPoint;
    rt::Ref<rt::GameObject> firePoint;

    // True when a shot was started; false while reloading.
    bool Shoot(rt::GameObject* targetPosition);

    void start() override;

    static void describe(rt::ComponentClass<SmartProjectileAttack>& c) {
        c.field("shootingType", &SmartProjectileAttack::shootingType)
            .field("shootingTarget", &SmartProjectileAttack::shootingTarget)
            .field("arrow", &SmartProjectileAttack::arrow)
            .field("startFX", &SmartProjectileAttack::startFX)
            .field("shootRate", &SmartProjectileAttack::shootRate)
            .field("gravityScale", &SmartProjectileAttack::gravityScale)
            .field("fixedTarget", &SmartProjectileAttack::fixedTarget)
            .field("stepCheck", &SmartProjectileAttack::stepCheck)
            .field("headPos", &SmartProjectileAttack::headPos)
            .field("cannonBody", &SmartProjectileAttack::cannonBody)
            .field("fixedAngle", &SmartProjectileAttack::fixedAngle)
            .field("stepForceCheck", &SmartProjectileAttack::stepForceCheck)
            .field("force", &SmartProjectileAttack::force)
            .field("stepAngleCheck", &SmartProjectileAttack::stepAngleCheck)
            .field("soundShootVolume", &SmartProjectileAttack::soundShootVolume)
            .field("soundShoot", &SmartProjectileAttack::soundShoot)
            .field("x1", &SmartProjectileAttack::x1)
            .field("y1", &SmartProjectileAttack::y1)
            .field("isTargetRight", &SmartProjectileAttack::isTargetRight)
            .field("lastShoot", &SmartProjectileAttack::lastShoot)
            .field("isAvailable", &SmartProjectileAttack::isAvailable)
            .field("anim", &SmartProjectileAttack::anim)
            .field("forceManualShoot", &SmartProjectileAttack::forceManualShoot)
            .field("forceManualShootPoint", &SmartProjectileAttack::forceManualShootPoint)
            .field("firePoint", &SmartProjectileAttack::firePoint);
        c.op("Shoot", &SmartProjectileAttack::shootByName);
    }

private:
    bool shootByName() { return Shoot(nullptr); }
    rt::Routine checkTargetCo();
    rt::Routine reloadingCo();
};

RT_ENUM_NAMES(SmartProjectileAttack::ShootingType, "FixedAngle", "FixedForce");
RT_ENUM_NAMES(SmartProjectileAttack::ShootingTarget, "FixedTarget", "DetectedTarget");
