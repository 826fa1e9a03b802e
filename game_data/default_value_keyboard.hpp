// Keyboard bindings for scenes without the game defaults object (which carries its own copy
// and then takes precedence). Read through currentKeyBindings() in key_bindings.hpp.
#pragma once
#include <string>

#include "runtime/core/component.hpp"
#include "game_data/key_bindings.hpp"
#include "runtime/input/keys.hpp"
#include "runtime/reflect/component_class.hpp"

class DefaultValueKeyboard : public rt::Component, public KeyBindings {
public:
    // The bindings object of the scene; reads as none once its object is destroyed.
    static rt::Ref<DefaultValueKeyboard> Instance;

    void awake() override;
    // The player's own keys for a binding ("keyJump", "Z PadA"), stored; and back to the defaults.
    bool RebindKeys(std::string field, std::string keys);
    bool ResetKeys(std::string field);
    void onDestroy() override;

    static void describe(rt::ComponentClass<DefaultValueKeyboard>& c) {
        KeyBindings::describeKeys(c);
        c.op("RebindKeys", &DefaultValueKeyboard::RebindKeys).op("ResetKeys", &DefaultValueKeyboard::ResetKeys);
    }
};
