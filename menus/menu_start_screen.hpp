// The level title screen: names the level being played, or the test play of a level opened on
// its own.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/ui/ui_text.hpp"

class Menu_StartScreen : public rt::Component {
public:
    rt::Ref<rt::UiText> worldTxt;

    void start() override;

    static void describe(rt::ComponentClass<Menu_StartScreen>& c) { c.field("worldTxt", &Menu_StartScreen::worldTxt); }
};
