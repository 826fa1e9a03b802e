#include "enemies/enemy_bomber_attack.hpp"

#include "enemies/enemy.hpp"
#include "level_objects/enemy_spawn_item.hpp"
#include "level_objects/miner.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/quat.hpp"
#include "runtime/physics/physics.hpp"

namespace {
rt::Vec2 flat(rt::Vec3 p) { return {p.x, p.y}; }
// Beyond any health: the bomber's own blast kills it whatever is left.
constexpr float kLethal = 2147483648.0f;
}  // namespace

void EnemyBomberAttack::start() {
    if (!ownerEnemy) ownerEnemy = gameObject().getComponent<Enemy>();
}

void EnemyBomberAttack::update() {
    if (!allowCheckTarget || isBlowingUp) return;
    auto* physics = engine().system<rt::Physics>();
    if (!physics) return;
    const rt::Vec3 at = (checkPoint ? checkPoint->transform() : transform()).position();
    if (!physics->circleCast(flat(at), checkRadius, {1, 0}, 0, targetPlayer)) return;
    allowCheckTarget = false;
    if (enemyBomb) {
        startRoutine(BlowUpCo(), "BlowUpCo");
    } else {
        log().error("MUST PLACE THE EXPLOSION BOMB");
    }
}

rt::Routine EnemyBomberAttack::BlowUpCo() {
    isBlowingUp = true;
    // The enemy stops where it is while the fuse burns.
    if (ownerEnemy) ownerEnemy->SetEnemyState(ENEMYSTATE::IDLE);
    if (auto* anim = gameObject().getComponent<rt::Animator>(); anim && anim->hasParameter("bomberBlinking"))
        anim->setBool("bomberBlinking", true);
    if (soundActiveBomb) {
        auto* source = gameObject().addComponent<rt::AudioSource>();
        source->clip = soundActiveBomb;
        source->play();
    }
    co_await rt::waitSeconds(delayBlowUp);
    if (isBlewUp) co_return;
    // This routine is the one running: BlowUp must not end it under its own feet.
    fuseEnding_ = true;
    BlowUp();
    if (ownerEnemy) ownerEnemy->TakeDamage(kLethal, rt::Vec2{}, &gameObject(), rt::Vec2{}, BulletFeature::Explosion);
}

void EnemyBomberAttack::BlowUp() {
    if (isBlewUp) return;
    isBlewUp = true;
    if (!fuseEnding_) stopAllRoutines();
    if (enemyBomb) {
        if (rt::GameObject* bomb = engine().instantiate(*enemyBomb, transform().position(), rt::Quat{})) {
            // The mine starts as an immediate explosion of the bomber's strength.
            if (auto* mine = bomb->getComponent<Miner>()) {
                mine->Init(true, damageMax, damageRadius);
            } else {
                log().warning("EnemyBomberAttack on '" + gameObject().path() + "', field 'enemyBomb': its copy has no Miner");
            }
        }
    }
    if (auto* drop = gameObject().getComponent<EnemySpawnItem>()) drop->SpawnItem();
}

RT_REGISTER_COMPONENT(EnemyBomberAttack);
