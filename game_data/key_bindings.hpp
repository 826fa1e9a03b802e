// The keyboard bindings in force, read the same way by the player and the controls: those of
// the game defaults object when it exists, else those of DefaultValueKeyboard, else none.
#pragma once
#include <optional>

#include "runtime/input/keys.hpp"
#include "runtime/reflect/component_class.hpp"

// The six bindings; both bindings objects carry them (as a base) under these field names.
struct KeyBindings {
    rt::Key keyMoveLeft = rt::Key::None;
    rt::Key keyMoveRight = rt::Key::None;
    rt::Key keyMoveDown = rt::Key::None;
    rt::Key keyJump = rt::Key::None;
    rt::Key keyNormalBullet = rt::Key::None;
    rt::Key keyPause = rt::Key::None;

    // Lists the six fields in the field list of a component class that derives from this.
    template <class T>
    static void describeKeys(rt::ComponentClass<T>& c) {
        c.field("keyMoveLeft", &KeyBindings::keyMoveLeft)
            .field("keyMoveRight", &KeyBindings::keyMoveRight)
            .field("keyMoveDown", &KeyBindings::keyMoveDown)
            .field("keyJump", &KeyBindings::keyJump)
            .field("keyNormalBullet", &KeyBindings::keyNormalBullet)
            .field("keyPause", &KeyBindings::keyPause);
    }
};

// None when the scene has neither bindings object (the arrow keys still work for the player).
std::optional<KeyBindings> currentKeyBindings();
