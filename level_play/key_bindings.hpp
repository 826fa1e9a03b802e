// The keyboard bindings in force, read the same way by the player and the controls: those of
// the game defaults object when it exists, else those of DefaultValueKeyboard, else none.
#pragma once
#include <optional>

#include "runtime/input/keys.hpp"

struct KeyBindings {
    rt::Key keyMoveLeft = rt::Key::None;
    rt::Key keyMoveRight = rt::Key::None;
    rt::Key keyMoveDown = rt::Key::None;
    rt::Key keyJump = rt::Key::None;
    rt::Key keyNormalBullet = rt::Key::None;
    rt::Key keyPause = rt::Key::None;
};

// None when the scene has neither bindings object (the arrow keys still work for the player).
std::optional<KeyBindings> currentKeyBindings();
