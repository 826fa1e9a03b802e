/*
 * Bumps, landings and damage all end in TakeDamage, which opens the box once and ignores its
 * arguments; BoxHit and StandOnEvent add the player's reaction.
 */
#include "level_objects/broken_treasure.hpp"

#include "level_objects/enemy_spawn_item.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "services/sound_manager.hpp"

void BrokenTreasure::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) {
    if (isWorked) return;
    // Set before the drop, so a call arriving while the box opens finds it already done.
    isWorked = true;
    if (EnemySpawnItem* dropper = gameObject().getComponent<EnemySpawnItem>()) dropper->SpawnItem();
    if (rt::Collider* col = gameObject().getComponent<rt::Collider>()) col->setEnabled(false);
    SoundManager::PlaySfx(sound, volume);
    if (blockTyle == BlockTyle::ChangeSprite) {
        if (rt::SpriteRenderer* r = gameObject().getComponent<rt::SpriteRenderer>()) r->sprite = changeSprite;
        // The opened box stays in the scene, so the effect and the destruction below are skipped.
        return;
    }
    if (destroyFX) engine().instantiate(*destroyFX, transform().position());
    engine().destroy(&gameObject());
}

void BrokenTreasure::DestroyAndGivePlayerProp() { TakeDamage(0, {0, 0}, nullptr, {0, 0, 0}); }

void BrokenTreasure::BoxHit() {
    PlayerCharacter* player = PlayerCharacter::current();
    TakeDamage(0, {0, 0}, player ? &player->gameObject() : nullptr, {0, 0, 0});
    // Stops the player's rise, even when the box was already open.
    if (player) player->velocity.y = 0;
}

void BrokenTreasure::StandOnEvent(rt::GameObject*) {
    BoxHit();
    // Comes after BoxHit, which zeroes the vertical velocity.
    if (PlayerCharacter* player = PlayerCharacter::current()) player->SetForce(pushPlayerWhenHitFromAbove, false);
}

RT_REGISTER_COMPONENT(BrokenTreasure);
