// What a floating text says, where above its owner and in which colour: a record of level data
// for whatever pops a text up (a gate's word, the floating-text manager's messages), shown
// through the level controller's `ShowFloatingText` or `FloatingTextManager::ShowText`.
#pragma once
#include <string>

#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

struct FloatingTextParameter {
    std::string message = "MESSAGE";
    rt::Vec2 localTextOffset{0, 1};
    rt::Color textColor{1, 0.92f, 0.016f, 1};

    static void describe(rt::Fields<FloatingTextParameter>& f) {
        f.field("message", &FloatingTextParameter::message)
            .field("localTextOffset", &FloatingTextParameter::localTextOffset)
            .field("textColor", &FloatingTextParameter::textColor);
    }
};
