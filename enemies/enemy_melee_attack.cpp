/*
 * Splits a melee strike into separate calls for cooldown, detection, hit and ending. AllowAction
 * only reads the clock; the cooldown starts when Action stamps it. Check4Hit deals damage without
 * asking either check again, so the caller keeps the order.
 */
#include "enemies/enemy_melee_attack.hpp"

#include "contracts/damage_rules.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"

namespace {
rt::Vec2 flat(rt::Vec3 p) { return {p.x, p.y}; }
}  // namespace

// Strictly more than meleeRate: stamped at 5 with a rate of 1, it still refuses at exactly 6.
bool EnemyMeleeAttack::AllowAction() { return static_cast<float>(time().time()) - lastShoot > meleeRate; }

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) {
    auto* physics = engine().system<rt::Physics>();
    if (!physics) return false;
    const rt::Vec3 from = (checkPoint ? checkPoint->transform() : transform()).position();
    return physics->raycast(flat(from), {isFacingRight ? 1.0f : -1.0f, 0}, detectDistance, targetPlayer).has_value();
}

void EnemyMeleeAttack::Action() { lastShoot = static_cast<float>(time().time()); }

void EnemyMeleeAttack::Check4Hit() {
    if (auto* physics = engine().system<rt::Physics>()) {
        const rt::Vec3 at = (meleePoint ? meleePoint->transform() : transform()).position();
        // Zero length: what the circle overlaps where it stands, nearest first.
        for (const rt::RaycastHit& hit : physics->circleCastAll(flat(at), meleeAttackZone, {1, 0}, 0, targetPlayer)) {
            rt::GameObject* o = hit.gameObject();
            if (!o) continue;
            // Something that can't take damage doesn't use up the strike; the search moves on to
            // the next nearest hit.
            if (ICanTakeDamage* target = damage::findDamageable(*o)) {
                target->TakeDamage(meleeDamage, rt::Vec2{}, &gameObject(), rt::Vec3{hit.point.x, hit.point.y, 0});
                break;
            }
        }
    }
    // A miss sounds too.
    SoundManager::PlaySfx(soundAttacks);
}

void EnemyMeleeAttack::EndCheck4Hit() {
    // Drops an EndAttack still pending from an earlier strike, which would otherwise end this one
    // before its full delay.
    cancelInvoke();
    invoke("EndAttack", kEndAttackDelay);
}

void EnemyMeleeAttack::EndAttack() { isAttacking_ = false; }

RT_REGISTER_COMPONENT(EnemyMeleeAttack);
