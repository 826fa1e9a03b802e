// Floating texts: a text keeps its screen place over its world point while the camera moves,
// and the manager without a template says what is missing.
#include <gtest/gtest.h>

#include "app/engine_setup.hpp"
#include "menus/floating_text.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"

namespace {

// Checks floating texts against a real engine with the game's layers installed, and with the log
// echo switched off. One test compares a text's canvas position with the camera's own projection
// of its world point after each camera move. The other asks a bare manager for a text and reads
// the engine log for its complaint.
struct FloatingTextTest : ::testing::Test {
    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    void SetUp() override { app::installLayers(engine, app::EngineSetup{}); }
};

TEST_F(FloatingTextTest, ATextKeepsItsScreenPlaceOverItsWorldPointAsTheCameraMoves) {
    rt::GameObject* camObj = engine.createObject("MainCamera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition(rt::Vec3(0, 0, -10));
    auto* cam = camObj->addComponent<rt::Camera>();
    cam->orthographicSize = 5;
    rt::GameObject* ui = engine.createObject("Ui");
    auto* canvas = ui->addComponent<rt::Canvas>();
    rt::GameObject* o = engine.createObject("Text", &ui->transform());
    auto* rect = o->addComponent<rt::RectTransform>();
    o->addComponent<rt::UiText>();
    auto* text = o->addComponent<FloatingText>();
    engine.frame();
    // The text is bound to world point (2, 1). With the camera at x = 0, 3 and -1.5 that point
    // lies 2, -1 and 3.5 units from its centre, so both sides are covered.
    text->SetText("+5", rt::Color(1, 1, 0, 1), rt::Vec2(2, 1));
    EXPECT_EQ(text->floatingText->text, "+5");
    for (float x : {0.0f, 3.0f, -1.5f}) {
        SCOPED_TRACE(x);
        camObj->transform().setPosition(rt::Vec3(x, 0.5f, -10));
        engine.frame();
        const rt::Vec3 screen = cam->worldToScreenPoint(rt::Vec3(2, 1, 0));
        // The anchored position is in canvas units, so it is multiplied by the canvas scale before
        // being compared with screen pixels.
        EXPECT_NEAR(rect->anchoredPosition.x * canvas->scale(), screen.x, 0.01f);
        EXPECT_NEAR(rect->anchoredPosition.y * canvas->scale(), screen.y, 0.01f);
    }
}

TEST_F(FloatingTextTest, TheManagerWithoutATemplateSaysSo) {
    auto* manager = engine.createObject("Texts")->addComponent<FloatingTextManager>();
    manager->ShowText(FloatingTextParameter{}, rt::Vec2(0, 0));
    EXPECT_TRUE(engine.log().contains("Need place FloatingText to GameManage object"));
}

}  // namespace
