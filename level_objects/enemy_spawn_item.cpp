/*
 * SpawnItem runs two independent passes from one drop point: chance rolls, then guaranteed drops.
 * They differ in what they tell the new ItemType, which decides whether it flies to the counter or
 * falls.
 */
#include "level_objects/enemy_spawn_item.hpp"

#include "level_objects/item_type.hpp"
#include "runtime/core/engine.hpp"

void EnemySpawnItem::SpawnItem() {
    const rt::Vec3 self = transform().position();
    const rt::Vec3 at(self.x + localOffset.x, self.y + localOffset.y, self.z);

    if (useSpawn) {
        for (int i = 0; i < spawnNumber; ++i) {
            if (randomChanceItem.empty()) continue;
            // Each roll stands alone: 3 rolls at 0.5 give anything from 0 to 3 items.
            if (random().value() >= chanceSpawn) continue;
            const rt::Ref<rt::GameObject>& pick = randomChanceItem[random().range(0, static_cast<int>(randomChanceItem.size()))];
            if (!pick) continue;
            rt::GameObject* copy = engine().instantiate(*pick, at);
            // Set before the copy's start runs, because its lifeCo reads the flag only once.
            if (ItemType* item = copy ? copy->getComponent<ItemType>() : nullptr) item->isInstiated = true;
        }
    }
    if (useForceSpawnItem) {
        if (forceSpawnObj) engine().instantiate(*forceSpawnObj, at);
        if (!forceSpawnRandomItem.empty()) {
            const int n = static_cast<int>(forceSpawnRandomItem.size());
            const rt::Ref<rt::GameObject>& pick = forceSpawnRandomItem[random().range(0, n)];
            if (pick) {
                rt::GameObject* copy = engine().instantiate(*pick, at);
                // The default push (0, 3) sends the item straight up at 3; a zero push would leave
                // the template's own forceSpawn in force.
                if (ItemType* item = copy ? copy->getComponent<ItemType>() : nullptr) item->Init(true, spawnForce);
            }
        }
    }
}

RT_REGISTER_COMPONENT(EnemySpawnItem);
