// Drawing extras through the software back end: material and tile map colours, line
// renderers, immediate labels above the interface, and loading the new fields from data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/ui/immediate_gui.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/software_backend.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/tiles/tile_map.hpp"
#include "runtime/ui/ui_system.hpp"

namespace rt {
namespace {

const Rgba8 kBlack{0, 0, 0, 255};
const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};
const Rgba8 kWhite{255, 255, 255, 255};

std::shared_ptr<Sprite> solidSprite(Rgba8 colour, float units = 1) {
    return std::make_shared<Sprite>(std::make_shared<const Image>(10, 10, colour), 10.0f / units);
}

// A 200x100 target, 10 pixels a world unit, the world origin at its centre, black behind.
struct ExtrasScene : ::testing::Test {
    Engine engine{EngineConfig{.echoLog = false}};
    Renderer* renderer = nullptr;

    void SetUp() override {
        renderer = &Renderer::install(engine, std::make_unique<SoftwareBackend>(200, 100));
        GameObject* cam = engine.createObject("Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>()->backgroundColor = Color::black();
    }
    Image draw() {
        engine.frame();
        renderer->render();
        return *renderer->capture();
    }
    // The pixel showing a world point.
    static Rgba8 world(const Image& img, float x, float y) {
        return img.pixel(static_cast<int>(100 + x * 10), static_cast<int>(50 - y * 10));
    }
    LineRenderer* addLine(std::vector<Vec3> points, float width = 1, Color colour = Color::red()) {
        GameObject* o = engine.createObject("Line");
        auto* l = o->addComponent<LineRenderer>();
        l->setPositions(std::move(points));
        l->setWidth(width);
        l->startColor = l->endColor = colour;
        return l;
    }
};

TEST_F(ExtrasScene, MaterialColourMultipliesTheSpriteColour) {
    GameObject* o = engine.createObject("Sprite");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = solidSprite(kWhite, 2);
    EXPECT_EQ(world(draw(), 0, 0), kWhite);
    r->setMaterialColor(Color(0.5f, 1, 0, 1));
    EXPECT_EQ(world(draw(), 0, 0), (Rgba8{128, 255, 0, 255}));
    r->color = Color(1, 0.5f, 1, 1);
    EXPECT_EQ(world(draw(), 0, 0), (Rgba8{128, 128, 0, 255}));
    // Material alpha fades it over the black background.
    r->color = Color::white();
    r->setMaterialColor(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(world(draw(), 0, 0), (Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(r->materialColor(), Color(1, 1, 1, 0.5f));

    // Named numbers: 0 until set, then kept per name; copies carry both.
    EXPECT_EQ(r->materialFloat("_FlashAmount"), 0);
    r->setMaterialFloat("_FlashAmount", 0.25f);
    r->setMaterialFloat("_Other", 3);
    r->setMaterialFloat("_FlashAmount", 0.5f);
    EXPECT_EQ(r->materialFloat("_FlashAmount"), 0.5f);
    EXPECT_EQ(r->materialFloat("_Other"), 3);
    EXPECT_EQ(r->materialFloats().size(), 2u);
    GameObject* copy = engine.instantiate(*o);
    auto* cr = copy->getComponent<SpriteRenderer>();
    EXPECT_EQ(cr->materialColor(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(cr->materialFloat("_FlashAmount"), 0.5f);
}

TEST_F(ExtrasScene, TheCutOffFadesTheDrawnSpriteAway) {
    GameObject* o = engine.createObject("Sprite");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = solidSprite(kWhite, 2);
    struct Case {
        float cutoff;
        Rgba8 want;
    };
    for (const Case& c : {Case{0, kWhite}, Case{0.5f, Rgba8{128, 128, 128, 255}}, Case{1, Rgba8{0, 0, 0, 255}},
                          Case{-2, kWhite}, Case{7, Rgba8{0, 0, 0, 255}}}) {
        SCOPED_TRACE(c.cutoff);
        r->setMaterialFloat(SpriteRenderer::kCutoffFloat, c.cutoff);
        EXPECT_EQ(world(draw(), 0, 0), c.want);
    }
    r->setMaterialFloat(SpriteRenderer::kCutoffFloat, 0.5f);
    r->setMaterialFloat("_FlashAmount", 1);
    EXPECT_EQ(world(draw(), 0, 0), (Rgba8{128, 128, 128, 255})) << "other floats draw nothing";
}

TEST_F(ExtrasScene, TileMapColourTintsEveryTileFromTheNextFrame) {
    GameObject* o = engine.createObject("Map", nullptr, false);
    o->transform().setPosition({-3, -1, 0});
    auto* map = o->addComponent<TileMap>();
    map->rows = {"ab", "a."};
    map->legend = {{"a", solidSprite(kWhite), "none"}, {"b", solidSprite(Rgba8{255, 128, 0, 255}), "none"}};
    o->setActive(true);
    ASSERT_EQ(map->spriteCount, 3);
    Image img = draw();
    EXPECT_EQ(world(img, -2.5f, -0.5f), kWhite);
    EXPECT_EQ(world(img, -1.5f, 0.5f), (Rgba8{255, 128, 0, 255}));
    EXPECT_EQ(world(img, -1.5f, -0.5f), kBlack);

    map->color = Color(0, 1, 0.5f, 1);
    img = draw();
    EXPECT_EQ(world(img, -2.5f, -0.5f), (Rgba8{0, 255, 128, 255}));
    EXPECT_EQ(world(img, -2.5f, 0.5f), (Rgba8{0, 255, 128, 255}));
    EXPECT_EQ(world(img, -1.5f, 0.5f), (Rgba8{0, 128, 0, 255}));
    EXPECT_EQ(map->spriteCount, 3) << "no rebuild";
    // Half transparent: the background shows through every tile.
    map->color = Color(1, 1, 1, 0.5f);
    EXPECT_EQ(world(draw(), -2.5f, -0.5f), (Rgba8{128, 128, 128, 255}));
    // A rebuilt map tints its new tiles too.
    map->Rebuild();
    EXPECT_EQ(world(draw(), -2.5f, 0.5f), (Rgba8{128, 128, 128, 255}));
}

TEST_F(ExtrasScene, LineIsAQuadPerSegmentWithItsWidthAndColours) {
    LineRenderer* l = addLine({{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}});
    l->startColor = Color::red();
    l->endColor = Color::blue();
    Image img = draw();
    // Colour at each segment's middle: a quarter and three quarters of the way.
    EXPECT_EQ(world(img, -2.5f, 0), (Rgba8{191, 0, 64, 255}));
    EXPECT_EQ(world(img, 2.5f, 0), (Rgba8{64, 0, 191, 255}));
    EXPECT_EQ(world(img, 0, 0.45f), (Rgba8{64, 0, 191, 255}));
    EXPECT_EQ(world(img, 0, 0.55f), kBlack);
    EXPECT_EQ(world(img, -5.5f, 0), kBlack);
    EXPECT_EQ(world(img, 5.5f, 0), kBlack);

    // Width from 0 to 2 along the line.
    l->setPositions({{-5, 0, 0}, {5, 0, 0}});
    l->startWidth = 0;
    l->endWidth = 2;
    img = draw();
    EXPECT_NE(world(img, 4, 0.75f), kBlack);
    EXPECT_EQ(world(img, -4, 0.75f), kBlack);
    EXPECT_NE(world(img, -4, 0), kBlack);

    // A bend is bevelled on its outer side, so the corner has no notch; inside it nothing
    // spills.
    l->setPositions({{-3, 0, 0}, {0, 0, 0}, {0, 3, 0}});
    l->setWidth(1);
    img = draw();
    EXPECT_NE(world(img, 0.15f, -0.15f), kBlack);
    EXPECT_EQ(world(img, 0.45f, -0.45f), kBlack);
    EXPECT_EQ(world(img, -0.65f, 0.65f), kBlack);
}

TEST_F(ExtrasScene, LineInLocalSpaceFollowsItsObjectAndLoopsWhenAsked) {
    LineRenderer* l = addLine({{0, 0, 0}, {1, 0, 0}}, 0.4f);
    l->useWorldSpace = false;
    l->transform().setPosition({2, 1, 0});
    l->transform().setLocalScale({3, 1, 1});
    Image img = draw();
    EXPECT_EQ(world(img, 4.5f, 1), kRed);
    EXPECT_EQ(world(img, 1.5f, 1), kBlack);
    EXPECT_EQ(world(img, 5.5f, 1), kBlack);
    l->transform().setEulerAngles({0, 0, 90});
    img = draw();
    EXPECT_EQ(world(img, 2, 2.5f), kRed);
    EXPECT_EQ(world(img, 3.5f, 1), kBlack);

    // A square: without the loop its left side is missing.
    l->useWorldSpace = true;
    l->setPositions({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
    EXPECT_EQ(l->positionCount(), 4);
    img = draw();
    EXPECT_EQ(world(img, 2, 0), kRed);
    EXPECT_EQ(world(img, -2, 0), kBlack);
    EXPECT_EQ(world(img, 2.05f, -2.05f), kRed);
    EXPECT_EQ(world(img, -2.05f, -2.05f), kBlack);
    l->loop = true;
    img = draw();
    EXPECT_EQ(world(img, -2, 0), kRed);
    EXPECT_EQ(world(img, -2.05f, -2.05f), kRed) << "the closing bend is bevelled too";
    EXPECT_EQ(l->worldPoints().size(), 5u);
    // Fewer than two points, or all in one place: nothing, and no failure.
    l->setPositionCount(1);
    EXPECT_EQ(world(draw(), 2, 0), kBlack);
    l->setPositions({{1, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(world(draw(), 1, 1), kBlack);
    l->setPosition(7, {3, 3, 0});  // out of range: ignored
    EXPECT_EQ(l->getPosition(7), Vec3{});
}

// A picture 2 texels wide and 1 high: red on the left, blue on the right.
std::shared_ptr<Material> halvesMaterial(Color tint = Color::white()) {
    auto img = std::make_shared<Image>(2, 1, kRed);
    img->setPixel(1, 0, kBlue);
    auto m = std::make_shared<Material>();
    m->texture = std::make_shared<Sprite>(img, 1.0f);
    m->texture->sampling = Sampling::Nearest;
    m->tint = tint;
    return m;
}

TEST_F(ExtrasScene, LineMaterialIsStretchedOrTiledAlongTheLine) {
    LineRenderer* l = addLine({{-8, 0, 0}, {8, 0, 0}}, 1, Color::white());
    l->material = halvesMaterial();
    // Stretched: the left half of the line shows the picture's left half.
    Image img = draw();
    EXPECT_EQ(world(img, -4, 0), kRed);
    EXPECT_EQ(world(img, 4, 0), kBlue);
    // Tiled: each copy is width x aspect = 2 units long, red then blue, across both bends too.
    l->textureMode = LineTextureMode::Tile;
    img = draw();
    for (float x : {-7.5f, -3.5f, 0.5f, 6.5f}) EXPECT_EQ(world(img, x, 0), kRed) << x;
    for (float x : {-6.5f, -2.5f, 1.5f, 7.5f}) EXPECT_EQ(world(img, x, 0), kBlue) << x;
    // A copy cut at a bend goes on in the next segment.
    l->setPositions({{-5, 0, 0}, {-4, 0, 0}, {-4, 3, 0}});
    img = draw();
    EXPECT_EQ(world(img, -4.5f, 0), kRed);
    EXPECT_EQ(world(img, -4, 0.5f), kBlue);
    // Line colour and material tint multiply the picture.
    l->setPositions({{-8, 0, 0}, {8, 0, 0}});
    l->material = halvesMaterial(Color(1, 1, 1, 1));
    l->startColor = l->endColor = Color(0.5f, 0, 0, 1);
    EXPECT_EQ(world(draw(), -7.5f, 0), (Rgba8{128, 0, 0, 255}));
    // A copy length that floats cannot hold exactly (0.3 x 2): every piece still spans part of the
    // picture and no piece is longer than one copy, however the rounding falls at the ends.
    for (float width : {0.3f, 0.18f, 0.22f}) {
        SCOPED_TRACE(width);
        l->setPositions({{-8, 0, 0}, {8, 0, 0}, {8, 5, 0}});
        l->setWidth(width);
        std::vector<DrawItem> pieces;
        l->appendDrawItems(0, pieces);
        int quads = 0;
        for (const DrawItem& d : pieces) {
            if (d.points.size() != 4) continue;
            ++quads;
            EXPECT_LT(d.uvs[0].x, d.uvs[1].x);
            EXPECT_LE((d.points[1] - d.points[0]).length(), width * 2 + 1e-4f);
        }
        EXPECT_GE(quads, static_cast<int>(21 / (width * 2)));
    }
    l->setPositions({{-8, 0, 0}, {8, 0, 0}});
    // A tiny width does not make millions of pieces.
    l->setWidth(1e-6f);
    std::vector<DrawItem> items;
    l->appendDrawItems(0, items);
    EXPECT_LE(items.size(), 4100u);
}

TEST_F(ExtrasScene, LineCornerVerticesRoundTheOuterSideOfABend) {
    LineRenderer* l = addLine({{-3, 0, 0}, {0, 0, 0}, {0, 3, 0}}, 2);
    // A bevel cuts the outer corner: the point at 45 degrees, 0.9 out, stays empty.
    EXPECT_EQ(world(draw(), 0.65f, -0.65f), kBlack);
    l->numCornerVertices = 8;
    Image img = draw();
    EXPECT_EQ(world(img, 0.65f, -0.65f), kRed);
    EXPECT_EQ(world(img, 0.85f, -0.85f), kBlack) << "beyond the round, 1.2 out";
    std::vector<DrawItem> items;
    l->appendDrawItems(0, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.back().points.size(), 11u) << "the bend's point, both edges and 8 between";
}

TEST_F(ExtrasScene, LinesSortWithSpritesByLayerAndOrder) {
    GameObject* o = engine.createObject("Blue");
    auto* sprite = o->addComponent<SpriteRenderer>();
    sprite->sprite = solidSprite(kBlue, 2);
    sprite->sortingOrder = 0;
    LineRenderer* l = addLine({{-3, 0, 0}, {3, 0, 0}});
    l->sortingOrder = -1;
    EXPECT_EQ(world(draw(), 0, 0), kBlue);
    l->sortingOrder = 1;
    EXPECT_EQ(world(draw(), 0, 0), kRed);
    // Equal order: creation order, the line was made later.
    l->sortingOrder = 0;
    EXPECT_EQ(world(draw(), 0, 0), kRed);
    l->setEnabled(false);
    EXPECT_EQ(world(draw(), 0, 0), kBlue);
}

// Counts the pixels of a screen rectangle (bottom-left origin) that are not `ground`.
int inkIn(const Image& img, Rect screen, Rgba8 ground) {
    int n = 0;
    for (int y = static_cast<int>(screen.y); y < static_cast<int>(screen.yMax()); ++y)
        for (int x = static_cast<int>(screen.x); x < static_cast<int>(screen.xMax()); ++x)
            n += img.pixel(x, img.height() - 1 - y) != ground;
    return n;
}

TEST_F(ExtrasScene, LabelShowsForOneDrawnFrameAboveTheInterfaceAndFades) {
    // The interface, then a full-screen colour overlay meant to sit above it: both below labels.
    renderer->addOverlay(Renderer::kInterfaceOverlayOrder,
                         [](Renderer& r) { r.drawNow(DrawItem::rect(Rect(0, 0, 200, 100), Color::blue())); });
    renderer->addOverlay(Renderer::kAboveInterfaceOverlayOrder,
                         [](Renderer& r) { r.drawNow(DrawItem::rect(Rect(0, 50, 200, 50), Color::red())); });
    ImmediateGui& gui = ImmediateGui::of(engine);
    EXPECT_EQ(&gui, &ImmediateGui::of(engine));
    const Rect box(10, 60, 150, 30);
    gui.label(box, "Hello", Color::white(), 20);
    EXPECT_EQ(gui.pending().size(), 1u);
    Image img = draw();
    EXPECT_GT(inkIn(img, box, kRed), 40) << "the label is drawn over the red overlay";
    EXPECT_EQ(inkIn(img, Rect(10, 0, 150, 50), kBlue), 0);
    // Placed from the upper-left corner of its rectangle.
    EXPECT_GT(inkIn(img, Rect(10, 75, 40, 15), kRed), 10);
    EXPECT_EQ(inkIn(img, Rect(120, 60, 40, 30), kRed), 0);
    EXPECT_TRUE(gui.pending().empty());
    // Not asked again: gone in the next frame.
    EXPECT_EQ(inkIn(draw(), box, kRed), 0);

    // Asked in a frame with no drawing after it, then again: only the latest is kept.
    gui.label(box, "old", Color::white(), 20);
    engine.frame();
    gui.label(box, "new", Color::white(), 20);
    ASSERT_EQ(gui.pending().size(), 1u);
    EXPECT_EQ(gui.pending()[0].text, "new");
    // Transparent labels draw nothing.
    gui.label(box, "clear", Color(1, 1, 1, 0), 20);
    renderer->render();
    const int both = inkIn(*renderer->capture(), box, kRed);
    gui.label(box, "new", Color::white(), 20);
    renderer->render();
    EXPECT_EQ(inkIn(*renderer->capture(), box, kRed), both);
    EXPECT_GT(both, 20);
}

TEST_F(ExtrasScene, LabelsShareTheInterfaceFontsAndReportAMissingFont) {
    UiSystem& ui = UiSystem::install(engine);
    ImmediateGui& gui = ImmediateGui::of(engine);
    ui.fonts().setFontFiles("/nonexistent/font.ttf", "/nonexistent/font.ttf");
    gui.label(Rect(0, 0, 100, 50), "Hi", Color::white(), 16);
    const Image img = draw();
    EXPECT_EQ(inkIn(img, Rect(0, 0, 100, 50), kBlack), 0);
    EXPECT_TRUE(engine.log().contains("/nonexistent/font.ttf"));
}

TEST(RenderExtrasData, LineAndMaterialFieldsLoadFromTemplates) {
    Engine engine(EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/render/assets", .echoLog = false});
    Renderer::install(engine, std::make_unique<SoftwareBackend>(64, 64));
    GameObject* t = engine.assets().loadTemplate("prefabs/line");
    ASSERT_TRUE(t);
    auto* l = t->getComponent<LineRenderer>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->typeName(), "LineRenderer");
    ASSERT_EQ(l->positionCount(), 3);
    EXPECT_EQ(l->getPosition(1), Vec3(1, 2, 0));
    EXPECT_FALSE(l->useWorldSpace);
    EXPECT_TRUE(l->loop);
    EXPECT_FLOAT_EQ(l->startWidth, 0.25f);
    EXPECT_FLOAT_EQ(l->endWidth, 0.5f);
    EXPECT_EQ(l->startColor, Color::red());
    EXPECT_NEAR(l->endColor.a, 0.5f, 0.01f);
    EXPECT_EQ(l->sortingLayerName, "Foreground");
    EXPECT_EQ(l->sortingOrder, 4);
    auto* r = t->getComponent<SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->materialColor(), Color(0.5f, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(r->materialFloat("_FlashAmount"), 0.75f);
    EXPECT_FALSE(engine.log().contains("prefabs/line")) << engine.log().pending().front().message;
}

}  // namespace
}  // namespace rt
