/*
 * A click plants a copy of the dart under the button and starts a timer that ends in CallFunction.
 * The timer starts even when no dart template is set.
 */
#include "menus/btn_show_dart_hit_fx.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_button.hpp"

void BtnShowDartHitFX::start() {
    if (auto* button = gameObject().getComponent<rt::UiButton>()) button->addClickListener([this] { OnClick(); });
}

void BtnShowDartHitFX::OnClick() {
    if (dartFX) {
        rt::GameObject* dart = engine().instantiate(*dartFX, std::nullopt, rt::Quat{}, &transform());
        auto* own = gameObject().getComponent<rt::RectTransform>();
        auto* rect = dart ? dart->getComponent<rt::RectTransform>() : nullptr;
        if (own && rect) {
            // The planted dart sits at the pointer: its offset from the button's centre, in the
            // canvas units the element is laid out in.
            const rt::Rect screen = own->screenRect();
            const rt::Rect canvas = own->canvasRect();
            const float scale = canvas.width > 0 ? screen.width / canvas.width : 1;
            // Turns screen pixels into canvas units: a button 300 wide on screen and 150 in the
            // canvas has scale 2, so a pointer 40 right of centre gives an offset of 20. A zero
            // scale is replaced by 1 to avoid dividing by zero.
            const rt::Vec2 offset = (engine().input().mousePosition() - screen.center()) * (1 / (scale > 0 ? scale : 1));
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->anchoredPosition = offset;
        }
    }
    // A second click within the delay drops the pending call, so quick clicks lead to one call.
    cancelInvoke();
    invoke("CallFunction", timeCallFunction);
}

void BtnShowDartHitFX::CallFunction() {
    if (targetScript) targetScript->sendMessage(functionCall);
}

RT_REGISTER_COMPONENT(BtnShowDartHitFX);
