// A full-screen colour drawn above the interface that fades to transparent over `time` seconds
// and then removes itself (a flash when a level or a scene opens).
#pragma once
#include <memory>

#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"

class CameraFadeInEffect : public rt::Component {
public:
    // Stretched over the screen and tinted; without one the screen is filled with the colour.
    std::shared_ptr<rt::Sprite> whiteTexture;
    rt::Color color = rt::Color::white();
    // Fade duration in seconds (hides Component::time(); the clock is reached through engine()).
    float time = 1;
    float currentTime = 0;
    // The colour drawn now.
    rt::Color colorLerp = rt::Color::white();

    // Above the interface, so that the flash covers it too.
    static constexpr int kOverlayOrder = rt::Renderer::kAboveInterfaceOverlayOrder;

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<CameraFadeInEffect>& c) {
        c.field("whiteTexture", &CameraFadeInEffect::whiteTexture)
            .field("color", &CameraFadeInEffect::color)
            .field("time", &CameraFadeInEffect::time)
            .field("currentTime", &CameraFadeInEffect::currentTime)
            .field("colorLerp", &CameraFadeInEffect::colorLerp);
    }

private:
    void draw(rt::Renderer& renderer) const;
    void removeOverlay();

    rt::Renderer::OverlayId overlay_ = 0;
};
