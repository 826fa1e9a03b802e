// An enemy that hops left and right: after a random rest on the ground its hop animation
// launches it (the clip's event `AnimJump`), turning back when it last touched a wall. A dead
// jumper stays in the scene and keeps falling.
#pragma once
#include <memory>

#include "enemies/enemy.hpp"

class EnemyJumping : public Enemy {
public:
    rt::Vec2 jumpForce{6, 8};
    bool moveRightFirst = true;
    std::shared_ptr<rt::AudioClip> jumpSound;
    rt::Vec2 direction{1, 0};
    // Rest between hops, seconds.
    float waitMin = 1;
    float waitMax = 2;

    // Animation event of the hop.
    void AnimJump();

    void Die() override;
    using Enemy::TakeDamage;
    void TakeDamage(float damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec2 hitPosition,
                    BulletFeature bulletType) override;

    void start() override;
    void lateUpdate() override;

    static void describe(rt::ComponentClass<EnemyJumping>& c) {
        c.inherit<Enemy>();
        c.field("jumpForce", &EnemyJumping::jumpForce)
            .field("moveRightFirst", &EnemyJumping::moveRightFirst)
            .field("jumpSound", &EnemyJumping::jumpSound)
            .field("direction", &EnemyJumping::direction)
            .field("waitMin", &EnemyJumping::waitMin)
            .field("waitMax", &EnemyJumping::waitMax);
        c.op("AnimJump", &EnemyJumping::AnimJump);
    }

private:
    rt::Routine JumpCo();
};
