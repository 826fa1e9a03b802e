/*
 * Fades a full-screen colour through an overlay registered with the renderer. Each update turns
 * the elapsed time into colorLerp, and the overlay callback paints whatever colorLerp holds at
 * that moment. The overlay exists only while the component is enabled.
 */
#include "camera/camera_fade_in_effect.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/render/draw_item.hpp"

RT_REGISTER_COMPONENT(CameraFadeInEffect);

void CameraFadeInEffect::start() {
    colorLerp = color;
    currentTime = 0;
}

void CameraFadeInEffect::update() {
    currentTime += engine().time().deltaTime();
    // Fades the colour itself out (its alpha to 0), so that a white flash stays white.
    const rt::Color transparent{color.r, color.g, color.b, 0};
    // With time = 2, half a second gives 0.25, a quarter of the way to clear; a time of zero or
    // less counts as finished.
    const float t = time > 0 ? currentTime / time : 1.0f;
    colorLerp = rt::Color::lerp(color, transparent, t);
    if (currentTime > time) destroySelf();
}

void CameraFadeInEffect::onEnable() {
    if (overlay_) return;
    rt::Renderer* renderer = engine().system<rt::Renderer>();
    if (!renderer) return;  // nothing is drawn without a renderer (a run without drawing)
    overlay_ = renderer->addOverlay(kOverlayOrder, [this](rt::Renderer& r) { draw(r); });
}

void CameraFadeInEffect::onDisable() { removeOverlay(); }

void CameraFadeInEffect::onDestroy() { removeOverlay(); }

// Runs from both disable and destroy, so the id is zeroed to make the second call do nothing. The
// callback captures this, so it must not outlive the component.
void CameraFadeInEffect::removeOverlay() {
    if (!overlay_) return;
    if (rt::Renderer* renderer = engine().system<rt::Renderer>()) renderer->removeOverlay(overlay_);
    overlay_ = 0;
}

void CameraFadeInEffect::draw(rt::Renderer& renderer) const {
    const rt::Rect screen(0, 0, static_cast<float>(renderer.width()), static_cast<float>(renderer.height()));
    const rt::Sprite* sprite = whiteTexture.get();
    if (sprite && sprite->image) {
        renderer.drawNow(rt::DrawItem::texturedRect(screen, sprite->image, sprite->rect, colorLerp, rt::DrawSpace::Screen));
    } else {
        renderer.drawNow(rt::DrawItem::rect(screen, colorLerp));
    }
}
