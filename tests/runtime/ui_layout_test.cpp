// Layout of interface rectangles: canvas scale from the reference resolution, anchors, pivot,
// size, offsets and scale, at more than one screen size.
#include <cmath>

#include "tests/runtime/ui_fixture.hpp"

namespace uitest {
namespace {

using rt::Rect;
using rt::Vec2;

void expectRect(const Rect& got, const Rect& want, const char* what) {
    const float eps = 1e-3f * std::max(1.0f, std::max(want.width, want.height));
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.width, want.width, eps) << what;
    EXPECT_NEAR(got.height, want.height, eps) << what;
}

TEST(UiCanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},
        {{640, 360}, 0.0f, 0.5f},
        {{1280, 1440}, 0.0f, 1.0f},           // follows the width
        {{1280, 1440}, 1.0f, 2.0f},           // follows the height
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},  // geometric mean, not 1.5
        {{2560, 360}, 0.5f, 1.0f},            // doubling and halving cancel out
        {{1280, 1440}, 7.0f, 2.0f},           // match is clamped to 0..1
    };
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::registerUiComponents();
    auto* c = engine.createObject("C")->addComponent<rt::Canvas>();
    for (const Case& k : cases) {
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->scaleFor(k.screen), k.scale, 1e-4f) << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

// One layout, two screens: the same canvas units land on different pixels.
struct UiLayout : UiScene, ::testing::WithParamInterface<Vec2> {
    void SetUp() override { start(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)); }
};

TEST_P(UiLayout, AnchorsPivotAndSizePlaceRectanglesOnTheCanvas) {
    const float k = canvas->scale();
    const Vec2 size = canvas->size();
    EXPECT_NEAR(size.x * k, GetParam().x, 1e-2f);
    EXPECT_NEAR(size.y * k, GetParam().y, 1e-2f);

    // Pinned to the top-right corner by its own top-right corner, 10 in and 20 down.
    rt::GameObject* corner = engine.createObject("Corner", &canvas->transform());
    auto* c = corner->addComponent<rt::RectTransform>();
    c->anchorMin = c->anchorMax = {1, 1};
    c->pivot = {1, 1};
    c->anchoredPosition = {-10, -20};
    c->sizeDelta = {100, 50};
    expectRect(c->canvasRect(), Rect(size.x - 110, size.y - 70, 100, 50), "corner");
    expectRect(c->screenRect(), Rect((size.x - 110) * k, (size.y - 70) * k, 100 * k, 50 * k), "corner pixels");
    expectRect(c->rect(), Rect(-100, -50, 100, 50), "corner local");

    // Stretched over the bottom half with a 10 margin left and right.
    rt::GameObject* band = engine.createObject("Band", &canvas->transform());
    auto* b = band->addComponent<rt::RectTransform>();
    b->anchorMin = {0, 0};
    b->anchorMax = {1, 0.5f};
    b->sizeDelta = {-20, 0};
    b->anchoredPosition = {0, 0};
    expectRect(b->canvasRect(), Rect(10, 0, size.x - 20, size.y / 2), "band");

    // A child centred in the band, its pivot at its bottom-left, scaled twice by its transform.
    rt::GameObject* child = engine.createObject("Child", &band->transform());
    auto* ch = child->addComponent<rt::RectTransform>();
    ch->pivot = {0, 0};
    ch->sizeDelta = {30, 40};
    ch->anchoredPosition = {5, 0};
    child->transform().setLocalScale({2, 2, 1});
    const Vec2 bandCentre = b->canvasRect().center();
    expectRect(ch->canvasRect(), Rect(bandCentre.x + 5, bandCentre.y, 60, 80), "scaled child");

    // Scaling the parent scales the child's offset and size too, about the parent's pivot.
    band->transform().setLocalScale({0.5f, 0.5f, 1});
    const Rect half = b->canvasRect();
    expectRect(half, Rect(bandCentre.x - (size.x - 20) / 4, bandCentre.y - size.y / 8, (size.x - 20) / 2, size.y / 4),
               "scaled band");
    expectRect(ch->canvasRect(), Rect(bandCentre.x + 2.5f, bandCentre.y, 30, 40), "child of scaled band");

    // Containment uses pixels; the rectangle's far edges are outside.
    const Rect px = c->screenRect();
    EXPECT_TRUE(c->containsScreenPoint(px.center()));
    EXPECT_TRUE(c->containsScreenPoint(px.min()));
    EXPECT_FALSE(c->containsScreenPoint(px.max()));
    EXPECT_FALSE(c->containsScreenPoint(px.min() - Vec2{0.5f, 0}));
    const auto corners = c->screenCorners();
    EXPECT_EQ(corners[0], px.min());
    EXPECT_EQ(corners[2], px.max());
}

INSTANTIATE_TEST_SUITE_P(UiScreens, UiLayout, ::testing::Values(Vec2{1280, 720}, Vec2{800, 1000}));

using UiLayoutScene = UiScene;

TEST_F(UiLayoutScene, ElementOutsideACanvasBelongsToNone) {
    rt::GameObject* loose = engine.createObject("Loose");
    auto* r = loose->addComponent<rt::RectTransform>();
    EXPECT_EQ(r->canvas(), nullptr);
    rt::GameObject* inside = element("Inside", Rect(0, 0, 10, 10));
    EXPECT_EQ(inside->getComponent<rt::RectTransform>()->canvas(), canvas);
}

}  // namespace
}  // namespace uitest
