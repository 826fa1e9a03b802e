// The game's screen-shake shader: the displacement it gives for time, speed, amplitude and
// image size.
#include "camera/camera_shake_shader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/render/image_effect.hpp"

namespace {

using rt::EffectMaterial;
using rt::Engine;
using rt::EngineConfig;
using rt::ImageEffectFrame;
using rt::Shader;
using rt::Vec2;
using rt::Vec4;

TEST(CameraShakeShader, DisplacementFollowsTimeSpeedAndAmplitude) {
    Engine engine(EngineConfig{.echoLog = false});
    // The game registers it at start-up; the shake components find it by this name.
    auto shader = Shader::find(engine, "CameraPlay/Shake");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->name(), CameraShakeShader::kName);
    auto shakeAt = [&](float time, float speed, float ampX, float ampY, Vec4 res = Vec4(1000, 500, 0, 0)) {
        EffectMaterial m(shader);
        m.setFloat("_TimeX", time);
        m.setFloat("_Value", speed);
        m.setFloat("_Value2", ampX);
        m.setFloat("_Value3", ampY);
        m.setVector("_ScreenResolution", res);
        ImageEffectFrame f;
        f.width = 200;
        f.height = 100;
        f.blit(m);
        EXPECT_EQ(f.blits(), 1);
        return f.displacement();
    };
    const Vec2 base = shakeAt(0.4f, 15, 0.01f, 0.02f);
    // Only time x speed matters for the wave.
    const Vec2 sameProduct = shakeAt(0.8f, 7.5f, 0.01f, 0.02f);
    EXPECT_NEAR(base.x, sameProduct.x, 1e-3f);
    EXPECT_NEAR(base.y, sameProduct.y, 1e-3f);
    // The amplitude scales it, per axis, in fractions of the image size it was given.
    const Vec2 doubled = shakeAt(0.4f, 15, 0.02f, 0.04f);
    EXPECT_NEAR(doubled.x, 2 * base.x, 1e-3f);
    EXPECT_NEAR(doubled.y, 2 * base.y, 1e-3f);
    const Vec2 smallerImage = shakeAt(0.4f, 15, 0.01f, 0.02f, Vec4(500, 250, 0, 0));
    EXPECT_NEAR(smallerImage.x, base.x / 2, 1e-3f);
    // Without a resolution the frame's own size is used.
    const Vec2 frameSize = shakeAt(0.4f, 15, 0.01f, 0.02f, Vec4());
    EXPECT_NEAR(frameSize.x, base.x / 5, 1e-3f);
    EXPECT_NEAR(frameSize.y, base.y / 5, 1e-3f);
    // Never beyond the amplitude, over a long run of times.
    float widest = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec2 d = shakeAt(0.01f * static_cast<float>(i), 15, 0.01f, 0.02f);
        ASSERT_LE(std::fabs(d.x), 10.0f + 1e-3f);
        ASSERT_LE(std::fabs(d.y), 10.0f + 1e-3f);
        widest = std::max(widest, std::fabs(d.x));
    }
    EXPECT_GT(widest, 7.0f) << "the shake uses most of its range";

}

}  // namespace
