#include "camera/camera_shake_shader.hpp"

#include <cmath>
#include <memory>

#include "runtime/render/image_effect.hpp"

namespace {
const bool kRegistered = rt::Shader::add(std::make_shared<CameraShakeShader>());
}

// The offset is a sum of two sines of unrelated frequencies per axis, so it wanders quickly and
// never settles into a visible back-and-forth; the weights add up to 1, so the amplitude (a
// fraction of the image size) is the largest offset reached. No random source: the same times
// give the same frames, so headless runs repeat.
void CameraShakeShader::apply(const rt::EffectMaterial& m, rt::ImageEffectFrame& frame) const {
    const float t = m.getFloat("_TimeX") * m.getFloat("_Value");
    // The image size the effect was set up for, else the frame's own.
    const rt::Vec4 res = m.getVector("_ScreenResolution");
    const float w = res.x > 0 ? res.x : static_cast<float>(frame.width);
    const float h = res.y > 0 ? res.y : static_cast<float>(frame.height);
    const float x = 0.6f * std::sin(t * 1.00f) + 0.4f * std::sin(t * 2.71f + 1.3f);
    const float y = 0.6f * std::cos(t * 1.37f) + 0.4f * std::sin(t * 3.13f + 0.7f);
    frame.displace({x * m.getFloat("_Value2") * w, y * m.getFloat("_Value3") * h});
}
