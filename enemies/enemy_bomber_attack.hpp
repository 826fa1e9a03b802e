// The bomber module of a smart enemy: once armed by the enemy (Attack), it watches a circle
// around its check point; when the player enters it the enemy stops, blinks and hisses, and
// after the fuse it blows up with the explosion template and takes a lethal explosive hit
// itself. A bomber killed before its fuse ends still explodes, once (the enemy calls BlowUp).
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class Enemy;

class EnemyBomberAttack : public rt::Component {
public:
    rt::LayerMask targetPlayer = 0;
    rt::Ref<rt::GameObject> checkPoint;
    float checkRadius = 2;
    // The explosion object: a mine template, started as an immediate explosion.
    rt::Ref<rt::GameObject> enemyBomb;
    int damageMax = 100;
    float damageRadius = 5;
    bool allowCheckTarget = false;
    float delayBlowUp = 1;
    std::shared_ptr<rt::AudioClip> soundActiveBomb;
    bool isBlowingUp = false;
    bool isBlewUp = false;
    // The enemy it belongs to; its own object's when none is set.
    rt::Ref<Enemy> ownerEnemy;

    // Arms the trigger circle.
    void Attack() { allowCheckTarget = true; }
    // Only the first call acts.
    void BlowUp();

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<EnemyBomberAttack>& c) {
        c.field("targetPlayer", &EnemyBomberAttack::targetPlayer)
            .field("checkPoint", &EnemyBomberAttack::checkPoint)
            .field("checkRadius", &EnemyBomberAttack::checkRadius)
            .field("enemyBomb", &EnemyBomberAttack::enemyBomb)
            .field("damageMax", &EnemyBomberAttack::damageMax)
            .field("damageRadius", &EnemyBomberAttack::damageRadius)
            .field("allowCheckTarget", &EnemyBomberAttack::allowCheckTarget)
            .field("delayBlowUp", &EnemyBomberAttack::delayBlowUp)
            .field("soundActiveBomb", &EnemyBomberAttack::soundActiveBomb)
            .field("isBlowingUp", &EnemyBomberAttack::isBlowingUp)
            .field("isBlewUp", &EnemyBomberAttack::isBlewUp)
            .field("ownerEnemy", &EnemyBomberAttack::ownerEnemy);
        c.op("Attack", &EnemyBomberAttack::Attack).op("BlowUp", &EnemyBomberAttack::BlowUp);
    }

private:
    rt::Routine BlowUpCo();
    bool fuseEnding_ = false;
};
