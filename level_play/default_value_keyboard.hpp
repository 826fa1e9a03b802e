// Keyboard bindings for scenes without the game defaults object (which carries its own copy
// and then takes precedence). Read through currentKeyBindings() in key_bindings.hpp.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/input/keys.hpp"
#include "runtime/reflect/component_class.hpp"

class DefaultValueKeyboard : public rt::Component {
public:
    // The bindings object of the scene; reads as none once its object is destroyed.
    static rt::Ref<DefaultValueKeyboard> Instance;

    rt::Key keyMoveLeft = rt::Key::None;
    rt::Key keyMoveRight = rt::Key::None;
    rt::Key keyMoveDown = rt::Key::None;
    rt::Key keyJump = rt::Key::None;
    rt::Key keyNormalBullet = rt::Key::None;
    rt::Key keyPause = rt::Key::None;

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<DefaultValueKeyboard>& c) {
        c.field("keyMoveLeft", &DefaultValueKeyboard::keyMoveLeft)
            .field("keyMoveRight", &DefaultValueKeyboard::keyMoveRight)
            .field("keyMoveDown", &DefaultValueKeyboard::keyMoveDown)
            .field("keyJump", &DefaultValueKeyboard::keyJump)
            .field("keyNormalBullet", &DefaultValueKeyboard::keyNormalBullet)
            .field("keyPause", &DefaultValueKeyboard::keyPause);
    }
};
