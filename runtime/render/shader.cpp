#include "runtime/render/shader.hpp"

#include <cmath>

#include "runtime/render/image_effect.hpp"

namespace rt {

namespace {

// Shakes the whole world image. The offset is a sum of two sines of unrelated frequencies per
// axis, so it wanders quickly and never settles into a visible back-and-forth; the weights add
// up to 1, so the amplitude (a fraction of the image size) is the largest offset reached.
// No random source: the same times give the same frames, so headless runs repeat.
class ShakeShader final : public Shader {
public:
    ShakeShader() : Shader("CameraPlay/Shake") {}

    void apply(const EffectMaterial& m, ImageEffectFrame& frame) const override {
        const float t = m.getFloat("_TimeX") * m.getFloat("_Value");
        // The image size the effect was set up for, else the frame's own.
        const Vec4 res = m.getVector("_ScreenResolution");
        const float w = res.x > 0 ? res.x : static_cast<float>(frame.width);
        const float h = res.y > 0 ? res.y : static_cast<float>(frame.height);
        const float x = 0.6f * std::sin(t * 1.00f) + 0.4f * std::sin(t * 2.71f + 1.3f);
        const float y = 0.6f * std::cos(t * 1.37f) + 0.4f * std::sin(t * 3.13f + 0.7f);
        frame.displace({x * m.getFloat("_Value2") * w, y * m.getFloat("_Value3") * h});
    }
};

const std::vector<std::shared_ptr<Shader>>& builtIns() {
    static const std::vector<std::shared_ptr<Shader>> list{std::make_shared<ShakeShader>()};
    return list;
}

}  // namespace

std::shared_ptr<Shader> Shader::find(Engine&, const std::string& name) {
    for (const auto& s : builtIns())
        if (s->name() == name) return s;
    return nullptr;
}

std::vector<std::string> Shader::builtInNames() {
    std::vector<std::string> names;
    for (const auto& s : builtIns()) names.push_back(s->name());
    return names;
}

float EffectMaterial::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Vec4 EffectMaterial::getVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4{} : it->second;
}

}  // namespace rt
