// The game-over panel's retry button: asks the level play controller to play the level again.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class Menu_Gameover : public rt::Component {
public:
    void TryAgain();

    static void describe(rt::ComponentClass<Menu_Gameover>& c) { c.op("TryAgain", &Menu_Gameover::TryAgain); }
};
