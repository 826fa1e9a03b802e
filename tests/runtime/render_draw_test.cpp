// Drawing through the software back end: camera mapping, sprite placement, mirroring,
// ordering, blending, clearing, screenshots and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace rt {
namespace {

const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};
const Rgba8 kBlack{0, 0, 0, 255};

std::shared_ptr<Sprite> solidSprite(Rgba8 colour, int w = 100, int h = 100, float ppu = 100) {
    return std::make_shared<Sprite>(std::make_shared<const Image>(w, h, colour), ppu);
}

// Left half red, right half blue: shows which way round it was drawn.
std::shared_ptr<Sprite> halvesSprite() {
    auto img = std::make_shared<Image>(200, 100, kBlue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) img->setPixel(x, y, kRed);
    return std::make_shared<Sprite>(std::shared_ptr<const Image>(img), 100.0f);
}

std::string describe(Rgba8 p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

// A 200x100 target seen by a camera of orthographic size 5: 10 pixels a world unit, the world
// origin at the centre of the target.
struct RenderScene : ::testing::Test {
    Engine engine{EngineConfig{.echoLog = false}};
    Renderer* renderer = nullptr;

    void SetUp() override { renderer = &Renderer::install(engine, std::make_unique<SoftwareBackend>(200, 100)); }

    Camera* addCamera(Vec3 pos = {0, 0, -10}, Color background = Color::black(), const char* tag = "MainCamera") {
        GameObject* o = engine.createObject("Camera");
        o->setTag(tag);
        o->transform().setPosition(pos);
        Camera* c = o->addComponent<Camera>();
        c->backgroundColor = background;
        return c;
    }
    SpriteRenderer* addSprite(std::shared_ptr<Sprite> sprite, Vec3 pos = {}, const char* name = "Sprite") {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(pos);
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }
    Image draw() {
        engine.frame();
        renderer->render();
        auto img = renderer->capture();
        EXPECT_TRUE(img);
        return img ? *img : Image();
    }
};

// Pixel (x, y) counted from the bottom-left, as screen points are.
Rgba8 at(const Image& img, int x, int yUp) { return img.pixel(x, img.height() - 1 - yUp); }

TEST_F(RenderScene, CameraMapsWorldToScreenWithOriginBottomLeft) {
    Camera* cam = addCamera({3, 2, -10});
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_EQ(cam->pixelHeight(), 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    EXPECT_EQ(cam->worldRect(), Rect(-7, -3, 20, 10));
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    const Case cases[] = {
        {{3, 2, 0}, {100, 50, 10}},    // the camera's position is the centre, z is the distance
        {{-7, -3, 0}, {0, 0, 10}},     // bottom-left corner of the view
        {{13, 7, 5}, {200, 100, 15}},  // top-right
        {{4, 2.5f, 0}, {110, 55, 10}},
    };
    for (const Case& c : cases) {
        const Vec3 s = cam->worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-4f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-4f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        const Vec3 back = cam->screenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(back.z, c.world.z, 1e-4f);
    }
    const Vec3 vp = cam->viewportToWorldPoint({1, 0, 10});
    EXPECT_NEAR(vp.x, 13, 1e-4f);
    EXPECT_NEAR(vp.y, -3, 1e-4f);
    EXPECT_NEAR(vp.z, 0, 1e-4f);

    // Zooming and resizing change the mapping.
    cam->orthographicSize = 2.5f;
    renderer->resize(400, 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 4);
    const Vec3 s = cam->worldToScreenPoint({4, 2.5f, 0});
    EXPECT_NEAR(s.x, 220, 1e-4f);
    EXPECT_NEAR(s.y, 60, 1e-4f);
}

TEST_F(RenderScene, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(engine), nullptr);
    Camera* plain = addCamera({}, Color::black(), "Untagged");
    Camera* second = addCamera({}, Color::black(), "Untagged");
    EXPECT_EQ(Camera::main(engine), plain);
    plain->setEnabled(false);
    EXPECT_EQ(Camera::main(engine), second);
    Camera* tagged = addCamera();
    EXPECT_EQ(Camera::main(engine), tagged);
    tagged->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(engine), second);
}

TEST_F(RenderScene, ClearsToTheMainCameraBackground) {
    // No camera: black.
    Image none = draw();
    EXPECT_EQ(at(none, 0, 0), kBlack);
    addCamera({}, Color(0.2f, 0.4f, 0.6f, 1));
    Image img = draw();
    const Rgba8 bg{51, 102, 153, 255};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixel(x, y), bg) << x << "," << y;
}

TEST_F(RenderScene, RedSpriteAtTheCameraCentreCoversTheCentrePixels) {
    addCamera({4, -1, -10});
    addSprite(solidSprite(kRed), {4, -1, 0});  // one world unit: 10x10 pixels
    Image img = draw();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 95 && x < 105 && y >= 45 && y < 55;
            ASSERT_EQ(img.pixel(x, y), inside ? kRed : kBlack) << x << "," << y;
        }
}

TEST_F(RenderScene, SpriteFollowsPositionScaleRotationAndPivot) {
    addCamera();
    auto sprite = solidSprite(kRed, 100, 100);
    sprite->pivot = {0, 0};  // bottom-left corner at the position
    SpriteRenderer* r = addSprite(sprite, {2, 1, 0});
    r->transform().setLocalScale({3, 2, 1});
    Image img = draw();
    // World x 2..5, y 1..3 -> pixels x 120..149, rows up 60..79.
    EXPECT_EQ(at(img, 120, 60), kRed);
    EXPECT_EQ(at(img, 149, 79), kRed);
    EXPECT_EQ(at(img, 119, 60), kBlack);
    EXPECT_EQ(at(img, 150, 79), kBlack);
    EXPECT_EQ(at(img, 120, 80), kBlack);

    // A quarter turn about z swings the box to the left of the pivot: world x -0..2 -> 0..2 wide.
    r->transform().setEulerAngles({0, 0, 90});
    img = draw();
    // Corners (2,1) (2,4) (0,4) (0,1) -> pixels x 100..119, rows 60..89.
    EXPECT_EQ(at(img, 101, 61), kRed);
    EXPECT_EQ(at(img, 118, 88), kRed);
    EXPECT_EQ(at(img, 121, 70), kBlack);
    EXPECT_EQ(at(img, 110, 91), kBlack);
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-4f);
    EXPECT_NEAR(b.min().y, 1, 1e-4f);
    EXPECT_NEAR(b.max().x, 2, 1e-4f);
    EXPECT_NEAR(b.max().y, 4, 1e-4f);
}

TEST_F(RenderScene, HalfTurnAboutYNegativeScaleAndFlipXMirror) {
    addCamera();
    SpriteRenderer* r = addSprite(halvesSprite());  // 2x1 world units: pixels x 90..109
    struct Case {
        const char* name;
        Vec3 euler;
        Vec3 scale;
        bool flipX;
        bool mirrored;
    };
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, false, false},
        {"half turn about y", {0, 180, 0}, {1, 1, 1}, false, true},
        {"negative x scale", {0, 0, 0}, {-1, 1, 1}, false, true},
        {"flipX", {0, 0, 0}, {1, 1, 1}, true, true},
        {"half turn and flipX cancel", {0, 180, 0}, {1, 1, 1}, true, false},
        {"half turn and negative scale cancel", {0, 180, 0}, {-1, 1, 1}, false, false},
        {"half turn about x flips vertically only", {180, 0, 0}, {1, 1, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->transform().setEulerAngles(c.euler);
        r->transform().setLocalScale(c.scale);
        r->flipX = c.flipX;
        Image img = draw();
        EXPECT_EQ(at(img, 92, 50), c.mirrored ? kBlue : kRed) << describe(at(img, 92, 50));
        EXPECT_EQ(at(img, 107, 50), c.mirrored ? kRed : kBlue) << describe(at(img, 107, 50));
        EXPECT_EQ(at(img, 88, 50), kBlack);
        EXPECT_EQ(at(img, 111, 50), kBlack);
    }
}

TEST_F(RenderScene, FlipYMirrorsVertically) {
    addCamera();
    auto img = std::make_shared<Image>(100, 100, kBlue);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 50; ++y) img->setPixel(x, y, kRed);  // top half red
    SpriteRenderer* r = addSprite(std::make_shared<Sprite>(std::shared_ptr<const Image>(img), 100.0f));
    Image plain = draw();
    EXPECT_EQ(at(plain, 100, 53), kRed);
    EXPECT_EQ(at(plain, 100, 46), kBlue);
    r->flipY = true;
    Image flipped = draw();
    EXPECT_EQ(at(flipped, 100, 53), kBlue);
    EXPECT_EQ(at(flipped, 100, 46), kRed);
}

TEST_F(RenderScene, SortingLayerThenOrderThenCreationDecideOverlap) {
    engine.assets().settings().sortingLayers = {"Background", "Default", "Foreground"};
    addCamera();
    SpriteRenderer* red = addSprite(solidSprite(kRed), {}, "Red");
    SpriteRenderer* blue = addSprite(solidSprite(kBlue), {}, "Blue");
    struct Case {
        const char* name;
        const char* redLayer;
        int redOrder;
        const char* blueLayer;
        int blueOrder;
        Rgba8 top;
    };
    const Case cases[] = {
        {"same layer and order: the later created on top", "Default", 0, "Default", 0, kBlue},
        {"higher order on top", "Default", 1, "Default", 0, kRed},
        {"negative order below", "Default", 0, "Default", -5, kRed},
        {"layer beats order", "Background", 100, "Default", -100, kBlue},
        {"later layer on top", "Foreground", 0, "Default", 7, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        red->sortingLayerName = c.redLayer;
        red->sortingOrder = c.redOrder;
        blue->sortingLayerName = c.blueLayer;
        blue->sortingOrder = c.blueOrder;
        EXPECT_EQ(at(draw(), 100, 50), c.top);
    }
    EXPECT_TRUE(engine.log().pending().empty());
    // An unknown layer is reported once and drawn in the first layer.
    red->sortingLayerName = "Nowhere";
    red->sortingOrder = 0;
    blue->sortingLayerName = "Default";
    blue->sortingOrder = -9;
    EXPECT_EQ(at(draw(), 100, 50), kBlue);
    blue->sortingLayerName = "Background";
    EXPECT_EQ(at(draw(), 100, 50), kRed);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(engine.log().contains("sorting layer 'Nowhere'"));
}

TEST_F(RenderScene, OnlyEnabledRenderersOfActiveObjectsDraw) {
    addCamera();
    SpriteRenderer* r = addSprite(solidSprite(kRed));
    EXPECT_EQ(at(draw(), 100, 50), kRed);
    r->setEnabled(false);
    EXPECT_EQ(at(draw(), 100, 50), kBlack);
    r->setEnabled(true);
    r->gameObject().setActive(false);
    EXPECT_EQ(at(draw(), 100, 50), kBlack);
    r->gameObject().setActive(true);
    engine.destroy(&r->gameObject());
    EXPECT_EQ(at(draw(), 100, 50), kBlack);
}

// A 1x1-unit picture with a red band two pixels deep along its top and a green column three
// pixels wide down its left: as a sliced sprite with those as its border it spans any size and
// the band and column keep their depth.
std::shared_ptr<Sprite> bandedSprite() {
    auto img = std::make_shared<Image>(10, 10, kBlue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (y < 2) img->setPixel(x, y, kRed);
            else if (x < 3) img->setPixel(x, y, Rgba8{0, 255, 0, 255});
    auto s = std::make_shared<Sprite>(std::shared_ptr<const Image>(img), 10.0f);
    s->sampling = Sampling::Nearest;
    s->border = Vec4(3, 0, 0, 2);
    return s;
}

TEST_F(RenderScene, SlicedSpriteStretchesToItsSizeAndKeepsItsBorder) {
    addCamera();
    SpriteRenderer* r = addSprite(bandedSprite());
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {6, 3};  // world x -3..3, y -1.5..1.5: pixels x 70..129, rows up 35..64
    const Rgba8 green{0, 255, 0, 255};
    struct Case {
        const char* name;
        bool flipY;
        int bandRow, bodyRow;  // a row of the band and a row just past it
    };
    const Case cases[] = {{"upright", false, 63, 62}, {"flipped", true, 36, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->flipY = c.flipY;
        Image img = draw();
        EXPECT_EQ(at(img, 100, c.bandRow), kRed) << "the band, 0.2 units deep however tall the area";
        EXPECT_EQ(at(img, 100, c.bodyRow), kBlue);
        EXPECT_EQ(at(img, 71, 50), green) << "the left border, 0.3 units wide";
        EXPECT_EQ(at(img, 74, 50), kBlue) << "the middle stretched";
        EXPECT_EQ(at(img, 129, 50), kBlue);
        EXPECT_EQ(at(img, 69, 50), kBlack);
        EXPECT_EQ(at(img, 130, 50), kBlack);
        EXPECT_EQ(at(img, 100, 65), kBlack);
        EXPECT_EQ(at(img, 100, 34), kBlack);
    }
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.size().x, 6, 1e-4f);
    EXPECT_NEAR(b.size().y, 3, 1e-4f);

    // Shallower than its border, the band takes the whole depth; pieces of no area are left out.
    r->flipY = false;
    r->size = {6, 0.1f};
    std::vector<DrawItem> pieces;
    r->appendDrawItems(0, pieces);
    ASSERT_EQ(pieces.size(), 2u) << "the corner and the top edge";
    for (const DrawItem& p : pieces) {
        EXPECT_NEAR(p.points[2].y - p.points[0].y, 0.1f, 1e-4f);
        EXPECT_FLOAT_EQ(p.uvs[2].y, 0) << "cut from the band";
    }
    // Simple ignores the size.
    r->drawMode = SpriteDrawMode::Simple;
    pieces.clear();
    r->appendDrawItems(0, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(r->bounds().size().x, 1, 1e-4f);
}

TEST_F(RenderScene, TintAndHalfTransparencyBlendOver) {
    addCamera({0, 0, -10}, Color(1, 0, 0, 1));
    SpriteRenderer* r = addSprite(solidSprite(Rgba8{255, 255, 255, 255}));
    r->color = Color(0, 0, 1, 0.5f);
    Image img = draw();
    // Half blue over red.
    EXPECT_EQ(at(img, 100, 50), (Rgba8{128, 0, 128, 255}));
    EXPECT_EQ(at(img, 10, 10), (Rgba8{255, 0, 0, 255}));

    // The texture's own alpha counts too, multiplied by the tint's.
    r->sprite = solidSprite(Rgba8{0, 255, 0, 128});
    r->color = Color(1, 1, 1, 1);
    EXPECT_EQ(at(draw(), 100, 50), (Rgba8{127, 128, 0, 255}));
    r->color = Color(1, 1, 1, 0);
    EXPECT_EQ(at(draw(), 100, 50), (Rgba8{255, 0, 0, 255}));
}

TEST_F(RenderScene, SubmittedItemsSortWithSpritesAndOverlaysDrawOnTop) {
    addCamera();
    SpriteRenderer* r = addSprite(solidSprite(kRed));
    r->sortingOrder = 5;
    // A screen-space square over the same pixels, once below and once above the sprite.
    DrawItem below = DrawItem::rect(Rect(90, 40, 20, 20), Color::blue(), DrawSpace::Screen);
    below.sortingOrder = 4;
    renderer->submit(below);
    EXPECT_EQ(at(draw(), 100, 50), kRed);
    EXPECT_EQ(at(draw(), 91, 41), kBlack) << "submitted items last one frame";
    DrawItem above = below;
    above.sortingOrder = 6;
    renderer->submit(above);
    Image img = draw();
    EXPECT_EQ(at(img, 100, 50), kBlue);
    EXPECT_EQ(at(img, 90, 40), kBlue);
    EXPECT_EQ(at(img, 89, 40), kBlack);

    // A world-space polygon (a triangle) is projected like a sprite.
    DrawItem tri = DrawItem::polygon({{-10, -5}, {0, -5}, {-10, 0}}, Color::green());
    tri.sortingOrder = 10;
    renderer->submit(tri);
    img = draw();
    EXPECT_EQ(at(img, 1, 1), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(img, 60, 18), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(img, 60, 40), kBlack);

    // Overlays come after everything, lowest order first, and can be removed.
    std::vector<int> calls;
    auto late = renderer->addOverlay(10, [&](Renderer& rr) {
        calls.push_back(10);
        rr.drawNow(DrawItem::rect(Rect(0, 0, 200, 100), Color(1, 1, 1, 1)));
    });
    renderer->addOverlay(-3, [&](Renderer&) { calls.push_back(-3); });
    EXPECT_EQ(at(draw(), 100, 50), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(calls, (std::vector<int>{-3, 10}));
    renderer->removeOverlay(late);
    EXPECT_EQ(at(draw(), 100, 50), kRed);
}

TEST_F(RenderScene, ScreenshotIsAValidPngOfTheTargetSize) {
    addCamera({0, 0, -10}, Color(0, 0.5f, 0, 1));
    addSprite(halvesSprite());
    const std::string path =
        (std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()) + ".png")).string();
    // Nothing drawn yet: a frame is drawn for it.
    ASSERT_TRUE(renderer->screenshot(path));
    EXPECT_EQ(renderer->frameCount(), 1);
    {
        std::ifstream in(path, std::ios::binary);
        char sig[8] = {};
        in.read(sig, 8);
        EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    auto loaded = Image::loadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 200);
    EXPECT_EQ(loaded->height(), 100);
    EXPECT_EQ(*loaded, *renderer->capture());
    EXPECT_EQ(at(*loaded, 92, 50), kRed);
    std::filesystem::remove(path);

    std::string error;
    EXPECT_FALSE(renderer->screenshot("/nonexistent-dir/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

// A busy scene: rotated, scaled, tinted, bilinear and nearest sprites and a polygon.
void buildBusyScene(Engine& engine) {
    GameObject* camObj = engine.createObject("Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({0.3f, -0.2f, -10});
    camObj->addComponent<Camera>()->orthographicSize = 3.7f;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = engine.createObject("S" + std::to_string(i));
        o->transform().setPosition({-4.0f + 0.7f * static_cast<float>(i), std::sin(static_cast<float>(i)) * 2, 0});
        o->transform().setEulerAngles({0, (i % 3 == 0) ? 180.0f : 0.0f, 17.0f * static_cast<float>(i)});
        o->transform().setLocalScale({1.0f + 0.1f * static_cast<float>(i), 0.8f, 1});
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = halvesSprite();
        r->sprite->sampling = (i % 2) ? Sampling::Nearest : Sampling::Bilinear;
        r->color = Color(1, 0.8f, 0.6f, 0.3f + 0.05f * static_cast<float>(i));
        r->sortingOrder = i % 4;
    }
}

TEST(RenderRepeat, TheSameSceneDrawnTwiceGivesIdenticalBytes) {
    auto once = [] {
        Engine engine(EngineConfig{.echoLog = false});
        Renderer& r = Renderer::install(engine, std::make_unique<SoftwareBackend>(320, 180));
        buildBusyScene(engine);
        engine.frame();
        r.submit(DrawItem::polygon({{-1, -1}, {2, -1.5f}, {2.5f, 1}, {0, 2}}, Color(0.1f, 0.9f, 0.4f, 0.6f)));
        r.render();
        return *r.capture();
    };
    const Image a = once(), b = once();
    ASSERT_EQ(a.byteSize(), b.byteSize());
    EXPECT_EQ(0, std::memcmp(a.bytes(), b.bytes(), a.byteSize()));
    // And the scene did draw something: not one flat colour.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != a.pixel(0, 0);
    EXPECT_GT(differing, 1000);
}

// FNV-1a of a frame's bytes.
std::uint64_t frameHash(const Image& img) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < img.byteSize(); ++i) h = (h ^ img.bytes()[i]) * 1099511628211ull;
    return h;
}

TEST(RenderRepeat, UprightScaledMirroredAndTurnedPicturesDrawTheSameBytesAsEver) {
    // Screenshots and scenario images are compared byte for byte across versions, so a faster
    // way of drawing must give exactly the bytes of the plain one. The picture has texels of
    // every colour and alpha; it is drawn upright at scales above and below one, mirrored both
    // ways, from a sheet frame, by nearest and bilinear sampling, tinted and half off the
    // target, and turned. A deliberate change of the rasteriser updates the figure below.
    auto picture = std::make_shared<Image>(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            picture->setPixel(x, y, Rgba8{static_cast<std::uint8_t>(x * 29), static_cast<std::uint8_t>(y * 41),
                                          static_cast<std::uint8_t>((x * y * 13) % 256),
                                          static_cast<std::uint8_t>((x + y) % 4 == 0 ? 0 : 60 + 20 * ((x + y) % 9))});
    std::shared_ptr<const Image> img = picture;
    SoftwareBackend sw(160, 120);
    sw.beginFrame(Color(0.2f, 0.3f, 0.4f, 1));
    const struct {
        Rect at;
        Rect source;
        bool mirrorX, mirrorY;
        Sampling sampling;
        Color tint;
    } quads[] = {
        {Rect(3.3f, 4.6f, 61.7f, 43.9f), Rect(0, 0, 9, 7), false, false, Sampling::Bilinear, Color::white()},
        {Rect(70.2f, 2.1f, 5.6f, 4.3f), Rect(0, 0, 9, 7), false, false, Sampling::Bilinear, Color::white()},
        {Rect(80.5f, 10.5f, 40.25f, 30.75f), Rect(0, 0, 9, 7), true, false, Sampling::Bilinear, Color(1, 0.5f, 0.8f, 0.7f)},
        {Rect(10.1f, 60.9f, 50, 40), Rect(2, 1, 4, 3), false, true, Sampling::Bilinear, Color::white()},
        {Rect(100.4f, 60.2f, 33.3f, 33.3f), Rect(0, 0, 9, 7), true, true, Sampling::Nearest, Color(0.9f, 1, 1, 0.5f)},
        {Rect(140.7f, 90.3f, 60, 50), Rect(0, 0, 9, 7), false, false, Sampling::Bilinear, Color::white()},
    };
    for (const auto& q : quads) {
        DrawItem item = DrawItem::texturedRect(q.at, img, q.source, q.tint, DrawSpace::Screen);
        item.sampling = q.sampling;
        if (q.mirrorX) std::swap(item.points[0], item.points[1]), std::swap(item.points[2], item.points[3]);
        if (q.mirrorY) std::swap(item.points[0], item.points[3]), std::swap(item.points[1], item.points[2]);
        sw.draw(item);
    }
    DrawItem turned = DrawItem::texturedRect(Rect(60, 50, 30, 20), img, Color::white(), DrawSpace::Screen);
    const Vec2 c{75, 60};
    for (Vec2& p : turned.points) {
        const Vec2 d = p - c;
        p = c + Vec2{d.x * 0.8f - d.y * 0.6f, d.x * 0.6f + d.y * 0.8f};
    }
    sw.draw(turned);
    EXPECT_EQ(frameHash(sw.frame()), 5571227317417834206ull);
}

TEST(RenderRaster, PolygonsSharingAnEdgeFillEachPixelOnce) {
    SoftwareBackend sw(64, 64);
    sw.beginFrame(Color::black());
    // A square split along its diagonal into two half-transparent triangles: a pixel drawn by
    // both would come out brighter, one drawn by neither would stay black.
    const Color half(1, 1, 1, 0.5f);
    DrawItem a = DrawItem::polygon({{8.3f, 8.1f}, {55.7f, 8.1f}, {55.7f, 50.9f}}, half, DrawSpace::Screen);
    DrawItem b = DrawItem::polygon({{8.3f, 8.1f}, {55.7f, 50.9f}, {8.3f, 50.9f}}, half, DrawSpace::Screen);
    sw.draw(a);
    sw.draw(b);
    const Rgba8 grey{128, 128, 128, 255};  // white at half over opaque black
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 8 && x <= 55 && y >= 8 && y <= 50;
            ASSERT_EQ(sw.frame().pixel(x, y), inside ? grey : kBlack) << x << "," << y;
        }
}

TEST(RenderRaster, SheetFramesDoNotBleedIntoTheirNeighbours) {
    auto sheet = std::make_shared<Image>(3, 1);
    sheet->setPixel(0, 0, kRed);
    sheet->setPixel(1, 0, Rgba8{0, 255, 0, 255});
    sheet->setPixel(2, 0, kBlue);
    for (Sampling mode : {Sampling::Bilinear, Sampling::Nearest}) {
        SoftwareBackend sw(40, 40);
        sw.beginFrame(Color::black());
        // The middle texel stretched over 30x30 pixels.
        DrawItem item = DrawItem::texturedRect(Rect(5, 5, 30, 30), sheet, Rect(1, 0, 1, 1), Color::white(),
                                               DrawSpace::Screen);
        item.sampling = mode;
        sw.draw(item);
        for (int y = 5; y < 35; ++y)
            for (int x = 5; x < 35; ++x) ASSERT_EQ(sw.frame().pixel(x, y), (Rgba8{0, 255, 0, 255})) << x << "," << y;
    }
}

TEST(RenderRaster, BilinearBlendsNeighbouringTexelsWithoutDarkFringes) {
    // Red next to fully transparent black: the blend may fade out but must not turn dark red.
    auto img = std::make_shared<Image>(2, 1);
    img->setPixel(0, 0, kRed);
    img->setPixel(1, 0, Rgba8{0, 0, 0, 0});
    SoftwareBackend sw(20, 1);
    sw.beginFrame(Color(1, 1, 1, 1));
    sw.draw(DrawItem::texturedRect(Rect(0, 0, 20, 1), img, Color::white(), DrawSpace::Screen));
    const Rgba8 mid = sw.frame().pixel(10, 0);  // half way: red at about half over white
    EXPECT_EQ(mid.r, 255);
    EXPECT_NEAR(mid.g, 128, 14);
    EXPECT_EQ(mid.g, mid.b);
    EXPECT_EQ(sw.frame().pixel(0, 0), kRed);
    EXPECT_EQ(sw.frame().pixel(19, 0), (Rgba8{255, 255, 255, 255}));
}

}  // namespace
}  // namespace rt
