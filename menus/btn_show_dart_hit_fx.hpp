// A menu button's dart hit: a click plants a dart picture where the pointer is, and a moment
// later calls an operation by name on a target object (the press's real action, after the hit).
#pragma once
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class BtnShowDartHitFX : public rt::Component {
public:
    // Template of the planted dart; an interface element.
    rt::Ref<rt::GameObject> dartFX;
    rt::Ref<rt::GameObject> targetScript;
    float timeCallFunction = 0.25f;
    std::string functionCall = "Play";

    void OnClick();
    // Sends functionCall to targetScript; nothing when no component there has it.
    void CallFunction();

    void start() override;
    void onDisable() override { cancelInvoke(); }

    static void describe(rt::ComponentClass<BtnShowDartHitFX>& c) {
        c.field("dartFX", &BtnShowDartHitFX::dartFX)
            .field("targetScript", &BtnShowDartHitFX::targetScript)
            .field("timeCallFunction", &BtnShowDartHitFX::timeCallFunction)
            .field("functionCall", &BtnShowDartHitFX::functionCall);
        c.op("OnClick", &BtnShowDartHitFX::OnClick).op("CallFunction", &BtnShowDartHitFX::CallFunction);
    }
};
