// The interface object chosen last (pressed by a pointer, clicked by keys or code, picked by a
// menu), canvases drawn through a camera (moved with its image, world units matched), and the
// interface tweens of anchored positions and alphas.
#include "runtime/render/camera.hpp"
#include "runtime/render/image_effect.hpp"
#include "runtime/tween/tweens.hpp"
#include "runtime/ui/ui_tweens.hpp"
#include "tests/runtime/ui_fixture.hpp"

namespace uitest {
namespace {

using rt::Color;
using rt::Rect;
using rt::Vec2;

// Moves the camera's image 10 pixels right and 5 down, as a screen shake does.
class ShiftImage : public rt::ImageEffect {
public:
    void onRenderImage(rt::ImageEffectFrame& frame) override { frame.displace({10, -5}); }
};

using UiSelection = UiScene;

TEST_F(UiSelection, PressingClickingAndPickingChooseTheObject) {
    rt::UiImage* a = image("A", Rect(0, 0, 400, 200), Color::white());
    a->gameObject().addComponent<rt::UiButton>();
    rt::UiImage* b = image("B", Rect(800, 0, 400, 200), Color::white());
    auto* bButton = b->gameObject().addComponent<rt::UiButton>();
    image("Backdrop", Rect(0, 400, 400, 200), Color::white());  // an element with no handler
    rt::Input& in = engine.input();
    EXPECT_EQ(ui->currentSelected(), nullptr);

    struct Case {
        const char* what;
        Vec2 press;
        const char* selected;  // nullptr: none
    };
    // Pixels are canvas units over four.
    const Case cases[] = {{"press A", {50, 25}, "A"},
                          {"press B", {250, 25}, "B"},
                          {"press a picture without a handler", {50, 125}, nullptr},
                          {"press A again", {20, 20}, "A"},
                          {"press empty screen", {300, 170}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in.pointerDown(0, c.press);
        engine.frame();
        in.pointerUp(0, c.press);
        engine.frame();
        if (c.selected) {
            ASSERT_NE(ui->currentSelected(), nullptr);
            EXPECT_EQ(ui->currentSelected()->name(), c.selected);
        } else {
            EXPECT_EQ(ui->currentSelected(), nullptr);
        }
    }
    // Keys and code: a click without a pointer chooses the button too; a greyed one does not.
    bButton->Click();
    EXPECT_EQ(ui->currentSelected(), &b->gameObject());
    ui->setSelected(&a->gameObject());
    bButton->interactable = false;
    bButton->Click();
    EXPECT_EQ(ui->currentSelected(), &a->gameObject());
    // A chosen object that goes is no longer chosen.
    engine.destroy(&a->gameObject());
    engine.frame();
    EXPECT_EQ(ui->currentSelected(), nullptr);
}

TEST_F(UiSelection, ACanvasThroughACameraMovesWithItsImage) {
    rt::GameObject* camObj = engine.createObject("MainCamera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<rt::Camera>();
    cam->orthographicSize = 5;
    camObj->addComponent<ShiftImage>();

    rt::Canvas* through = addCanvas("Through", 1);
    through->worldCamera = cam;
    rt::UiImage* moved = image("Moved", Rect(400, 200, 80, 80), Color(0, 1, 0, 1), &through->gameObject());
    rt::UiImage* still = image("Still", Rect(0, 0, 80, 80), Color(1, 0, 0, 1));
    (void)still;
    frame();

    auto rectOf = [&](const rt::UiImage* img) {
        for (const auto& e : ui->elements())
            if (e.graphic == img) return e.screenRect;
        return Rect();
    };
    EXPECT_EQ(rectOf(still), Rect(0, 0, 20, 20));
    EXPECT_EQ(rectOf(moved), Rect(110, 45, 20, 20));
    rt::Image img = frame();
    EXPECT_EQ(at(img, 115, 50).g, 255) << show(at(img, 115, 50));
    EXPECT_NE(at(img, 105, 55).g, 255) << "the undisplaced place is left";
    // Pointers meet it where it is drawn.
    auto hit = ui->hitTest({115, 50});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->graphic, moved);
    // One world unit: 180 / 10 = 18 pixels, over the canvas scale of a quarter pixel a unit.
    EXPECT_FLOAT_EQ(through->canvasUnitsPerWorldUnit(), 72);
    EXPECT_FLOAT_EQ(canvas->canvasUnitsPerWorldUnit(), 1);

    // A camera switched off leaves a plain overlay.
    cam->setEnabled(false);
    frame();
    EXPECT_FALSE(through->throughCamera());
    EXPECT_EQ(rectOf(moved), Rect(100, 50, 20, 20));
    EXPECT_FLOAT_EQ(through->canvasUnitsPerWorldUnit(), 1);
}

TEST_F(UiSelection, AnchoredAxisMovesPunchesAndFades) {
    rt::Tweens& tweens = rt::Tweens::of(engine);
    rt::UiImage* img = image("Panel", Rect(100, 100, 80, 80), Color::white());
    auto* rect = img->gameObject().getComponent<rt::RectTransform>();
    auto* group = img->gameObject().addComponent<rt::CanvasGroup>();
    rt::ui::moveAnchoredY(tweens, rect, 0, 0.5f);
    rt::ui::fadeGroup(tweens, group, 0, 0.5f);
    rt::ui::fadeGraphic(tweens, img, 0.5f, 0.5f);
    rt::ui::fillAmount(tweens, img, 0.25f, 0.5f);
    engine.runFrames(15);
    EXPECT_NEAR(rect->anchoredPosition.y, 50, 1e-3f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    engine.runFrames(15);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);

    rt::Tween punch = rt::ui::punchAnchored(tweens, rect, {20, 0}, 0.25f, 10, 1);
    engine.runFrames(2);
    EXPECT_NE(rect->anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
    engine.runFrames(15);
    EXPECT_FALSE(punch.isActive());
    EXPECT_EQ(rect->anchoredPosition, Vec2(100, 0));
    // Missing elements start nothing.
    EXPECT_FALSE(rt::ui::moveAnchoredX(tweens, nullptr, 1, 1).isActive());
    EXPECT_FALSE(rt::ui::fadeGroup(tweens, nullptr, 1, 1).isActive());
}

}  // namespace
}  // namespace uitest
