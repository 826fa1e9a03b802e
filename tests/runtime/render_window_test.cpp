// The window and the SDL back end, run on SDL's "dummy" video driver so that no display is
// needed: event translation into rt::Input, and the same frame drawn as by the software back end.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/image_effect.hpp"
#include "runtime/render/render_backend.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/shader.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/render/window.hpp"
#include "tests/runtime/test_shaders.hpp"

namespace rt {
namespace {

// Chooses the display-less driver for the duration of a test, whatever the machine has.
struct RenderWindow : ::testing::Test {
    std::string previous;
    bool hadPrevious = false;
    std::unique_ptr<Window> window;

    void SetUp() override {
        if (const char* p = std::getenv("SDL_VIDEODRIVER")) {
            previous = p;
            hadPrevious = true;
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = Window::open(WindowOptions{.title = "render test", .width = 200, .height = 100, .vsync = false}, error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override {
        window.reset();
        if (hadPrevious) setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
};

void pushMouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    SDL_PushEvent(&e);
}

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

TEST_F(RenderWindow, EventsBecomeInputWithYUpPositions) {
    EXPECT_EQ(window->width(), 200);
    EXPECT_EQ(window->height(), 100);
    Input input;
    window->pumpEvents(input);  // whatever the driver queued on opening
    input.beginFrame();

    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    pushKey(SDL_KEYDOWN, SDLK_LEFT, true);  // system repeat: not a second press
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    // Fingers with large SDL ids become pointers 1 and 2.
    pushFinger(SDL_FINGERDOWN, 987654321, 0.25f, 0.75f);
    pushFinger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    WindowEvents ev = window->pumpEvents(input);
    EXPECT_FALSE(ev.quit);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown(Key::LeftArrow));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButtonDown(1));
    // SDL counts rows from the top; the game from the bottom (pixel centres).
    EXPECT_FLOAT_EQ(input.mousePosition().x, 10.5f);
    EXPECT_FLOAT_EQ(input.mousePosition().y, 79.5f);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_FLOAT_EQ(input.touch(0).position.x, 50);
    EXPECT_FLOAT_EQ(input.touch(0).position.y, 25);
    EXPECT_EQ(input.touch(1).fingerId, 2);

    // The first finger lifts; a new one takes the freed number.
    pushFinger(SDL_FINGERUP, 987654321, 0.25f, 0.75f);
    pushKey(SDL_KEYUP, SDLK_LEFT);
    window->pumpEvents(input);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp(Key::LeftArrow));
    pushFinger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
    window->pumpEvents(input);
    input.beginFrame();
    bool sawNewOne = false;
    for (const Touch& t : input.touches())
        if (t.phase == Touch::Phase::Began) {
            EXPECT_EQ(t.fingerId, 1);
            sawNewOne = true;
        }
    EXPECT_TRUE(sawNewOne);

    // Losing the focus forgets what is held: the releases would never come.
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    window->pumpEvents(input);
    input.beginFrame();
    ASSERT_TRUE(input.getKey(Key::Space));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    ev = window->pumpEvents(input);
    EXPECT_TRUE(ev.focusLost);
    input.beginFrame();
    EXPECT_FALSE(input.getKey(Key::Space));
    EXPECT_EQ(input.touchCount(), 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window->pumpEvents(input).quit);
}

TEST_F(RenderWindow, SdlBackEndDrawsTheSameSceneAsTheSoftwareOne) {
    auto drawWith = [](std::unique_ptr<RenderBackend> backend) {
        Engine engine(EngineConfig{.echoLog = false});
        Renderer& r = Renderer::install(engine, std::move(backend));
        GameObject* cam = engine.createObject("Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->backgroundColor = Color(0, 0, 1, 1);
        GameObject* o = engine.createObject("Red");
        o->transform().setEulerAngles({0, 180, 0});
        auto img = std::make_shared<Image>(200, 100, Rgba8{0, 255, 0, 255});
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) img->setPixel(x, y, Rgba8{255, 0, 0, 255});
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->sprite = std::make_shared<Sprite>(std::shared_ptr<const Image>(img), 25.0f);  // 8x4 units
        sr->sprite->sampling = Sampling::Nearest;
        engine.frame();
        r.render();
        auto frame = r.capture();
        EXPECT_TRUE(frame);
        return frame ? *frame : Image();
    };
    const Image sdl = drawWith(window->createBackend());
    window->present();
    const Image soft = drawWith(std::make_unique<SoftwareBackend>(200, 100));
    ASSERT_EQ(sdl.width(), 200);
    ASSERT_EQ(sdl.height(), 100);
    // Rasterisers may differ along edges; away from them the colours must agree: the half
    // turn shows green on the left, the background around.
    struct Probe {
        int x, y;
        Rgba8 colour;
    };
    const Probe probes[] = {{70, 50, {0, 255, 0, 255}}, {130, 50, {255, 0, 0, 255}}, {20, 50, {0, 0, 255, 255}},
                            {100, 5, {0, 0, 255, 255}}};
    for (const Probe& p : probes) {
        EXPECT_EQ(sdl.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
        EXPECT_EQ(soft.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST_F(RenderWindow, TilesAtFractionalPositionsMeetWithoutSeamsOrOverlaps) {
    // A row of half-transparent white tiles, 1.37 units wide (13.7 pixels, not a whole number),
    // over black: a pixel column left out shows black, one drawn twice shows brighter grey.
    // Each back end must cover every column under the row exactly once, like the software one.
    auto drawWith = [](std::unique_ptr<RenderBackend> backend) {
        Engine engine(EngineConfig{.echoLog = false});
        Renderer& r = Renderer::install(engine, std::move(backend));
        GameObject* cam = engine.createObject("Camera");
        cam->setTag("MainCamera");
        auto* camera = cam->addComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 0, 1);
        camera->orthographicSize = 5;  // 10 pixels a unit in a 200x100 frame
        cam->transform().setPosition({0.23f, 0, -10});
        auto tile = std::make_shared<Sprite>(std::make_shared<const Image>(16, 16, Rgba8{255, 255, 255, 255}),
                                             16 / 1.37f);
        for (int i = -6; i <= 6; ++i) {
            auto* sr = engine.createObject("Tile")->addComponent<SpriteRenderer>();
            sr->sprite = tile;
            sr->color = Color(1, 1, 1, 0.5f);
            sr->transform().setPosition({1.37f * static_cast<float>(i), 0, 0});
        }
        engine.frame();
        r.render();
        return r.capture().value_or(Image());
    };
    const Image sdl = drawWith(window->createBackend());
    const Image soft = drawWith(std::make_unique<SoftwareBackend>(200, 100));
    ASSERT_EQ(sdl.width(), 200);
    const int row = 50;
    // The row spans x -8.9..8.9 units: 11..189 in pixels (the camera sits 0.23 to the right).
    for (const Image* img : {&sdl, &soft})
        for (int x = 15; x < 185; ++x) {
            const Rgba8 p = img->pixel(x, row);
            EXPECT_NEAR(p.r, 128, 2) << (img == &sdl ? "sdl" : "software") << " column " << x;
        }
}


// Moves the world a fixed way through the test's wave shader.
class FixedShake : public ImageEffect {
public:
    void onRenderImage(ImageEffectFrame& frame) override {
        EffectMaterial m(Shader::find(engine(), testing::WaveShader::kName));
        m.setFloat("_TimeX", 0.37f);
        m.setFloat("_Value", 15);
        m.setFloat("_Value2", 0.05f);
        m.setFloat("_Value3", 0.05f);
        m.setVector("_ScreenResolution",
                    Vec4(static_cast<float>(frame.width), static_cast<float>(frame.height), 0, 0));
        frame.blit(m);
    }
};

TEST_F(RenderWindow, ShakeAndScreenshotsWorkThroughTheSdlBackEnd) {
    // A red square on blue, shaken; drawn and saved as PNG through each back end.
    struct Shot {
        Vec2 displacement;
        Image frame;
        Image png;
    };
    auto shoot = [](std::unique_ptr<RenderBackend> backend, const std::string& tag, Window* window) {
        Engine engine(EngineConfig{.echoLog = false});
        Renderer& r = Renderer::install(engine, std::move(backend));
        EXPECT_TRUE(r.supportsImageEffects());
        GameObject* cam = engine.createObject("Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->backgroundColor = Color(0, 0, 1, 1);
        cam->addComponent<FixedShake>();
        auto* sr = engine.createObject("Red")->addComponent<SpriteRenderer>();
        sr->sprite = std::make_shared<Sprite>(std::make_shared<const Image>(40, 40, Rgba8{255, 0, 0, 255}), 10.0f);
        engine.frame();
        r.render();
        // The window shows the frame before the screenshot is taken, as in the game loop.
        if (window) window->present();
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("render_" + tag + "_" + std::to_string(::getpid()) + ".png")).string();
        std::string error;
        EXPECT_TRUE(r.screenshot(path, &error)) << error;
        Shot s{r.imageDisplacement(), r.capture().value_or(Image()), Image::loadPng(path).value_or(Image())};
        std::filesystem::remove(path);
        return s;
    };
    const Shot sdl = shoot(window->createBackend(), "sdl", window.get());
    const Shot soft = shoot(std::make_unique<SoftwareBackend>(200, 100), "soft", nullptr);
    ASSERT_EQ(sdl.png.width(), 200);
    ASSERT_EQ(sdl.png.height(), 100);
    EXPECT_EQ(sdl.png, sdl.frame) << "the PNG holds the frame read back from the window";
    EXPECT_EQ(soft.png, soft.frame);
    EXPECT_EQ(sdl.displacement, soft.displacement);
    ASSERT_NE(soft.displacement, Vec2{});
    // The square (40x40 pixels at the centre) moved by the displacement in both; probes stay
    // away from its edges, where rasterisers may differ.
    const int cx = 100 + static_cast<int>(soft.displacement.x), cy = 50 - static_cast<int>(soft.displacement.y);
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const struct {
        int x, y;
        Rgba8 colour;
    } probes[] = {{cx, cy, red}, {cx - 17, cy + 17, red}, {cx + 17, cy - 17, red}, {cx - 23, cy, blue},
                  {cx + 23, cy, blue}, {cx, cy - 23, blue}, {cx, cy + 23, blue}};
    for (const auto& p : probes) {
        EXPECT_EQ(sdl.png.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
        EXPECT_EQ(soft.png.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace rt
