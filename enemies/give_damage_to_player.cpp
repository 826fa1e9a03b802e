/*
 * Each contact callback makes one pass: it finds a playing player, checks the time since the last
 * hit, then treats the touch either as a stomp or as a hurt with a push. Both outcomes share the
 * one time stamp, so a stomp also holds back the next hurt.
 */
#include "enemies/give_damage_to_player.hpp"

#include "contracts/damage_rules.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"

void GiveDamageToPlayer::onTriggerStay(rt::Collider& other) {
    PlayerCharacter* player = other.gameObject().getComponent<PlayerCharacter>();
    if (!player || !player->isPlaying) return;
    const float now = static_cast<float>(time().time());
    // With a last hit at 10.0 and a rate of 0.2, touches before 10.2 are ignored.
    if (now < nextDamage + rateDamage) return;
    nextDamage = now;

    const rt::Vec3 self = transform().position();
    const rt::Vec3 at = player->transform().position();
    const float headY = headPoint ? headPoint->transform().position().y : self.y;
    // Strictly above: a player level with the head point is hurt, not bounced.
    if (canBeKillOnHead && at.y > headY) {
        player->SetForce(pushPlayerBeJumpOn, false);
        if (ICanTakeDamage* target = damage::findDamageable(gameObject()))
            target->TakeDamage(onHeadDamage, {0, 0}, &gameObject(), {0, 0, 0});
        return;
    }
    if (DamageToPlayer == 0) return;

    player->SetForce(damage::pushAway(at.x, self.x, player->velocity.y, pushPlayerBack), false);
    player->TakeDamage(DamageToPlayer, {0, 0}, &gameObject(), {0, 0, 0});

    if (isDestroyWhenHitPlayer) {
        if (DestroyFx) engine().instantiate(*DestroyFx, transform().position(), rt::Quat::identity());
        engine().destroy(&gameObject());
    }
}

RT_REGISTER_COMPONENT(GiveDamageToPlayer);
