/*
 * Gates and carries out the calling of minions. CanCallMinion only reads state, while CallMinion
 * does the work without asking the gate again. isSpawning stays true from the call through each
 * retry, so the gate stays shut until ground is found; only then does the next random interval
 * begin.
 */
#include "enemies/enemy_call_minion.hpp"

#include <algorithm>

#include "runtime/core/engine.hpp"
#include "runtime/math/quat.hpp"
#include "runtime/math/random.hpp"
#include "runtime/physics/physics.hpp"

void EnemyCallMinion::start() {
    delaySpawn = engine().random().range(delayCallMin, delayCallMax);
    listEnemy.clear();
}

int EnemyCallMinion::numberEnemyLive() const {
    return static_cast<int>(std::count_if(listEnemy.begin(), listEnemy.end(), [](const rt::Ref<rt::GameObject>& m) {
        return m && m->activeInHierarchy();
    }));
}

bool EnemyCallMinion::CanCallMinion() const {
    return !isSpawning && numberEnemyLive() < numberMinionMax &&
           static_cast<float>(time().time()) >= lastCallTime + delaySpawn;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
    isSpawning = true;
    lastFacingRight_ = isFacingRight;
    const float s = isFacingRight ? 1.0f : -1.0f;
    const rt::Vec3 p = transform().position();
    // With p.x at 10 and the default distances, the bounds are 11 and 13 facing right, 9 and 7
    // facing left.
    const float x = engine().random().range(p.x + s * distanceMin, p.x + s * distanceMax);
    auto* physics = engine().system<rt::Physics>();
    // Finds ground from 1 above the caller down to 9 below it.
    const auto ground =
        physics ? physics->raycast({x, p.y + kSearchAbove}, {0, -1}, kSearchDepth, layerAsGround) : std::nullopt;
    if (!ground) {
        // isSpawning is left true here, so no second call can pass the gate while the retry waits.
        invoke("RetryCallMinion", kRetryDelay);
        return;
    }
    if (minion) {
        rt::GameObject* m =
            engine().instantiate(*minion, rt::Vec3{ground->point.x, ground->point.y + kAboveGround, 0}, rt::Quat{});
        if (m) listEnemy.emplace_back(m);
    } else {
        // The interval still restarts below, so the warning comes once per call and not every
        // frame.
        log().warning("EnemyCallMinion on '" + gameObject().path() + "', field 'minion': none; it calls nobody");
    }
    // Dead minions are dropped from the list: it only has to answer how many are alive.
    std::erase_if(listEnemy, [](const rt::Ref<rt::GameObject>& m) { return !m; });
    isSpawning = false;
    lastCallTime = static_cast<float>(time().time());
    delaySpawn = engine().random().range(delayCallMin, delayCallMax);
}

RT_REGISTER_COMPONENT(EnemyCallMinion);
