#include "menus/btn_dart_ui.hpp"

#include <algorithm>
#include <string>

#include "level_play/global_value.hpp"
#include "player/controller_input.hpp"
#include "player/range_attack.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/color.hpp"
#include "runtime/ui/ui_button.hpp"

void BtnDartUI::start() {
    auto* button = gameObject().getComponent<rt::UiButton>();
    if (!button) return;
    // A button that already throws as it is pressed (the touch layout, for a quick response)
    // would throw a second dart on its click.
    const bool throwsOnPress = std::any_of(button->onDown.begin(), button->onDown.end(),
                                           [](const rt::UiBinding& b) { return b.operation == "RangeAttack"; });
    if (!throwsOnPress) button->addClickListener([this] { OnBtnPress(); });
}

void BtnDartUI::OnBtnPress() {
    if (ControllerInput::Instance) ControllerInput::Instance->RangeAttack(false);
}

void BtnDartUI::update() {
    if (!bulletTxt) return;
    const int darts = GlobalValue::Bullets();
    const std::string shown = RangeAttack::unlimitedDarts() ? "-/-" : std::to_string(darts);
    const rt::Color colour = darts == GlobalValue::normalBulletLimited ? rt::Color::red() : rt::Color::white();
    // Written only when changed: a new text is a new picture to render.
    if (bulletTxt->text != shown) bulletTxt->text = shown;
    if (!(bulletTxt->color == colour)) bulletTxt->color = colour;
}

RT_REGISTER_COMPONENT(BtnDartUI);
