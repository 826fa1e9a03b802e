// Gives an on-screen button a "held" look: while a finger or pointer is over it, its animator's
// bool "holding" is true.
#pragma once
#include "runtime/anim/animator.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/handle.hpp"
#include "runtime/reflect/component_class.hpp"

class BtnPressFX : public rt::Component {
public:
    rt::Ref<rt::Animator> btnAnim;

    void OnPointerEnter();
    void OnPointerExit();

    // Listens to the button on the same object, which is the element that takes the pointer.
    void awake() override;

    static void describe(rt::ComponentClass<BtnPressFX>& c) {
        c.field("btnAnim", &BtnPressFX::btnAnim);
        c.op("OnPointerEnter", &BtnPressFX::OnPointerEnter).op("OnPointerExit", &BtnPressFX::OnPointerExit);
    }

private:
    void setHolding(bool holding);
};
