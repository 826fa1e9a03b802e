// A harmful object that hurts anything on its target layers that can be hurt, while touching
// it: again every `damageRate` seconds, or only once until it is activated again. One hit at a
// time for all contacts together. With `FallTo` it spares a player moving up.
#pragma once
#include <cstdint>

#include "runtime/core/component.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class GiveDamageToTarget : public rt::Component {
public:
    enum class DEALDAMAGETOPLAYER : std::int32_t { Contact = 0, FallTo = 1 };

    DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
    // Reported as who hurt; this object without one.
    rt::Ref<rt::GameObject> Owner;
    // 0 turns the hurting off.
    int Damage = 20;
    rt::LayerMask targetLayer = 0;
    // Given to the player when it is the one hurt.
    rt::Vec2 pushTargetForce;
    bool repeatDamage = true;
    float damageRate = 0.1f;
    // A hit was dealt and its repeat wait has not ended.
    bool isWorked = false;

    void onEnable() override { isWorked = false; }
    void onTriggerStay(rt::Collider& other) override;

    static void describe(rt::ComponentClass<GiveDamageToTarget>& c) {
        c.field("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer)
            .field("Owner", &GiveDamageToTarget::Owner)
            .field("Damage", &GiveDamageToTarget::Damage)
            .field("targetLayer", &GiveDamageToTarget::targetLayer)
            .field("pushTargetForce", &GiveDamageToTarget::pushTargetForce)
            .field("repeatDamage", &GiveDamageToTarget::repeatDamage)
            .field("damageRate", &GiveDamageToTarget::damageRate)
            .field("isWorked", &GiveDamageToTarget::isWorked);
    }

private:
    rt::Routine hitCo(rt::Ref<rt::GameObject> target);
};

RT_ENUM_NAMES(GiveDamageToTarget::DEALDAMAGETOPLAYER, "Contact", "FallTo");
