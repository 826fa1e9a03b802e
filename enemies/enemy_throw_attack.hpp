// The throw attack module of a smart enemy: lobs a grenade copy along a fixed angle with a push
// and a spin when the enemy's throw animation reaches its event. It throws when the player is
// within a circle around its check point, or whenever its cooldown allows (ThrowAuto).
#pragma once
#include <cstdint>
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class EnemyThrowAttack : public rt::Component {
public:
    enum class ThrowAction : std::int32_t { WaitPlayerInRange = 0, ThrowAuto = 1 };
    // The angle of every throw to the left, whatever angleThrow is: the two sides mirror each
    // other only for an angleThrow of 45.
    static constexpr float kLeftThrowAngle = 135;

    ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
    float angleThrow = 60;
    float throwForce = 300;
    float addTorque = 100;
    float throwRate = 0.5f;
    rt::Ref<rt::GameObject> throwPosition;
    // A Grenade template: a fresh copy per throw.
    rt::Ref<rt::GameObject> _Grenade;
    float delayWhenContactGround = 0;
    int makeDamage = 100;
    float radius = 3;
    std::shared_ptr<rt::AudioClip> soundAttack;
    rt::Ref<rt::GameObject> fireFX;
    float lastShoot = 0;
    rt::LayerMask targetPlayer = 0;
    rt::Ref<rt::GameObject> checkPoint;
    float radiusDetectPlayer = 5;

    bool isAttacking() const { return isAttacking_; }

    bool AllowAction();
    bool CheckPlayer();
    void Action();
    void Throw(bool isFacingRight);

    static void describe(rt::ComponentClass<EnemyThrowAttack>& c) {
        c.field("throwAction", &EnemyThrowAttack::throwAction)
            .field("angleThrow", &EnemyThrowAttack::angleThrow)
            .field("throwForce", &EnemyThrowAttack::throwForce)
            .field("addTorque", &EnemyThrowAttack::addTorque)
            .field("throwRate", &EnemyThrowAttack::throwRate)
            .field("throwPosition", &EnemyThrowAttack::throwPosition)
            .field("_Grenade", &EnemyThrowAttack::_Grenade)
            .field("delayWhenContactGround", &EnemyThrowAttack::delayWhenContactGround)
            .field("makeDamage", &EnemyThrowAttack::makeDamage)
            .field("radius", &EnemyThrowAttack::radius)
            .field("soundAttack", &EnemyThrowAttack::soundAttack)
            .field("fireFX", &EnemyThrowAttack::fireFX)
            .field("lastShoot", &EnemyThrowAttack::lastShoot)
            .field("targetPlayer", &EnemyThrowAttack::targetPlayer)
            .field("checkPoint", &EnemyThrowAttack::checkPoint)
            .field("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer)
            .field("isAttacking", &EnemyThrowAttack::isAttacking_);
        c.op("AllowAction", &EnemyThrowAttack::AllowAction)
            .op("CheckPlayer", &EnemyThrowAttack::CheckPlayer)
            .op("Action", &EnemyThrowAttack::Action)
            .op("Throw", &EnemyThrowAttack::Throw);
    }

private:
    bool isAttacking_ = false;
};

RT_ENUM_NAMES(EnemyThrowAttack::ThrowAction, "WaitPlayerInRange", "ThrowAuto");
