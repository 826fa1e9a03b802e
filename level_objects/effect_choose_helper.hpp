// Makes one of three effect templates (by `effectChoose`) where it stands, before its first
// frame: the copy either becomes its child or follows a target, may be mirrored to face as the
// player does, and the helper may remove itself after a while.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "services/effect_type.hpp"

class EffectChooseHelper : public rt::Component {
public:
    bool setFxAsChild = false;
    // Followed by the copy when it is not a child; none: this object.
    rt::Ref<rt::GameObject> followTarget;
    // Seconds until this object goes; 0: never.
    float autoDestroy = 0;
    EffectType effectChoose = EffectType::Effect1;
    rt::Ref<rt::GameObject> Effect1;
    rt::Ref<rt::GameObject> Effect2;
    rt::Ref<rt::GameObject> Effect3;
    bool scaleWithPlayer = false;

    // The copy made (none before the first frame).
    rt::Ref<rt::GameObject> effect;

    void start() override;

    static void describe(rt::ComponentClass<EffectChooseHelper>& c) {
        c.field("setFxAsChild", &EffectChooseHelper::setFxAsChild)
            .field("followTarget", &EffectChooseHelper::followTarget)
            .field("autoDestroy", &EffectChooseHelper::autoDestroy)
            .field("effectChoose", &EffectChooseHelper::effectChoose)
            .field("Effect1", &EffectChooseHelper::Effect1)
            .field("Effect2", &EffectChooseHelper::Effect2)
            .field("Effect3", &EffectChooseHelper::Effect3)
            .field("scaleWithPlayer", &EffectChooseHelper::scaleWithPlayer);
    }
};
