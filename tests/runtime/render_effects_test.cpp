// Full-screen image effects on the main camera (through a test shader), drawn through the software
// back end: the world moves by whole pixels while the interface stays, shakes add up, and
// without a working blit the frame is the same bytes as without any effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/render/image_effect.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/shader.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "tests/runtime/test_shaders.hpp"

namespace rt {
namespace {

// Feeds the test's wave shader the way a camera shake would: time, speed, and an amplitude of
// size x 0.008 of the image on both axes.
class ShakeEffect : public ImageEffect {
public:
    float timeX = 0;
    float speed = 15;
    float size = 2;
    std::string shaderName = testing::WaveShader::kName;
    int calls = 0;

    void onRenderImage(ImageEffectFrame& frame) override {
        ++calls;
        if (!material) material = std::make_unique<EffectMaterial>(Shader::find(engine(), shaderName));
        material->setFloat("_TimeX", timeX);
        material->setFloat("_Value", speed);
        material->setFloat("_Value2", size * 0.008f);
        material->setFloat("_Value3", size * 0.008f);
        material->setVector("_ScreenResolution",
                            Vec4(static_cast<float>(frame.width), static_cast<float>(frame.height), 0, 0));
        frame.blit(*material);
    }

private:
    std::unique_ptr<EffectMaterial> material;
};

// Looks at the frame and does nothing with it.
class WatchingEffect : public ImageEffect {
public:
    int calls = 0;
    int width = 0;
    void onRenderImage(ImageEffectFrame& frame) override {
        ++calls;
        width = frame.width;
    }
};

class ThrowingEffect : public ImageEffect {
public:
    void onRenderImage(ImageEffectFrame&) override { throw std::runtime_error("broken effect"); }
};

// A 400x200 target, 20 pixels a world unit: a checker of coloured squares so that any shift
// of the world shows, and a blue interface square drawn in screen space.
struct EffectScene : ::testing::Test {
    Engine engine{EngineConfig{.echoLog = false}};
    Renderer* renderer = nullptr;
    GameObject* cameraObject = nullptr;
    bool withInterface = true;

    void SetUp() override {
        renderer = &Renderer::install(engine, std::make_unique<SoftwareBackend>(400, 200));
        cameraObject = engine.createObject("Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->transform().setPosition({0, 0, -10});
        cameraObject->addComponent<Camera>()->backgroundColor = Color::black();
        auto img = std::make_shared<Image>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img->setPixel(x, y, Rgba8{static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(30 * y),
                                          static_cast<std::uint8_t>((x + y) % 2 ? 255 : 0), 255});
        auto sprite = std::make_shared<Sprite>(std::shared_ptr<const Image>(img), 1.0f);  // 8x8 units
        sprite->sampling = Sampling::Nearest;
        GameObject* o = engine.createObject("Checker");
        o->addComponent<SpriteRenderer>()->sprite = sprite;
        renderer->addOverlay(Renderer::kInterfaceOverlayOrder, [this](Renderer& r) {
            if (withInterface) r.drawNow(DrawItem::rect(Rect(10, 10, 20, 20), Color::blue()));
        });
    }
    Image draw() {
        engine.frame();
        renderer->render();
        return *renderer->capture();
    }
};

bool sameBytes(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() && std::memcmp(a.bytes(), b.bytes(), a.byteSize()) == 0;
}

TEST_F(EffectScene, ShakeMovesTheWorldByWholePixelsAndLeavesTheInterface) {
    const Image still = draw();
    EXPECT_EQ(renderer->imageDisplacement(), Vec2{});
    auto* shake = cameraObject->addComponent<ShakeEffect>();
    // Amplitude 2 x 0.008 of the image: at most 6.4 pixels across, 3.2 up.
    int moving = 0;
    Vec2 previous;
    for (int i = 1; i <= 12; ++i) {
        shake->timeX = 0.05f * static_cast<float>(i);
        const Image shaken = draw();
        const Vec2 d = renderer->imageDisplacement();
        EXPECT_LE(std::fabs(d.x), 6.4f + 0.5f) << i;
        EXPECT_LE(std::fabs(d.y), 3.2f + 0.5f) << i;
        EXPECT_EQ(d.x, std::round(d.x));
        if (d != Vec2{}) ++moving;
        if (i > 1 && d != previous) ++moving;
        previous = d;
        // The checker drawn shifted: target pixel (x, y) shows what (x - dx, y + dy) showed,
        // y being down in the picture and up in the displacement.
        const int dx = static_cast<int>(d.x), dy = static_cast<int>(d.y);
        for (int y = 40; y < 160; y += 3)
            for (int x = 140; x < 260; x += 3)
                ASSERT_EQ(shaken.pixel(x, y), still.pixel(x - dx, y + dy)) << i << ": " << x << "," << y;
        // The interface square does not move.
        EXPECT_EQ(shaken.pixel(20, 180), (Rgba8{0, 0, 255, 255}));
        EXPECT_EQ(shaken.pixel(10, 170), (Rgba8{0, 0, 255, 255}));
        EXPECT_EQ(shaken.pixel(9, 170), still.pixel(9, 170));
    }
    EXPECT_EQ(shake->calls, 12) << "called once per drawn frame";
    // Displaced most of the time, and not stuck at one offset.
    EXPECT_GE(moving, 16);

    // Same time, same frame: no random source behind the shake.
    shake->timeX = 0.35f;
    const Image a = draw();
    const Vec2 da = renderer->imageDisplacement();
    const Image b = draw();
    EXPECT_EQ(renderer->imageDisplacement(), da);
    EXPECT_TRUE(sameBytes(a, b));

    // Switching the shake off gives the still frame back, byte for byte.
    shake->setEnabled(false);
    EXPECT_TRUE(sameBytes(draw(), still));
    EXPECT_EQ(renderer->imageDisplacement(), Vec2{});
}

TEST_F(EffectScene, WithoutAWorkingBlitTheFrameIsUnchanged) {
    const Image still = draw();
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"an effect that does not blit", [&] { cameraObject->addComponent<WatchingEffect>(); }},
        {"an unknown shader",
         [&] {
             auto* s = cameraObject->addComponent<ShakeEffect>();
             s->shaderName = "Test/NoSuchShader";
             s->timeX = 0.4f;
         }},
        {"a shake of size 0",
         [&] {
             auto* s = cameraObject->addComponent<ShakeEffect>();
             s->size = 0;
             s->timeX = 0.4f;
         }},
        {"a shake on a camera that is not the main one",
         [&] {
             GameObject* other = engine.createObject("Other camera");
             other->addComponent<Camera>();
             other->addComponent<ShakeEffect>()->timeX = 0.4f;
         }},
        {"an effect that throws",
         [&] {
             engine.log().drain();
             cameraObject->addComponent<ThrowingEffect>();
         }},
    };
    EXPECT_FALSE(Shader::find(engine, "Test/NoSuchShader"));
    for (const Case& c : cases) {
        c.setUp();
        const Image img = draw();
        EXPECT_TRUE(sameBytes(img, still)) << c.what;
        EXPECT_EQ(renderer->imageDisplacement(), Vec2{}) << c.what;
    }
    EXPECT_TRUE(engine.log().contains("broken effect"));
    EXPECT_TRUE(engine.log().contains("'Camera'"));
    // The effect that only looks was asked every frame, with the frame's size.
    auto* watcher = cameraObject->getComponent<WatchingEffect>();
    EXPECT_EQ(watcher->calls, 5);
    EXPECT_EQ(watcher->width, 400);
}

TEST_F(EffectScene, StackedShakesAddUp) {
    auto* first = cameraObject->addComponent<ShakeEffect>();
    first->timeX = 0.3f;
    draw();
    const Vec2 one = renderer->imageDisplacement();
    ASSERT_NE(one, Vec2{});
    first->setEnabled(false);
    auto* second = cameraObject->addComponent<ShakeEffect>();
    second->timeX = 0.7f;
    second->size = 1;
    draw();
    const Vec2 two = renderer->imageDisplacement();
    ASSERT_NE(two, Vec2{});
    first->setEnabled(true);
    draw();
    const Vec2 both = renderer->imageDisplacement();
    // Each alone is rounded; together the exact sum is, so they agree within a pixel.
    EXPECT_NEAR(both.x, one.x + two.x, 1.0f);
    EXPECT_NEAR(both.y, one.y + two.y, 1.0f);
    EXPECT_NE(both, one);
    EXPECT_NE(both, two);
}

TEST(ShaderRegistry, ShadersAreFoundByTheNameTheyWereAddedUnder) {
    Engine engine(EngineConfig{.echoLog = false});
    auto wave = Shader::find(engine, testing::WaveShader::kName);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->name(), testing::WaveShader::kName);
    const auto names = Shader::registeredNames();
    EXPECT_NE(std::find(names.begin(), names.end(), testing::WaveShader::kName), names.end());
    // A name is taken once; a second shader under it, or none at all, is refused.
    EXPECT_FALSE(Shader::add(std::make_shared<testing::WaveShader>()));
    EXPECT_EQ(Shader::find(engine, testing::WaveShader::kName), wave);
    EXPECT_FALSE(Shader::add(nullptr));
    EXPECT_EQ(Shader::registeredNames().size(), names.size());
    EXPECT_FALSE(Shader::find(engine, "Test/NoSuchShader"));
}

TEST(WaveShaderBlits, DisplacementFollowsTheMaterialsValues) {
    Engine engine(EngineConfig{.echoLog = false});
    auto shader = Shader::find(engine, testing::WaveShader::kName);
    ASSERT_TRUE(shader);
    const Vec2 base = [&] {
        EffectMaterial m(shader);
        m.setFloat("_TimeX", 0.4f);
        m.setFloat("_Value", 15);
        m.setFloat("_Value2", 0.01f);
        m.setVector("_ScreenResolution", Vec4(1000, 500, 0, 0));
        ImageEffectFrame f;
        f.blit(m);
        return f.displacement();
    }();
    EXPECT_NEAR(base.x, std::sin(6.0f) * 10.0f, 1e-3f);
    // Two blits of the same material give twice the displacement; a material without a
    // shader gives none.
    EffectMaterial m(shader);
    m.setFloat("_TimeX", 0.4f);
    m.setFloat("_Value", 15);
    m.setFloat("_Value2", 0.01f);
    m.setVector("_ScreenResolution", Vec4(1000, 500, 0, 0));
    ImageEffectFrame f;
    f.blit(m);
    f.blit(m);
    EXPECT_EQ(f.blits(), 2);
    EXPECT_FLOAT_EQ(f.displacement().x, 2 * base.x);
    EXPECT_EQ(f.displacement().y, 0) << "_Value3 never set reads as 0";
    ImageEffectFrame none;
    none.blit(EffectMaterial(Shader::find(engine, "Hidden/Unknown")));
    EXPECT_EQ(none.displacement(), Vec2{});
    EXPECT_EQ(none.blits(), 0);
}

TEST(EffectMaterialValues, UnsetValuesReadAsZero) {
    EffectMaterial m(nullptr);
    EXPECT_FALSE(m.hasFloat("_Value"));
    EXPECT_EQ(m.getFloat("_Value"), 0);
    m.setFloat("_Value", 3);
    m.setFloat("_Value", 4);
    EXPECT_EQ(m.getFloat("_Value"), 4);
    EXPECT_TRUE(m.hasFloat("_Value"));
    EXPECT_EQ(m.getVector("_ScreenResolution"), Vec4{});
    m.setVector("_ScreenResolution", Vec4(1, 2, 3, 4));
    EXPECT_EQ(m.getVector("_ScreenResolution"), Vec4(1, 2, 3, 4));
}

}  // namespace
}  // namespace rt
