/*
 * Funnels bumps and damage into BoxHit, which counts the call and, unless a hit is in progress or
 * none are left, starts the BoxHitCo routine. The routine strikes enemies on top first, then
 * triggers the animation and the item drop, and takes one off currentHitLeft. What is left decides
 * the ending: wait for another hit, become a used box, or break and be destroyed.
 */
#include "level_objects/block.hpp"

#include <algorithm>
#include <climits>

#include "contracts/damage_rules.hpp"
#include "level_objects/enemy_spawn_item.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {
// Whatever stands on a box hit from below is meant to die.
constexpr int kEnemyOnTopDamage = 10000;
}  // namespace

void Block::start() { prepare(); }

// Takes effect once: a second pass would refill currentHitLeft and hide a revealed Hidden box
// again.
void Block::prepare() {
    if (prepared_) return;
    prepared_ = true;
    if (!anim) anim = gameObject().getComponent<rt::Animator>();
    if (!spriteRenderer) spriteRenderer = gameObject().getComponent<rt::SpriteRenderer>();
    if (spriteRenderer) oldSprite = spriteRenderer->sprite;
    // A maxHit of 0 or below still gives one hit.
    currentHitLeft = std::clamp(maxHit, 1, INT_MAX);
    if (blockTyle == BlockTyle::Hidden && spriteRenderer) spriteRenderer->setEnabled(false);
}

void Block::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) { BoxHit(); }

void Block::BoxHit() {
    prepare();
    ++hitCount;
    if (isWaitNextHit || currentHitLeft < 1) return;
    startRoutine(BoxHitCo(), "BoxHitCo");
}

rt::Routine Block::BoxHitCo() {
    isWaitNextHit = true;
    CheckEnemiesOnTop();
    if (anim) anim->setTrigger("hit");
    if (EnemySpawnItem* dropper = gameObject().getComponent<EnemySpawnItem>()) dropper->SpawnItem();
    --currentHitLeft;

    // With maxHit 3 the first two hits leave 2 and 1 and end here; the third leaves 0 and goes on
    // to the ending.
    if (currentHitLeft > 0) {
        co_await rt::nextFrame();
        isWaitNextHit = false;
        co_return;
    }
    if (blockTyle == BlockTyle::Rocky || blockTyle == BlockTyle::Hidden) {
        if (spriteRenderer) {
            spriteRenderer->setEnabled(true);
            spriteRenderer->sprite = imageBlockStatic;
        }
        isShowed = true;
        SoundManager::PlaySfx(soundHit);
        co_await rt::nextFrame();
        isWaitNextHit = false;
        co_return;
    }
    if (DestroyEffect) {
        const rt::Vec3 p = transform().position();
        SpawnSystemHelper::GetNextObject(DestroyEffect.get(), true, rt::Vec2(p.x, p.y));
    }
    isWaitNextHit = false;
    SoundManager::PlaySfx(soundDestroy);
    engine().destroy(&gameObject());
}

void Block::CheckEnemiesOnTop() {
    rt::Physics* physics = engine().system<rt::Physics>();
    const std::optional<int> enemies = engine().assets().settings().layer("Enemies");
    if (!physics || !enemies) return;
    const rt::Vec3 p = transform().position();
    // With the default sizes a box at y 2 searches around y 2.1, up to y 2.35.
    const rt::Vec2 centre(p.x, p.y + offsetCheckEnemyY);
    for (rt::Collider* c : physics->overlapCircleAll(centre, sizeDetectEnemies, rt::LayerMask{1} << *enemies)) {
        rt::GameObject& obj = c->gameObject();
        // Blocks are damageable too, so one found here would otherwise take a hit itself.
        if (obj.getComponent<Block>()) continue;
        if (ICanTakeDamage* target = damage::findDamageable(obj))
            target->TakeDamage(kEnemyOnTopDamage, rt::Vec2(0, pushEnemyUp), &gameObject(), {0, 0, 0});
    }
}

RT_REGISTER_COMPONENT(Block);
