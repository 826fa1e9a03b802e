/*
 * start fixes the direction, the return point and the lifetime; update then moves the object by
 * frame time, so at the default speed 5 and 5 seconds it covers about 25 units. A hit ignores its
 * damage amount: the first one ends it.
 */
#include "level_objects/fire_evil.hpp"

#include "level_objects/enemy_spawn_item.hpp"
#include "contracts/level_controller.hpp"
#include "runtime/time/time.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

void FireEvil::start() {
    // Facing right: no turn about the vertical axis.
    _direction = transform().rotation().y == 0 ? 1.0f : -1.0f;
    old_position = transform().position();
    engine().destroy(&gameObject(), timeLive);
}

void FireEvil::onEnable() {
    if (LevelController::current() && LevelController::current()->State == LevelController::GameState::Playing && SoundManager::Instance)
        SoundManager::PlaySfx(showUpSound);
}

void FireEvil::update() { transform().translate({speed * time().deltaTime() * _direction, 0, 0}); }

void FireEvil::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) {
    // Moved before the drop, since SpawnItem places items relative to the current position.
    transform().setPosition(old_position);
    SoundManager::PlaySfx(deadSound);
    if (auto* dropper = gameObject().getComponent<EnemySpawnItem>()) dropper->SpawnItem();
    gameObject().setActive(false);
}

RT_REGISTER_COMPONENT(FireEvil);
