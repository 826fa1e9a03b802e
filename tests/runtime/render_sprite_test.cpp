// Sprites as assets: SVG and PNG files, sidecar settings, sheet frames and broken files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace rt {
namespace {

// Loads sprites from a folder of test assets through the engine's asset store, then checks the
// picture, frame rectangle, scale, pivot and log messages that come out. A path may carry a frame
// after '#', so several sprites can come from one file. Settings come from a JSON sidecar beside
// the picture, and defaults fill the gaps. Failed loads are judged by a null sprite plus the log
// text, so the table-driven failure tests empty the log before each case. The last tests build
// sprites and materials in code to check the geometry and what a renderer hands over for drawing.
const std::string kAssets = std::string(PLATFORMER_TEST_DATA) + "/render/assets";

// GoogleTest builds a new fixture for each test, so the engine, its asset cache and its log start
// fresh, and a check for an empty log covers that test alone. The loader has to be registered
// before the first load.
struct RenderSpriteLoading : ::testing::Test {
    Engine engine{EngineConfig{.assetsDir = kAssets, .echoLog = false}};
    void SetUp() override { registerSpriteLoader(engine); }
    std::shared_ptr<Sprite> load(const std::string& path) { return engine.assets().load<Sprite>(path); }
};

// Samples the middle of the frame, not of the whole picture: a rect of (40, 0, 20, 20) reads pixel
// (50, 10). The sprite is dereferenced unchecked, so callers assert it first.
Rgba8 centreOf(const Sprite& s) {
    return s.image->pixel(static_cast<int>(s.rect.x + s.rect.width / 2), static_cast<int>(s.rect.y + s.rect.height / 2));
}

TEST_F(RenderSpriteLoading, SvgIsRasterisedAtItsSizeTimesTheRasterScale) {
    auto s = load("sprites/box.svg");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->path(), "sprites/box.svg");
    // 40x20 document, rasterScale 2.
    ASSERT_EQ(s->image->width(), 80);
    ASSERT_EQ(s->image->height(), 40);
    EXPECT_EQ(s->rect, Rect(0, 0, 80, 40));
    // pixelsPerUnit 20 scales with the raster, so the world size stays that of the document.
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 40);
    // 80 pixels at 40 per unit give 2 units and 40 give 1, the same as the 40x20 document at 20
    // per unit.
    EXPECT_FLOAT_EQ(s->worldSize().x, 2);
    EXPECT_FLOAT_EQ(s->worldSize().y, 1);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0}));
    // The pivot is the local origin. At (0.5, 0) it sits at the bottom centre, so the 2x1 sprite
    // spans x -1..1 and y 0..1.
    EXPECT_EQ(s->localMin(), (Vec2{-1, 0}));
    EXPECT_EQ(s->localMax(), (Vec2{1, 1}));
    // The border of a sliced drawing is written in the document's pixels, so it scales too.
    EXPECT_EQ(s->border, (Vec4{2, 4, 6, 8}));
    // Left half red, right half blue, as drawn in the document.
    EXPECT_EQ(s->image->pixel(10, 20), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(s->image->pixel(70, 20), (Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(engine.log().pending().empty());
    // Cached: the same asset again.
    EXPECT_EQ(load("sprites/box.svg"), s);
}

TEST_F(RenderSpriteLoading, PngKeepsItsPixelsAndDefaults) {
    auto s = load("sprites/dots.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->image->width(), 4);
    EXPECT_EQ(s->image->height(), 2);
    EXPECT_EQ(s->image->pixel(0, 0), (Rgba8{255, 0, 0, 255}));
    // The half-transparent pixel keeps green at 255, so colours are stored unmultiplied by alpha;
    // multiplied, it would read 128.
    EXPECT_EQ(s->image->pixel(3, 1), (Rgba8{0, 255, 0, 128}));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    // 4 pixels at the default 100 per unit.
    EXPECT_FLOAT_EQ(s->worldSize().x, 0.04f);
}

TEST_F(RenderSpriteLoading, SheetFramesByNameIndexAndGrid) {
    // The colour is checked besides the rect, so a right-looking rectangle over the wrong part of
    // the picture still fails.
    struct Case {
        const char* path;
        Rect rect;
        Rgba8 colour;
        Vec2 pivot;
    };
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const Case cases[] = {
        {"sprites/sheet.svg#green", Rect(20, 0, 20, 20), green, {0.5f, 0.5f}},
        {"sprites/sheet.svg#blueLow", Rect(40, 0, 20, 20), blue, {0.5f, 0}},  // its own pivot
        {"sprites/sheet.svg#0", Rect(0, 0, 20, 20), red, {0.5f, 0.5f}},       // grid cells
        {"sprites/sheet.svg#2", Rect(40, 0, 20, 20), blue, {0.5f, 0.5f}},
        {"sprites/strip.svg#1", Rect(10, 0, 10, 10), green, {0.5f, 0.5f}},    // square cells of a strip
        {"sprites/strip.svg#2", Rect(20, 0, 10, 10), blue, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto s = load(c.path);
        // A failed assertion ends the whole test, not just this case; the trace above tells which
        // path it was.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->rect, c.rect);
        EXPECT_EQ(centreOf(*s), c.colour);
        EXPECT_EQ(s->pivot, c.pivot);
    }
    // Frames of one file share one picture.
    EXPECT_EQ(load("sprites/sheet.svg#0")->image, load("sprites/sheet.svg#green")->image);
    EXPECT_TRUE(engine.log().pending().empty());
}

TEST_F(RenderSpriteLoading, BadFramesAreReportedWithTheFile) {
    struct Case {
        const char* path;
        const char* message;
    };
    // Text after '#' is tried as a name or a cell number. Cells count from 0, so 3 is the first
    // one past a sheet of three, and 99999999999, too big for a 32-bit int, must be refused rather
    // than wrap round to a valid cell.
    const Case cases[] = {
        {"sprites/sheet.svg#run7", "no frame named 'run7'"},
        {"sprites/sheet.svg#3", "frame 3 is past the 3 cells"},
        {"sprites/strip.svg#99999999999", "is past the 3 cells"},
        {"sprites/sheet.svg#outside", "outside the 60x20 picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without this, a message left by an earlier case could satisfy the checks below.
        engine.log().drain();
        EXPECT_FALSE(load(c.path));
        // The path is matched with its '#' part, so the log names the frame as well as the file.
        EXPECT_TRUE(engine.log().contains(c.path)) << engine.log().pending().size();
        EXPECT_TRUE(engine.log().contains(c.message));
    }
}

TEST_F(RenderSpriteLoading, BrokenFilesGiveAnErrorNamingTheFileAndNoSprite) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"sprites/broken.svg", "sprites/broken.svg: not a valid SVG document"},
        {"sprites/broken.png", "sprites/broken.png: cannot read the image"},
        {"sprites/missing.png", "sprites/missing.png: missing file"},
        {"sprites/badsidecar.svg", "sprites/badsidecar.svg.json:1: malformed JSON"},
        {"sprites/box.txt", "sprites/box.txt: a sprite is a .png or .svg file"},
        {"../outside.png", "not a path inside the assets folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine.log().drain();
        EXPECT_FALSE(load(c.path));
        // Exactly one message per failure. This must be an assertion because the next line indexes
        // the first entry.
        ASSERT_EQ(engine.log().pending().size(), 1u);
        EXPECT_EQ(engine.log().pending()[0].level, LogLevel::Error);
        EXPECT_TRUE(engine.log().contains(c.message)) << engine.log().pending()[0].message;
        // Asking again is answered from the cache, still without a sprite.
        EXPECT_FALSE(load(c.path));
    }
}

TEST_F(RenderSpriteLoading, BadSidecarValuesAreReportedAndDefaultsUsed) {
    auto s = load("sprites/badfield.svg");
    // Unlike malformed JSON, a bad value does not cost the sprite: each bad field is reported and
    // falls back by itself.
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(engine.log().contains("sprites/badfield.svg.json: field 'pixelsPerUnit'"));
    EXPECT_TRUE(engine.log().contains("sprites/badfield.svg.json: field 'pivot'"));
    EXPECT_TRUE(engine.log().contains("sprites/badfield.svg.json: field 'border'"));
    EXPECT_EQ(s->border, Vec4());
    // A misspelt setting would otherwise be ignored without a word.
    EXPECT_TRUE(engine.log().contains("field 'pixelsPerUnits' is not a sprite setting"));
}

TEST(RenderSpriteData, RenderComponentsLoadFromTemplates) {
    Engine engine(EngineConfig{.assetsDir = kAssets, .echoLog = false});
    // Comes before the template is loaded, as nothing else in this test sets up sprite loading.
    Renderer::install(engine, std::make_unique<SoftwareBackend>(64, 64));
    GameObject* t = engine.assets().loadTemplate("prefabs/marker");
    ASSERT_TRUE(t);
    auto* r = t->getComponent<SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->typeName(), "SpriteRenderer");
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->path(), "sprites/sheet.svg#green");
    EXPECT_EQ(r->color, Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_TRUE(r->flipX);
    EXPECT_FALSE(r->flipY);
    EXPECT_EQ(r->sortingLayerName, "Foreground");
    EXPECT_EQ(r->sortingOrder, 3);
    // The layer is stored by name and looked up for its index; sortingOrder is a separate number.
    EXPECT_EQ(r->sortingLayerIndex(), 2);
    auto* cam = t->getComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.5f);
    EXPECT_FLOAT_EQ(cam->depth, 2);
    EXPECT_NEAR(cam->backgroundColor.b, 0.6f, 1e-3f);
    // The child's missing picture is reported with the template and the file; the child stays.
    ASSERT_EQ(t->transform().childCount(), 1);
    auto* missing = t->transform().child(0)->gameObject().getComponent<SpriteRenderer>();
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->sprite);
    EXPECT_TRUE(engine.log().contains("prefabs/marker.json"));
    EXPECT_TRUE(engine.log().contains("sprites/nothere.svg"));
    // A copy shares the sprite asset.
    GameObject* copy = engine.instantiate(*t);
    // Compares pointers, so an equal but separate sprite would fail.
    EXPECT_EQ(copy->getComponent<SpriteRenderer>()->sprite, r->sprite);
}

TEST(RenderSprite, WorldSizeFollowsPixelsPerUnitAndPivot) {
    auto img = std::make_shared<const Image>(50, 30);
    Sprite s(img, 10, Vec2{0, 1});
    // 50x30 pixels at 10 per unit. Pivot (0, 1) is the top left corner with y up, so the sprite
    // hangs below the origin, from y -3 to 0.
    EXPECT_EQ(s.worldSize(), (Vec2{5, 3}));
    EXPECT_EQ(s.localMin(), (Vec2{0, -3}));
    EXPECT_EQ(s.localMax(), (Vec2{5, 0}));
    Sprite frame(img, Rect(10, 0, 20, 10), 20);
    // The size comes from the frame's 20x10 rect, not the 50x30 picture: 20 / 20 and 10 / 20.
    EXPECT_EQ(frame.worldSize(), (Vec2{1, 0.5f}));
}

TEST(RenderSprite, AWhiteSilhouetteMaterialFlashesTheShapeAndTheSavedOneComesBack) {
    Engine engine(EngineConfig{.assetsDir = kAssets, .echoLog = false});
    // One opaque and one clear pixel, so the silhouette can be told apart from a filled rectangle.
    auto img = std::make_shared<Image>(2, 1);
    img->setPixel(0, 0, Rgba8{200, 10, 10, 255});
    img->setPixel(1, 0, Rgba8{0, 0, 0, 0});
    GameObject* obj = engine.createObject("Boss");
    auto* r = obj->addComponent<SpriteRenderer>();
    r->sprite = std::make_shared<Sprite>(img, 1);
    r->color = Color(1, 1, 1, 0.5f);
    const std::shared_ptr<Material> own = r->material;  // none: the sprite as it is
    auto white = std::make_shared<Material>();
    white->silhouette = true;

    r->material = white;
    auto flash = r->drawItem(0);
    ASSERT_TRUE(flash && flash->image);
    EXPECT_EQ(flash->image->pixel(0, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(flash->image->pixel(1, 0).a, 0) << "clear pixels stay clear: the shape, not the quad";
    // The silhouette replaces the picture's colours only; the renderer's own half alpha still
    // applies, so a faded object flashes faded.
    EXPECT_FLOAT_EQ(flash->color.a, 0.5f);
    EXPECT_EQ(r->drawItem(0)->image, flash->image) << "one picture per sprite, made once";

    r->material = own;
    auto back = r->drawItem(0);
    EXPECT_EQ(back->image, img) << "the saved material draws the sprite's own picture again";

    auto tinted = std::make_shared<Material>();
    tinted->tint = Color(1, 0, 0, 1);
    r->material = tinted;
    // The tint travels in the draw item's colour, where green becomes 1 * 0 = 0, so no second
    // picture is made as for a silhouette.
    EXPECT_EQ(r->drawItem(0)->image, img);
    EXPECT_FLOAT_EQ(r->drawItem(0)->color.g, 0) << "a plain material tints";
}

}  // namespace
}  // namespace rt
