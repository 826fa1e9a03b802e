// A configurable enemy that walks (or flies, or swims) on its own: it patrols between its
// limits and turns at walls and ledges, notices the player through its detector, chases it,
// attacks through the attack module its `attackType` names, is stunned by hits, may come down
// under a parachute, and when it flies or swims heads straight for a point beside the player.
// Its attack animations call back into it (`AnimShoot`, `AnimMeleeAttackStart`, ...).
#pragma once
#include "enemies/enemy.hpp"

class SmartEnemyGrounded : public Enemy {
public:
    // Stunned: stands exactly where it is.
    bool isSocking = false;
    // Walking direction, (1, 0) or (-1, 0).
    rt::Vec2 _direction{1, 0};
    bool isParachute = false;
    bool allowCheckAttack = true;

    void Flip();
    void CheckAttack();
    void CallMinion();
    void AllowCheckAttack() { allowCheckAttack = true; }
    void HandleAnimation();
    void SetForce(float x, float y) { velocity = {x, y, 0}; }

    // Animation events of the attack clips.
    void AnimMeleeAttackStart();
    void AnimMeleeAttackEnd();
    void AnimThrow();
    void AnimShoot();
    void AnimCallMinion();

    void DetectPlayer(float delayChase) override;
    void DismissDetectPlayer() override;
    void Parachute(bool openParachute) override;
    void Hit() override;
    void KnockBack(rt::Vec2 force) override;
    void Die() override;

    void start() override;
    void update() override;
    void lateUpdate() override;

    static void describe(rt::ComponentClass<SmartEnemyGrounded>& c);

private:
    rt::Routine PushBack(float delay);
    rt::Routine DisableEnemy(float delay);
    // Walking into a wall, or (unless it may fall) standing at a ledge.
    bool blocked();
    bool playerPlaying() const;
    void flyOrSwimTowardPlayer();
};
