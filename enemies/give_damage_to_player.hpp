// A harmful object that hurts the player while touching it, at most once per `rateDamage`
// seconds, and throws it away from itself. Optionally the player may stomp it from above
// instead (a bounce and a hit on this object), and it may vanish after hurting.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class GiveDamageToPlayer : public rt::Component {
public:
    bool isDestroyWhenHitPlayer = false;
    // Made where this object was removed.
    rt::Ref<rt::GameObject> DestroyFx;
    // 0 turns the hurting off.
    int DamageToPlayer = 35;
    float rateDamage = 0.2f;
    rt::Vec2 pushPlayerBack{8, 5};
    // Game time of the last hit or stomp.
    float nextDamage = 0;
    bool canBeKillOnHead = false;
    rt::Vec2 pushPlayerBeJumpOn{0, 6};
    int onHeadDamage = 1;
    // Above this height a touching player counts as on the head; this object's own without one.
    rt::Ref<rt::GameObject> headPoint;

    void onTriggerStay(rt::Collider& other) override;

    static void describe(rt::ComponentClass<GiveDamageToPlayer>& c) {
        c.field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer)
            .field("DestroyFx", &GiveDamageToPlayer::DestroyFx)
            .field("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer)
            .field("rateDamage", &GiveDamageToPlayer::rateDamage)
            .field("pushPlayerBack", &GiveDamageToPlayer::pushPlayerBack)
            .field("nextDamage", &GiveDamageToPlayer::nextDamage)
            .field("canBeKillOnHead", &GiveDamageToPlayer::canBeKillOnHead)
            .field("pushPlayerBeJumpOn", &GiveDamageToPlayer::pushPlayerBeJumpOn)
            .field("onHeadDamage", &GiveDamageToPlayer::onHeadDamage)
            .field("headPoint", &GiveDamageToPlayer::headPoint);
    }
};
