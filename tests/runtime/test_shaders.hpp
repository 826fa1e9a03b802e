// A shader of the runtime's own tests, registered once for the whole test program: "Test/Wave"
// moves the world image by sin(_TimeX x _Value) x _Value2 x the image width across and
// cos(_TimeX x _Value) x _Value3 x the image height up (`_ScreenResolution`, else the frame's
// size), so that the effect pipeline can be tested without the game's shaders.
#pragma once
#include <cmath>
#include <memory>

#include "runtime/render/image_effect.hpp"
#include "runtime/render/shader.hpp"

namespace rt::testing {

class WaveShader final : public Shader {
public:
    static constexpr const char* kName = "Test/Wave";
    WaveShader() : Shader(kName) {}
    void apply(const EffectMaterial& m, ImageEffectFrame& frame) const override {
        const float t = m.getFloat("_TimeX") * m.getFloat("_Value");
        const Vec4 res = m.getVector("_ScreenResolution");
        const float w = res.x > 0 ? res.x : static_cast<float>(frame.width);
        const float h = res.y > 0 ? res.y : static_cast<float>(frame.height);
        frame.displace({std::sin(t) * m.getFloat("_Value2") * w, std::cos(t) * m.getFloat("_Value3") * h});
    }
};

inline const bool kWaveShaderRegistered = Shader::add(std::make_shared<WaveShader>());

}  // namespace rt::testing
