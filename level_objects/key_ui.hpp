// The key badge of the heads-up display. Its animator shows an empty slot, the key arriving
// ("get"), the key held ("got") and the key used ("use"); the level's key flag drives it.
#pragma once
#include "runtime/anim/animator.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class KeyUI : public rt::Component {
public:
    static rt::Ref<KeyUI> Instance;

    rt::Ref<rt::Animator> anim;

    void Get();
    void Used();

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<KeyUI>& c) {
        c.field("anim", &KeyUI::anim);
        c.op("Get", &KeyUI::Get).op("Used", &KeyUI::Used);
    }
};
