#include "menus/btn_dart_ui.hpp"

#include <algorithm>
#include <string>

#include "game_data/global_value.hpp"
#include "menus/controller_input.hpp"
#include "player/range_attack.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/color.hpp"
#include "runtime/storage/store.hpp"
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
    // The stock lives in the store: it is read again only when something was written there
    // (or is held back by a locked file), or the rules of the counter changed.
    const rt::Store& store = engine().store();
    const bool unlimited = RangeAttack::unlimitedDarts();
    const bool same = shown_ && store.commits() == commits_ && store.unsavedChanges() == 0 &&
                      unlimited == unlimited_ && GlobalValue::normalBulletLimited == cap_;
    if (same && bulletTxt.get() == text_) return;
    shown_ = true;
    commits_ = store.commits();
    unlimited_ = unlimited;
    cap_ = GlobalValue::normalBulletLimited;
    text_ = bulletTxt.get();
    const int darts = GlobalValue::Bullets();
    const std::string shown = unlimited ? "-/-" : std::to_string(darts);
    const rt::Color colour = darts == GlobalValue::normalBulletLimited ? rt::Color::red() : rt::Color::white();
    // Written only when changed: a new text is a new picture to render.
    if (bulletTxt->text != shown) bulletTxt->text = shown;
    if (!(bulletTxt->color == colour)) bulletTxt->color = colour;
}

RT_REGISTER_COMPONENT(BtnDartUI);
