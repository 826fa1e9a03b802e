// The first boss's fight script: a cyclic list of entries. For each entry it waits a random
// delay, then until the player is in range and no punch is under way (and while the boss is
// dead or the level is not being played), picks one attack of the entry at random, runs it to
// its end, and moves on to the next entry, after the last back to the first.
#pragma once
#include <vector>

#include "bosses/attacks.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class BOSS_1;

struct AttackOrder {
    float delayMin = 1;
    float delayMax = 2;
    std::vector<Attacks> attackRandomList;

    static void describe(rt::Fields<AttackOrder>& f) {
        f.field("delayMin", &AttackOrder::delayMin)
            .field("delayMax", &AttackOrder::delayMax)
            .field("attackRandomList", &AttackOrder::attackRandomList);
    }
};

class Boss1AttackOrder : public rt::Component {
public:
    rt::Ref<BOSS_1> BossTarget;
    std::vector<AttackOrder> attackOrders;
    rt::RoutineHandle AttackCoWork;
    int current = 0;
    // The attack the script started last (None before the first): for scripts and tests.
    Attacks lastAttack = Attacks::None;

    // Stops a running script, if any, and starts it afresh.
    void Play();
    bool isRunning() const;
    rt::Routine AttackCo();

    void onEnable() override;

    static void describe(rt::ComponentClass<Boss1AttackOrder>& c) {
        c.field("BossTarget", &Boss1AttackOrder::BossTarget)
            .field("attackOrders", &Boss1AttackOrder::attackOrders)
            .field("current", &Boss1AttackOrder::current)
            .field("lastAttack", &Boss1AttackOrder::lastAttack);
        c.op("Play", &Boss1AttackOrder::Play).op("isRunning", &Boss1AttackOrder::isRunning);
    }

private:
    // Starts the attack's routine on the boss; false for None.
    bool startAttack(BOSS_1& boss, Attacks attack);
    static bool flagOf(const BOSS_1& boss, Attacks attack);
    bool running_ = false;
};
