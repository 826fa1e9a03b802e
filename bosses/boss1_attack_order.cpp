/*
 * Drives the fight as one long routine that waits, picks an attack, hands it to BOSS_1 and holds
 * until it is over. The attack runs as a routine of the boss, so the two are tied by the boss's
 * state: its range, punch and death flags gate the start, and the flag of the chosen attack tells
 * when it ends. Play() begins the loop, and running_ tells callers such as BOSS_1 whether it is
 * still alive.
 */
#include "bosses/boss1_attack_order.hpp"

#include "bosses/boss_1.hpp"
#include "contracts/level_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/random.hpp"

void Boss1AttackOrder::onEnable() {
    if (!BossTarget) BossTarget = gameObject().getComponent<BOSS_1>();
}

bool Boss1AttackOrder::isRunning() const { return running_; }

// The place in the list is kept: current is not reset, so a restart goes on from the entry it had
// reached.
void Boss1AttackOrder::Play() {
    if (AttackCoWork) stopRoutine(AttackCoWork);
    running_ = false;
    AttackCoWork = startRoutine(AttackCo(), "AttackCo");
}

bool Boss1AttackOrder::startAttack(BOSS_1& boss, Attacks attack) {
    switch (attack) {
        case Attacks::Disappear: boss.startRoutine(boss.DisappearShowCo(), "DisappearShowCo"); return true;
        case Attacks::ThrowStone: boss.startRoutine(boss.ThrowStoneCo(), "ThrowStoneCo"); return true;
        case Attacks::SpeedAttack: boss.startRoutine(boss.SpeedAttackCo(), "SpeedAttackCo"); return true;
        case Attacks::SuperAttack: boss.startRoutine(boss.SuperAttackCo(), "SuperAttackCo"); return true;
        case Attacks::FallingObjAttack:
            boss.startRoutine(boss.FallingObjectAttackCo(), "FallingObjectAttackCo");
            return true;
        // The three flying attacks share one routine: both arguments false is the plain attack,
        // the first true the throw, the second the spread bullet.
        case Attacks::FlyingAttack: boss.startRoutine(boss.FlyingAttackCo(false, false), "FlyingAttackCo"); return true;
        case Attacks::FlyingThrow: boss.startRoutine(boss.FlyingAttackCo(true, false), "FlyingAttackCo"); return true;
        case Attacks::FlyingSpreadBullet:
            boss.startRoutine(boss.FlyingAttackCo(false, true), "FlyingAttackCo");
            return true;
        case Attacks::TornadoAttack: boss.startRoutine(boss.TORNADOAttackCo(), "TORNADOAttackCo"); return true;
        case Attacks::Boomerang: boss.startRoutine(boss.BoomerangAttackCo(), "BoomerangAttackCo"); return true;
        case Attacks::None: break;
    }
    return false;
}

// An attack without a case here reads as already over. ThrowStone is one, so AttackCo gives it a
// fixed wait instead.
bool Boss1AttackOrder::flagOf(const BOSS_1& boss, Attacks attack) {
    switch (attack) {
        case Attacks::Disappear: return boss.disapearing;
        case Attacks::SpeedAttack: return boss.isAttackSpeed;
        case Attacks::SuperAttack: return boss.isSuperAttacking;
        case Attacks::FallingObjAttack: return boss.isFallingObjectAttack;
        case Attacks::FlyingAttack:
        case Attacks::FlyingThrow:
        case Attacks::FlyingSpreadBullet: return boss.isFlyingAttack;
        case Attacks::TornadoAttack: return boss.isTornadoAttacking;
        case Attacks::Boomerang: return boss.isBoomerangeAttacking;
        default: return false;
    }
}

rt::Routine Boss1AttackOrder::AttackCo() {
    running_ = true;
    while (true) {
        if (attackOrders.empty() || !BossTarget) {
            // Nothing to play: stay out of the way rather than spin.
            running_ = false;
            co_return;
        }
        // current is a described field and may hold any number: 5 in a list of three entries
        // starts again at 0.
        if (current < 0 || current >= static_cast<int>(attackOrders.size())) current = 0;
        // A copy, because the list may change during the waits below and a reference into it could
        // dangle.
        const AttackOrder entry = attackOrders[static_cast<std::size_t>(current)];
        co_await rt::waitSeconds(random().range(entry.delayMin, entry.delayMax));
        // A missing boss also ends this wait; the null test further down then returns to the top,
        // where the loop stops.
        co_await rt::waitUntil([this] {
            const BOSS_1* b = BossTarget.get();
            return !b || (b->isPlayerInRange && !b->isMeleeAttacking);
        });
        co_await rt::waitWhile([this] {
            const BOSS_1* b = BossTarget.get();
            const LevelController* gm = LevelController::current();
            return b && (b->isDead || !gm || gm->State != LevelController::GameState::Playing);
        });
        BOSS_1* boss = BossTarget.get();
        if (!boss) continue;
        Attacks attack = Attacks::None;
        // An entry with no attacks leaves None: nothing starts and the script moves on.
        if (!entry.attackRandomList.empty())
            attack = entry.attackRandomList[static_cast<std::size_t>(
                random().range(0, static_cast<int>(entry.attackRandomList.size())))];
        lastAttack = attack;
        if (startAttack(*boss, attack)) {
            if (attack == Attacks::ThrowStone) {
                co_await rt::waitSeconds(1);
            } else {
                // Gives the new routine a frame to raise its flag; a flag not yet up would read as
                // an attack already finished.
                co_await rt::nextFrame();
                co_await rt::waitWhile([this, attack] { return BossTarget && flagOf(*BossTarget, attack); });
            }
        }
        current = (current + 1) % static_cast<int>(attackOrders.size());
    }
}

RT_REGISTER_COMPONENT(Boss1AttackOrder);
