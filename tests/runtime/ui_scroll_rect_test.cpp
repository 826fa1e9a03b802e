// The scroll view: its normalised position, the limits, and dragging.
#include <gtest/gtest.h>

#include "runtime/ui/ui_scroll_rect.hpp"
#include "tests/runtime/ui_fixture.hpp"

namespace {

using uitest::UiScene;

// A view of 200 x 200 canvas units at (100, 100) onto a column 200 wide and 1000 high, whose
// bottom starts at the view's bottom. Canvas units are a quarter pixel (see UiScene).
struct ScrollView : UiScene {
    rt::UiScrollRect* scroll = nullptr;
    rt::RectTransform* content = nullptr;

    void SetUp() override {
        UiScene::SetUp();
        rt::UiImage* view = image("View", {100, 100, 200, 200}, rt::Color::white());
        scroll = view->gameObject().addComponent<rt::UiScrollRect>();
        rt::UiImage* column = image("Column", {0, 0, 200, 1000}, rt::Color::blue(), &view->gameObject());
        content = column->gameObject().getComponent<rt::RectTransform>();
        scroll->content = &column->gameObject();
        scroll->horizontal = false;
    }

    // Screen pixels of a canvas point.
    static rt::Vec2 px(float x, float y) { return {x / 4, y / 4}; }
};

TEST_F(ScrollView, NormalisedPositionPlacesTheContentBetweenItsEnds) {
    EXPECT_EQ(scroll->normalizedPosition(), (rt::Vec2{0, 0}));
    struct Case {
        float asked, expectedY, expectedPosition;
    };
    const Case cases[] = {
        {1, -800, 1}, {0.5f, -400, 0.5f}, {0, 0, 0}, {2, -800, 1}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        scroll->setNormalizedPosition({0, c.asked});
        EXPECT_NEAR(content->anchoredPosition.y, c.expectedY, 1e-3f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expectedPosition, 1e-5f);
    }
    // The column is as wide as the view: nothing to scroll across.
    scroll->setNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollView, TheViewsScaleDoesNotChangeWhatAPositionMeans) {
    scroll->transform().setLocalScale({0.5f, 0.5f, 1});
    scroll->setNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
    EXPECT_NEAR(content->anchoredPosition.y, -200, 1e-3f) << "in the content's own units";
}

TEST_F(ScrollView, DraggingScrollsAlongTheEnabledAxesWithinTheEnds) {
    scroll->setNormalizedPosition({0, 0.5f});
    rt::Input& in = engine.input();
    in.pointerDown(0, px(200, 200));
    engine.frame();
    in.pointerMove(0, px(230, 240));  // 40 units up: the column follows the finger
    engine.frame();
    EXPECT_NEAR(content->anchoredPosition.y, -360, 1e-3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << "horizontal dragging is off";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.45f, 1e-5f);
    in.pointerMove(0, px(230, 1200));  // far beyond the end
    engine.frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    in.pointerUp(0, px(230, 1200));
    engine.frame();
    in.pointerMove(0, px(230, 100));  // released: moving the mouse scrolls nothing
    engine.frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(ScrollView, WithoutContentItSaysSo) {
    scroll->content = nullptr;
    scroll->setNormalizedPosition(1, 1);
    EXPECT_TRUE(engine.log().contains("no content"));
    EXPECT_EQ(scroll->normalizedPosition(), (rt::Vec2{0, 0}));
}

}  // namespace
