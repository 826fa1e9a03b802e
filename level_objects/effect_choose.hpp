// Picks one of three effect looks placed under an object: before the first frame the chosen one
// is switched on and the other two off.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class EffectChoose : public rt::Component {
public:
    enum class Type { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    Type effectType = Type::Effect1;
    rt::Ref<rt::GameObject> FX1;
    rt::Ref<rt::GameObject> FX2;
    rt::Ref<rt::GameObject> FX3;

    void start() override;

    static void describe(rt::ComponentClass<EffectChoose>& c) {
        c.field("effectType", &EffectChoose::effectType)
            .field("FX1", &EffectChoose::FX1)
            .field("FX2", &EffectChoose::FX2)
            .field("FX3", &EffectChoose::FX3);
    }
};

RT_ENUM_NAMES(EffectChoose::Type, "Effect1", "Effect2", "Effect3");
