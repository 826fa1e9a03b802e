// Scrolling a list so that an entry sits in the middle of its view.
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/engine.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_scroll_rect.hpp"
#include "runtime/ui/ui_system.hpp"
#include "services/ui_extensions.hpp"

namespace {

// A 200 x 200 view at (100, 100) onto a column of ten 100-high entries (or a row of ten
// 100-wide ones), without a renderer: the canvas then measures its reference size.
struct List {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::UiScrollRect* scroll = nullptr;
    std::vector<rt::RectTransform*> entries;

    explicit List(int axis, float viewScale = 1) {
        rt::registerUiComponents();
        rt::GameObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<rt::Canvas>();
        rt::GameObject* view = place("View", {100, 100, 200, 200}, canvas);
        view->transform().setLocalScale({viewScale, viewScale, 1});
        scroll = view->addComponent<rt::UiScrollRect>();
        const rt::Rect column{0, 0, 200, 1000}, row{0, 0, 1000, 200};
        rt::GameObject* content = place("Content", axis == 1 ? column : row, view);
        scroll->content = content;
        for (int i = 0; i < 10; ++i) {
            const float at = 100.0f * static_cast<float>(i);
            const rt::Rect entry = axis == 1 ? rt::Rect{0, at, 200, 100} : rt::Rect{at, 0, 100, 200};
            entries.push_back(place("Entry" + std::to_string(i), entry, content)->getComponent<rt::RectTransform>());
        }
    }

    rt::GameObject* place(const std::string& name, rt::Rect r, rt::GameObject* parent) {
        rt::GameObject* o = engine.createObject(name, &parent->transform());
        auto* t = o->addComponent<rt::RectTransform>();
        t->anchorMin = t->anchorMax = t->pivot = {0, 0};
        t->anchoredPosition = {r.x, r.y};
        t->sizeDelta = {r.width, r.height};
        return o;
    }

    rt::Vec2 viewCentre() const { return scroll->viewRect().center(); }
};

float along(rt::Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

TEST(UIExtensions, ScrollToCenterCentresAnEntryAsFarAsTheEndsAllow) {
    struct Case {
        int axis;
        int entry;
        float viewScale;
        float expectedPosition;  // along the axis; the centred ones also show in the middle
        bool centred;
    };
    const Case cases[] = {
        {1, 5, 1, 0.5625f, true},  // entry centre 550 of 1000, 800 scrollable
        {1, 3, 1, 0.3125f, true},
        {0, 6, 1, 0.6875f, true},
        {1, 5, 0.5f, 0.5625f, true},  // a scaled view: the same place
        {1, 0, 1, 0, false},          // the first entry can only go to the start
        {1, 9, 1, 1, false},
        {0, 9, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("axis " + std::to_string(c.axis) + ", entry " + std::to_string(c.entry) + ", scale " +
                     std::to_string(c.viewScale));
        List list(c.axis, c.viewScale);
        // From a position other than the start, so that the current position takes part.
        list.scroll->setNormalizedPosition(c.axis, 0.2f);
        UIExtensions::ScrollToCenter(list.scroll, list.entries[static_cast<std::size_t>(c.entry)], c.axis);
        EXPECT_NEAR(along(list.scroll->normalizedPosition(), c.axis), c.expectedPosition, 1e-4f);
        if (c.centred) {
            const rt::Vec2 centre = list.entries[static_cast<std::size_t>(c.entry)]->canvasRect().center();
            EXPECT_NEAR(along(centre, c.axis), along(list.viewCentre(), c.axis), 1e-2f);
        }
        EXPECT_FLOAT_EQ(along(list.scroll->normalizedPosition(), 1 - c.axis), 0) << "the other axis stays";
    }
}

TEST(UIExtensions, ScrollToCenterRefusesWhatItCannotDo) {
    List list(1);
    list.scroll->setNormalizedPosition(1, 0.3f);
    UIExtensions::ScrollToCenter(list.scroll, nullptr, 1);
    UIExtensions::ScrollToCenter(list.scroll, list.entries[5], 2);
    EXPECT_EQ(list.engine.log().count(rt::LogLevel::Warning), 2);
    UIExtensions::ScrollToCenter(list.scroll, list.entries[5], 0);  // the column fits across
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(list.scroll->horizontalNormalizedPosition(), 0);
    UIExtensions::ScrollToCenter(nullptr, list.entries[5], 1);  // reported without a log to reach
}

}  // namespace
