/*
 * Fades through the canvas group's alpha, while the image only carries the colour. Show restarts
 * from 0 and Hide from 1, so a call made halfway through another fade jumps to its own starting
 * point first. Both end in fadeTo, which keeps a single routine named "fade".
 */
#include "menus/black_screen_ui.hpp"

#include "runtime/core/engine.hpp"
#include "services/mm_fade.hpp"

rt::Ref<BlackScreenUI> BlackScreenUI::instance;

void BlackScreenUI::awake() {
    instance = this;
    canvas = gameObject().getComponent<rt::CanvasGroup>();
    image = gameObject().getComponent<rt::UiImage>();
    if (!canvas)
        log().warning("BlackScreenUI on '" + gameObject().path() + "': no CanvasGroup on its object; it cannot fade");
    else
        canvas->alpha = 0;
}

void BlackScreenUI::onDestroy() {
    if (instance == this) instance = nullptr;
}

void BlackScreenUI::fadeTo(float alpha, float timer) {
    if (!canvas) return;
    stopRoutine("fade");
    startRoutine(MMFade::FadeCanvasGroup(canvas, timer, alpha), "fade");
}

void BlackScreenUI::Show(float timer) { Show(timer, rt::Color(0, 0, 0, 1)); }

void BlackScreenUI::Show(float timer, rt::Color color) {
    // The colour's own alpha is forced to 1, since the group's alpha does the fading.
    if (image) image->color = rt::Color(color.r, color.g, color.b, 1);
    if (canvas) canvas->alpha = 0;
    fadeTo(1, timer);
}

void BlackScreenUI::Hide(float timer) {
    if (canvas) canvas->alpha = 1;
    fadeTo(0, timer);
}

RT_REGISTER_COMPONENT(BlackScreenUI);
