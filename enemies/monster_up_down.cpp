#include "enemies/monster_up_down.hpp"

#include "level_objects/enemy_spawn_item.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

void MonsterUpDown::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) {
    // One death per life: a second hit in the same frame finds it already gone.
    if (gameObject().isDestroyed()) return;
    if (destroyFX) engine().instantiate(*destroyFX, transform().position(), rt::Quat::identity());
    SoundManager::PlaySfx(deadSound);
    if (EnemySpawnItem* dropper = gameObject().getComponent<EnemySpawnItem>()) dropper->SpawnItem();
    engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(MonsterUpDown);
