// The image shader of the game's screen shake, registered as "CameraPlay/Shake": it moves the
// whole world image by `_TimeX` x `_Value` turned into two sines of unrelated frequencies per
// axis, scaled by `_Value2` / `_Value3` x the image size (`_ScreenResolution`, else the frame's).
#pragma once
#include "runtime/render/shader.hpp"

class CameraShakeShader final : public rt::Shader {
public:
    static constexpr const char* kName = "CameraPlay/Shake";

    CameraShakeShader() : rt::Shader(kName) {}
    void apply(const rt::EffectMaterial& material, rt::ImageEffectFrame& frame) const override;
};
