// The melee attack module of a smart enemy: a strike allowed by a short ray ahead and dealt by
// a circle at the melee point when the enemy's melee animation reaches its strike event. One
// target at most per strike.
#pragma once
#include <memory>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class EnemyMeleeAttack : public rt::Component {
public:
    // How long after the strike's end the attack counts as over.
    static constexpr float kEndAttackDelay = 1;

    rt::LayerMask targetPlayer = 0;
    rt::Ref<rt::GameObject> checkPoint;
    rt::Ref<rt::GameObject> meleePoint;
    float detectDistance = 1;
    float meleeRate = 1;
    float lastShoot = 0;
    // Shown only on enemies that strike (the enemy decides).
    rt::Ref<rt::GameObject> MeleeObj;
    float meleeAttackZone = 0.7f;
    int meleeDamage = 20;
    std::vector<std::shared_ptr<rt::AudioClip>> soundAttacks;

    bool isAttacking() const { return isAttacking_; }

    bool AllowAction();
    // A ray from the check point ahead over detectDistance meets something on targetPlayer.
    bool CheckPlayer(bool isFacingRight);
    void Action();
    void Check4Hit();
    void EndCheck4Hit();
    void EndAttack();

    static void describe(rt::ComponentClass<EnemyMeleeAttack>& c) {
        c.field("targetPlayer", &EnemyMeleeAttack::targetPlayer)
            .field("checkPoint", &EnemyMeleeAttack::checkPoint)
            .field("meleePoint", &EnemyMeleeAttack::meleePoint)
            .field("detectDistance", &EnemyMeleeAttack::detectDistance)
            .field("meleeRate", &EnemyMeleeAttack::meleeRate)
            .field("lastShoot", &EnemyMeleeAttack::lastShoot)
            .field("isAttacking", &EnemyMeleeAttack::isAttacking_)
            .field("MeleeObj", &EnemyMeleeAttack::MeleeObj)
            .field("meleeAttackZone", &EnemyMeleeAttack::meleeAttackZone)
            .field("meleeDamage", &EnemyMeleeAttack::meleeDamage)
            .field("soundAttacks", &EnemyMeleeAttack::soundAttacks);
        c.op("AllowAction", &EnemyMeleeAttack::AllowAction)
            .op("CheckPlayer", &EnemyMeleeAttack::CheckPlayer)
            .op("Action", &EnemyMeleeAttack::Action)
            .op("Check4Hit", &EnemyMeleeAttack::Check4Hit)
            .op("EndCheck4Hit", &EnemyMeleeAttack::EndCheck4Hit)
            .op("EndAttack", &EnemyMeleeAttack::EndAttack);
    }

private:
    bool isAttacking_ = false;
};
