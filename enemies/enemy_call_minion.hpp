// The minion caller module of a smart enemy: when its random interval has passed and fewer than
// numberMinionMax of its minions are alive, the enemy's call animation makes it place a new
// minion on the ground a little ahead. With no ground below the chosen spot it tries again a
// moment later until it finds some.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class EnemyCallMinion : public rt::Component {
public:
    // How high above the caller the ground search starts, how far down it looks, how high over
    // the ground a minion appears, and how soon a call with no ground is tried again.
    static constexpr float kSearchAbove = 1;
    static constexpr float kSearchDepth = 10;
    static constexpr float kAboveGround = 0.1f;
    static constexpr float kRetryDelay = 0.1f;

    // The enemy template to copy.
    rt::Ref<rt::GameObject> minion;
    rt::LayerMask layerAsGround = 0;
    float delayCallMin = 3;
    float delayCallMax = 6;
    float distanceMin = 1;
    float distanceMax = 3;
    int numberMinionMax = 3;
    float lastCallTime = 0;
    bool isSpawning = false;
    float delaySpawn = 0;
    std::vector<rt::Ref<rt::GameObject>> listEnemy;

    // Minions of listEnemy that still exist and are active.
    int numberEnemyLive() const;
    bool CanCallMinion() const;
    void CallMinion(bool isFacingRight);

    void start() override;

    static void describe(rt::ComponentClass<EnemyCallMinion>& c) {
        c.field("minion", &EnemyCallMinion::minion)
            .field("layerAsGround", &EnemyCallMinion::layerAsGround)
            .field("delayCallMin", &EnemyCallMinion::delayCallMin)
            .field("delayCallMax", &EnemyCallMinion::delayCallMax)
            .field("distanceMin", &EnemyCallMinion::distanceMin)
            .field("distanceMax", &EnemyCallMinion::distanceMax)
            .field("numberMinionMax", &EnemyCallMinion::numberMinionMax)
            .field("lastCallTime", &EnemyCallMinion::lastCallTime)
            .field("isSpawning", &EnemyCallMinion::isSpawning)
            .field("delaySpawn", &EnemyCallMinion::delaySpawn)
            .field("listEnemy", &EnemyCallMinion::listEnemy);
        c.op("numberEnemyLive", &EnemyCallMinion::numberEnemyLive)
            .op("CanCallMinion", &EnemyCallMinion::CanCallMinion)
            .op("CallMinion", &EnemyCallMinion::CallMinion)
            .op("RetryCallMinion", &EnemyCallMinion::RetryCallMinion);
    }

private:
    // The scheduled retry carries no facing: it searches on the side of the last call.
    void RetryCallMinion() { CallMinion(lastFacingRight_); }
    bool lastFacingRight_ = true;
};
