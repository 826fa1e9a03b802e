// Drawing of the interface: images where their rectangles say, partial fills, drawing order
// of canvases and elements, hidden elements, group alpha, and texts.
#include <filesystem>

#include "tests/runtime/ui_fixture.hpp"

namespace uitest {
namespace {

using rt::Color;
using rt::Rect;
using rt::Rgba8;

const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};
// This is also the colour of the empty background, so a pixel of this colour means that nothing
// was drawn there.
const Rgba8 kBlack{0, 0, 0, 255};

using UiDraw = UiScene;

// Canvas units are four times screen pixels on this 320x180 screen.
TEST_F(UiDraw, ImageCoversExactlyItsRectangle) {
    // The right and top borders are exclusive: pixel 124 is painted and 125 is not. The checks
    // stand on both sides of every edge, so a shift or growth by one pixel fails.
    image("Box", Rect(100, 100, 400, 200), Color::red());  // pixels 25..125 x 25..75
    const rt::Image img = frame();
    EXPECT_EQ(at(img, 25, 25), kRed) << show(at(img, 25, 25));
    EXPECT_EQ(at(img, 124, 74), kRed);
    EXPECT_EQ(at(img, 24, 50), kBlack);
    EXPECT_EQ(at(img, 125, 50), kBlack);
    EXPECT_EQ(at(img, 70, 24), kBlack);
    EXPECT_EQ(at(img, 70, 75), kBlack);
}

TEST_F(UiDraw, FillAmountShowsPartOfTheImage) {
    struct Case {
        rt::UiFillMethod method;
        float amount;
        int filledX, filledY, emptyX, emptyY;
    };
    // The sample points lie right beside the expected edge. A horizontal fill of 0.5 ends at 25 +
    // 0.5 * 100 = 75, so 74 is filled and 76 is empty; 0.25 ends at 50.
    const Case cases[] = {
        {rt::UiFillMethod::Horizontal, 0.5f, 74, 50, 76, 50},  // left half of 25..125
        {rt::UiFillMethod::Vertical, 0.5f, 70, 49, 70, 51},    // bottom half of 25..75
        {rt::UiFillMethod::Horizontal, 0.25f, 49, 50, 51, 50},
    };
    rt::UiImage* img = image("Bar", Rect(100, 100, 400, 200), Color::red());
    for (const Case& k : cases) {
        img->fillMethod = k.method;
        img->fillAmount = k.amount;
        const rt::Image shot = frame();
        EXPECT_EQ(at(shot, k.filledX, k.filledY), kRed) << k.amount;
        EXPECT_EQ(at(shot, k.emptyX, k.emptyY), kBlack) << k.amount;
    }
    // At zero not even a thin strip may remain, so a point close to the corner where filling
    // starts is checked.
    img->fillAmount = 0;
    const rt::Image none = frame();
    EXPECT_EQ(at(none, 30, 30), kBlack);
}

TEST_F(UiDraw, FilledSpriteShowsTheMatchingPartOfThePicture) {
    // Left half red, right half blue: a half fill must crop the picture, not squeeze it.
    auto pic = std::make_shared<rt::Image>(20, 10, kBlue);
    // Row 0 of a picture is its top, while screen y grows upwards. This makes no difference for
    // this picture but matters for the tall one below.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) pic->setPixel(x, y, kRed);
    rt::UiImage* img = image("Pic", Rect(0, 0, 400, 200), Color::white());
    img->sprite = std::make_shared<rt::Sprite>(std::shared_ptr<const rt::Image>(pic));
    // Nearest sampling keeps the two colours pure; blending between texels could mix them near the
    // seam and break the exact comparisons.
    img->sprite->sampling = rt::Sampling::Nearest;

    rt::Image whole = frame();
    EXPECT_EQ(at(whole, 10, 25), kRed);
    EXPECT_EQ(at(whole, 90, 25), kBlue);

    img->fillAmount = 0.5f;
    rt::Image half = frame();
    EXPECT_EQ(at(half, 10, 25), kRed);
    // This pixel tells cropping from squeezing. Cropped, pixel 45 of 100 shows source column 9,
    // which is red. Squeezed into 50 pixels, it would show column 18, which is blue.
    EXPECT_EQ(at(half, 45, 25), kRed) << show(at(half, 45, 25));
    EXPECT_EQ(at(half, 60, 25), kBlack);

    // Top half red, bottom half blue: a half fill from the bottom shows only the blue.
    auto tall = std::make_shared<rt::Image>(10, 20, kBlue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) tall->setPixel(x, y, kRed);
    img->sprite = std::make_shared<rt::Sprite>(std::shared_ptr<const rt::Image>(tall));
    img->sprite->sampling = rt::Sampling::Nearest;
    img->fillMethod = rt::UiFillMethod::Vertical;
    // fillAmount is still 0.5 from above, so only pixel rows 0..25 are drawn. Row 22 would be red
    // if the whole picture were squeezed into them.
    rt::Image bottom = frame();
    EXPECT_EQ(at(bottom, 10, 2), kBlue);
    EXPECT_EQ(at(bottom, 10, 22), kBlue) << show(at(bottom, 10, 22));
    EXPECT_EQ(at(bottom, 10, 30), kBlack);
}

TEST_F(UiDraw, ChildrenDrawOverParentsAndHigherCanvasesOverLower) {
    rt::Canvas* top = addCanvas("Top", 5);
    rt::Canvas* lowMade = canvas;  // created first, lower order
    rt::UiImage* under = image("Under", Rect(0, 0, 400, 400), Color::red());
    image("Over", Rect(0, 0, 200, 200), Color::blue(), &under->gameObject());
    rt::Image a = frame();
    EXPECT_EQ(at(a, 25, 25), kBlue);   // child over parent
    EXPECT_EQ(at(a, 75, 75), kRed);

    // A later canvas with a higher order covers both; lowering it below puts it underneath.
    rt::GameObject* cover = engine.createObject("Cover", &top->transform());
    auto* r = cover->addComponent<rt::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the element over its whole canvas,
    // whatever the resolution.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    cover->addComponent<rt::UiImage>()->color = Color(0, 1, 0);
    rt::Image b = frame();
    EXPECT_EQ(at(b, 25, 25), (Rgba8{0, 255, 0, 255}));
    top->sortingOrder = lowMade->sortingOrder - 1;
    rt::Image c = frame();
    EXPECT_EQ(at(c, 25, 25), kBlue);
    // This point is outside the red square, which ends at pixel 100, so the green cover shows here
    // even though it now lies underneath.
    EXPECT_EQ(at(c, 200, 150), (Rgba8{0, 255, 0, 255}));
}

TEST_F(UiDraw, HiddenElementsAndDisabledCanvasesAreNotDrawn) {
    rt::UiImage* parent = image("Parent", Rect(0, 0, 400, 400), Color::red());
    // The child lies wholly outside its parent, on pixels 100..200, so each of the two can be
    // checked without the other covering it.
    rt::UiImage* child = image("Child", Rect(400, 0, 400, 400), Color::blue(), &parent->gameObject());
    parent->gameObject().setActive(false);
    rt::Image a = frame();
    EXPECT_EQ(at(a, 50, 50), kBlack);
    EXPECT_EQ(at(a, 150, 50), kBlack) << "a child of an inactive element";

    parent->gameObject().setActive(true);
    // Disabling the component hides only this image, unlike deactivating the object, which takes
    // the children with it.
    parent->setEnabled(false);
    rt::Image b = frame();
    EXPECT_EQ(at(b, 50, 50), kBlack) << "a disabled image";
    EXPECT_EQ(at(b, 150, 50), kBlue) << "its enabled child still shows";

    canvas->setEnabled(false);
    rt::Image c = frame();
    EXPECT_EQ(at(c, 150, 50), kBlack);
    (void)child;
}

TEST_F(UiDraw, CanvasGroupAlphaMultipliesIntoItsChildren) {
    rt::UiImage* panel = image("Panel", Rect(0, 0, 400, 400), Color::white());
    image("Inner", Rect(0, 0, 200, 200), Color::white(), &panel->gameObject());
    auto* group = panel->gameObject().addComponent<rt::CanvasGroup>();
    group->alpha = 0.5f;
    rt::Image a = frame();
    const Rgba8 inner = at(a, 25, 25), outer = at(a, 75, 75);
    // Half white over black, then half white again over that.
    EXPECT_NEAR(outer.r, 128, 2) << show(outer);
    EXPECT_NEAR(inner.r, 191, 3) << show(inner);
    group->alpha = 0;
    rt::Image b = frame();
    EXPECT_EQ(at(b, 25, 25), kBlack);
}

// Counts lit pixels on one side of the rectangle's border. Only the red channel is tested, so
// white and red text both count and results for the two can be compared.
int litPixels(const rt::Image& img, Rect r, bool inside) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The pixel's centre decides, so a pixel belongs to exactly one side even when the
            // border runs along its edge.
            const bool in = r.contains({x + 0.5f, y + 0.5f});
            if (in == inside && UiScene::at(img, x, y).r > 64) ++n;
        }
    return n;
}

TEST_F(UiDraw, TextRendersInsideItsRectangle) {
    ASSERT_TRUE(std::filesystem::exists(rt::UiFonts::kRegular)) << "fonts-dejavu-core is needed";
    rt::GameObject* label = element("Label", Rect(200, 200, 600, 200));  // pixels 50..200 x 50..100
    auto* text = label->addComponent<rt::UiText>();
    text->text = "Hello";
    text->fontSize = 120;  // 30 pixels
    text->alignment = rt::UiTextAlignment::MiddleCenter;
    const Rect px(50, 50, 150, 50);
    rt::Image a = frame();
    EXPECT_GT(litPixels(a, px, true), 100);
    // No ink may spill over the border, not even faint ink above the threshold of 64.
    EXPECT_EQ(litPixels(a, px, false), 0);

    // The same text is rendered once and reused; another colour is a new picture.
    const std::size_t cached = ui->fonts().cachedTexts();
    frame();
    EXPECT_EQ(ui->fonts().cachedTexts(), cached);
    text->color = Color::red();
    rt::Image red = frame();
    // The white version stays in the cache beside the red one, so the count grows by one instead
    // of staying level.
    EXPECT_EQ(ui->fonts().cachedTexts(), cached + 1);
    EXPECT_GT(litPixels(red, px, true), 100);

    // Upper-left puts the ink in the left part of the top of the rectangle.
    text->alignment = rt::UiTextAlignment::UpperLeft;
    rt::Image upper = frame();
    EXPECT_GT(litPixels(upper, Rect(50, 60, 100, 40), true), 100);
    // The strip checked is the lowest ten rows at the right end, the corner farthest from the
    // requested alignment.
    EXPECT_EQ(litPixels(upper, Rect(150, 50, 50, 10), true), 0);

    // Bold ink is heavier.
    text->alignment = rt::UiTextAlignment::MiddleCenter;
    text->bold = true;
    rt::Image bold = frame();
    // Colour and centring are the same in both pictures, so the weight is the only difference that
    // can add pixels.
    EXPECT_GT(litPixels(bold, px, true), litPixels(red, px, true));
}

TEST_F(UiDraw, ChangingTextsDoNotPileUpWhileASteadyOneStaysRendered) {
    ASSERT_TRUE(std::filesystem::exists(rt::UiFonts::kRegular)) << "fonts-dejavu-core is needed";
    rt::UiFonts& fonts = ui->fonts();
    // A heads-up label drawn every frame beside a clock whose text changes all the time.
    auto steady = fonts.render("Level : 1", 20, false, Color::white(), 0, 0);
    ASSERT_TRUE(steady);
    // A weak pointer does not keep the picture alive, so it can show whether the cache has let go.
    // The loop never asks for this text again, because its numbers have no leading zeros: it
    // starts at "0:1".
    std::weak_ptr<const rt::Image> firstClock = fonts.render("00:00", 20, false, Color::white(), 0, 0);
    for (int i = 1; i < 3 * static_cast<int>(rt::UiFonts::kMaxCachedTexts); ++i) {
        // Asking again in each round keeps this entry in recent use. Getting the same pointer back
        // proves that it was not rendered anew, although far more texts than the cache can hold
        // pass by.
        EXPECT_EQ(fonts.render("Level : 1", 20, false, Color::white(), 0, 0), steady);
        fonts.render(std::to_string(i / 60) + ":" + std::to_string(i % 60), 20, false, Color::white(), 0, 0);
        ASSERT_LE(fonts.cachedTexts(), rt::UiFonts::kMaxCachedTexts);
    }
    EXPECT_TRUE(firstClock.expired()) << "a text not shown for long is let go, and its texture with it";
}

TEST_F(UiDraw, MissingFontIsReportedOnceAndTheTextIsSkipped) {
    ui->fonts().setFontFiles("/nonexistent/ui-test-font.ttf", "/nonexistent/ui-test-font-bold.ttf");
    rt::GameObject* label = element("Label", Rect(0, 0, 1280, 720));
    auto* text = label->addComponent<rt::UiText>();
    text->text = "Hello";
    text->fontSize = 100;
    rt::Image a = frame();
    // A second frame tries the same text again, which would add a second message if the failure
    // were not remembered.
    frame();
    EXPECT_EQ(litPixels(a, Rect(0, 0, 320, 180), true), 0);
    int mentions = 0;
    for (const auto& e : engine.log().pending())
        if (e.message.find("/nonexistent/ui-test-font.ttf") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
}

}  // namespace
}  // namespace uitest
