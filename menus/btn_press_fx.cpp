/*
 * Turns the pointer events of the object's button into the animator's "holding" bool. The listener
 * added in awake and the two operations callable by name share one path, setHolding.
 */
#include "menus/btn_press_fx.hpp"

#include "runtime/core/game_object.hpp"
#include "runtime/log/log.hpp"
#include "runtime/ui/ui_button.hpp"

void BtnPressFX::awake() {
    rt::UiButton* button = gameObject().getComponent<rt::UiButton>();
    if (!button) {
        log().warning("BtnPressFX on '" + gameObject().path() +
                      "': the object has no UiButton; only calls by name to OnPointerEnter/OnPointerExit reach it");
        return;
    }
    // The button may outlive this component: the weak reference keeps the listener harmless.
    rt::Ref<BtnPressFX> self(this);
    // Events other than Enter and Exit are ignored, so the look follows where the pointer is.
    button->addListener([self](rt::UiPointerEvent event, int) {
        if (!self) return;
        if (event == rt::UiPointerEvent::Enter) self->OnPointerEnter();
        else if (event == rt::UiPointerEvent::Exit) self->OnPointerExit();
    });
}

void BtnPressFX::OnPointerEnter() { setHolding(true); }

void BtnPressFX::OnPointerExit() { setHolding(false); }

void BtnPressFX::setHolding(bool holding) {
    // Checked on each call, so an animator assigned after awake still works.
    if (!btnAnim) {
        log().warning("BtnPressFX on '" + gameObject().path() + "', field 'btnAnim': no animator; the button shows no held look");
        return;
    }
    btnAnim->setBool("holding", holding);
}

RT_REGISTER_COMPONENT(BtnPressFX);
