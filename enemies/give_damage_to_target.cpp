/*
 * Each contact callback starts a coroutine, and the shared isWorked flag decides which of them may
 * deal a hit. The one that hits keeps the flag set while it waits, so the others end at once
 * whatever their target.
 */
#include "enemies/give_damage_to_target.hpp"
#include "runtime/physics/collider.hpp"

#include "contracts/damage_rules.hpp"
#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"

void GiveDamageToTarget::onTriggerStay(rt::Collider& other) { startRoutine(hitCo(&other.gameObject()), "hitCo"); }

rt::Routine GiveDamageToTarget::hitCo(rt::Ref<rt::GameObject> target) {
    if (isWorked || !target) co_return;
    LevelController* gm = LevelController::current();
    PlayerCharacter* player = gm ? gm->levelPlayer() : nullptr;
    // The rule looks at the player's motion whoever touches.
    if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo && player && player->velocity.y > 0) co_return;
    if (!damage::layerInMask(target->layer(), targetLayer) || Damage == 0) co_return;

    if (ICanTakeDamage* victim = damage::findDamageable(*target)) {
        isWorked = true;
        // Decided before the damage call, so the comparison does not depend on what that call does
        // to the target.
        const bool isPlayer = player && &player->gameObject() == target.get();
        victim->TakeDamage(Damage, {0, 0}, Owner ? Owner.get() : &gameObject(), {0, 0, 0});
        if (isPlayer && player) {
            const float px = player->transform().position().x;
            player->SetForce(damage::pushAway(px, transform().position().x, player->velocity.y, pushTargetForce), false);
        }
    }
    // A touch that found nothing to hurt leaves isWorked false and skips the wait, so the next
    // contact can try at once.
    if (isWorked && repeatDamage) {
        co_await rt::waitSeconds(damageRate);
        isWorked = false;
    }
}

RT_REGISTER_COMPONENT(GiveDamageToTarget);
