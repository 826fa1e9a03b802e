/*
 * Fades a sprite by running one colour routine at a time. Show and Hide work out the target colour
 * and hand it to fadeTo, which replaces the routine named "fade". The renderer is settled in
 * awake; without one, the fades do nothing.
 */
#include "menus/black_screen_sprite.hpp"

#include "runtime/core/engine.hpp"
#include "services/mm_fade.hpp"

rt::Ref<BlackScreenSprite> BlackScreenSprite::instance;

void BlackScreenSprite::awake() {
    instance = this;
    if (!spriteRenderer) spriteRenderer = gameObject().getComponent<rt::SpriteRenderer>();
    if (!spriteRenderer) {
        log().warning("BlackScreenSprite on '" + gameObject().path() + "': no SpriteRenderer on its object; it cannot fade");
        return;
    }
    oriColor = spriteRenderer->color;
    oriColor.a = 0;
    spriteRenderer->color = oriColor;
}

void BlackScreenSprite::onDestroy() {
    if (instance == this) instance = nullptr;
}

void BlackScreenSprite::fadeTo(rt::Color color, float timer) {
    if (!spriteRenderer) return;
    // Without this stop, a Hide called during a Show would leave two routines writing the same
    // colour.
    stopRoutine("fade");
    startRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, timer, color), "fade");
}

void BlackScreenSprite::Show(float timer) { Show(timer, rt::Color(0, 0, 0, 1)); }

void BlackScreenSprite::Show(float timer, rt::Color color) {
    if (!spriteRenderer) return;
    spriteRenderer->color = rt::Color(color.r, color.g, color.b, 0);
    fadeTo(rt::Color(color.r, color.g, color.b, 1), timer);
}

void BlackScreenSprite::Hide(float timer) {
    if (!spriteRenderer) return;
    // Keeping the present red, green and blue means that only alpha changes: a red cover fades to
    // transparent red.
    const rt::Color now = spriteRenderer->color;
    fadeTo(rt::Color(now.r, now.g, now.b, 0), timer);
}

RT_REGISTER_COMPONENT(BlackScreenSprite);
