// One screen shake on the main camera's object: for Duration seconds the world image is drawn
// displaced through the "CameraPlay/Shake" shader at Speed, with an amplitude of Size x 0.008 of
// the image size on each axis; then the effect removes itself. Made by CameraPlay requests.
#pragma once
#include <memory>

#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/image_effect.hpp"
#include "runtime/render/shader.hpp"

class CameraPlay_Shake : public rt::ImageEffect {
public:
    std::shared_ptr<rt::Shader> SCShader;
    // Running time fed to the shader; wraps to 0 past 100 s.
    float TimeX = 0;
    rt::Vec4 ScreenResolution;
    // Made from the shader on first use, released while disabled.
    std::shared_ptr<rt::EffectMaterial> SCMaterial;
    float Value = 0;
    float Size = 2;
    float Duration = 1;
    // Progress from 0 to 1 over Duration.
    float Timer = 0;
    float Speed = 15;

    // Share of the image size that one unit of Size moves it.
    static constexpr float kAmplitudePerSize = 0.008f;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onRenderImage(rt::ImageEffectFrame& frame) override;

    static void describe(rt::ComponentClass<CameraPlay_Shake>& c) {
        c.inherit<rt::ImageEffect>();
        c.field("TimeX", &CameraPlay_Shake::TimeX)
            .field("ScreenResolution", &CameraPlay_Shake::ScreenResolution)
            .field("Value", &CameraPlay_Shake::Value)
            .field("Size", &CameraPlay_Shake::Size)
            .field("Duration", &CameraPlay_Shake::Duration)
            .field("Timer", &CameraPlay_Shake::Timer)
            .field("Speed", &CameraPlay_Shake::Speed);
    }

private:
    bool reportedShader_ = false;
};
