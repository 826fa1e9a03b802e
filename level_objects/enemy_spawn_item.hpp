// The item dropper of boxes, chests, enemies and bosses: a few chance rolls that each may send
// an item straight to the coin counter, plus guaranteed drops thrown out under gravity.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class EnemySpawnItem : public rt::Component {
public:
    bool useSpawn = true;
    int spawnNumber = 1;
    // Probability of a drop per roll, 0..1.
    float chanceSpawn = 0.5f;
    // Templates carrying an ItemType; one is picked per lucky roll.
    std::vector<rt::Ref<rt::GameObject>> randomChanceItem;
    bool useForceSpawnItem = true;
    std::vector<rt::Ref<rt::GameObject>> forceSpawnRandomItem;
    // Always made as well (any object).
    rt::Ref<rt::GameObject> forceSpawnObj;
    rt::Vec2 localOffset{0, 1};
    // Launch velocity of the guaranteed item.
    rt::Vec2 spawnForce{0, 3};

    void SpawnItem();

    static void describe(rt::ComponentClass<EnemySpawnItem>& c) {
        c.field("useSpawn", &EnemySpawnItem::useSpawn)
            .field("spawnNumber", &EnemySpawnItem::spawnNumber)
            .field("chanceSpawn", &EnemySpawnItem::chanceSpawn)
            .field("randomChanceItem", &EnemySpawnItem::randomChanceItem)
            .field("useForceSpawnItem", &EnemySpawnItem::useForceSpawnItem)
            .field("forceSpawnRandomItem", &EnemySpawnItem::forceSpawnRandomItem)
            .field("forceSpawnObj", &EnemySpawnItem::forceSpawnObj)
            .field("localOffset", &EnemySpawnItem::localOffset)
            .field("spawnForce", &EnemySpawnItem::spawnForce);
        c.op("SpawnItem", &EnemySpawnItem::SpawnItem);
    }
};
