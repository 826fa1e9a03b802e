// A fade drawn in the world rather than on the interface: a sprite (riding on the camera in the
// game scene) that takes a colour, black unless told, and fades in or away. It covers what the
// world shows but leaves the interface above it readable, where BlackScreenUI covers both.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite_renderer.hpp"

class BlackScreenSprite : public rt::Component {
public:
    // The world fade of the current scene, registered before its first frame.
    static rt::Ref<BlackScreenSprite> instance;

    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    // The renderer's colour as placed, made transparent.
    rt::Color oriColor;

    void Show(float timer);
    // Takes `color`, transparent, then fades to opaque over `timer` seconds of game time.
    void Show(float timer, rt::Color color);
    // Fades from what shows now to transparent.
    void Hide(float timer);

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<BlackScreenSprite>& c) {
        c.field("spriteRenderer", &BlackScreenSprite::spriteRenderer).field("oriColor", &BlackScreenSprite::oriColor);
        c.op("Show", static_cast<void (BlackScreenSprite::*)(float)>(&BlackScreenSprite::Show))
            .op("Hide", &BlackScreenSprite::Hide);
    }

private:
    void fadeTo(rt::Color color, float timer);
};
