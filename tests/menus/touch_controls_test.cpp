// The on-screen buttons' visibility: by the last input, by the stored setting, by the program's
// request, and the settings switch that stores the choice.
#include "menus/touch_controls.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/storage/store.hpp"
#include "runtime/ui/ui_system.hpp"

namespace {

// Checks when TouchControls is shown, through its shown flag and, at the start, the alpha and
// raycast blocking of its group. The constructor registers the interface components itself, since
// no program layers are installed here. The tests set the store, a TouchControlsRequest or the
// engine's input and read the result after a frame. panel() already runs one frame, so the
// component has been through an update before a test acts on it.
class TouchControlsTest : public ::testing::Test {
protected:
    TouchControlsTest() : engine(rt::EngineConfig{.echoLog = false}) { rt::registerUiComponents(); }
    TouchControls* panel() {
        auto* c = engine.createObject("Controls")->addComponent<TouchControls>();
        engine.frame();
        return c;
    }
    rt::Engine engine;
};

struct StartCase {
    const char* what;
    bool stored, requested;
    bool shown;
};

TEST_F(TouchControlsTest, HiddenOnAComputerUnlessTheSettingOrTheOptionAsks) {
    const StartCase cases[] = {
        {"nothing asks", false, false, false},
        {"the stored setting", true, false, true},
        {"the option", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case keeps a stored key or a request from leaking into the next;
        // both are in place before the component is created.
        rt::Engine e(rt::EngineConfig{.echoLog = false});
        if (c.stored) e.store().setInt(TouchControls::kStoreKey, 1);
        if (c.requested) {
            auto r = std::make_unique<TouchControlsRequest>();
            r->alwaysShown = true;
            e.addSystem(std::move(r));
        }
        auto* t = e.createObject("Controls")->addComponent<TouchControls>();
        e.frame();
        EXPECT_EQ(t->shown, c.shown);
        ASSERT_TRUE(t->group);
        // Hidden means fully transparent and not blocking raycasts, so the unseen buttons do not
        // catch presses.
        EXPECT_EQ(t->group->alpha, c.shown ? 1.0f : 0.0f);
        EXPECT_EQ(t->group->blocksRaycasts, c.shown);
        // Keys do not hide what was asked for.
        e.input().keyDown(rt::Key::Space);
        e.frame();
        EXPECT_EQ(t->shown, c.shown);
    }
}

TEST_F(TouchControlsTest, ATouchShowsThemAndAKeyOrPadPressHidesThemAgain) {
    TouchControls* t = panel();
    engine.input().pointerDown(0, {10, 10});  // the mouse is no touch
    engine.frame();
    EXPECT_FALSE(t->shown);
    // The position is the same as the mouse's, so only the pointer id, 1 instead of 0, makes this
    // a touch.
    engine.input().pointerDown(1, {10, 10});
    engine.frame();
    EXPECT_TRUE(t->shown);
    engine.input().pointerUp(1, {10, 10});
    engine.frame();
    EXPECT_TRUE(t->shown) << "lifting the finger keeps them";
    engine.input().padConnected(0);
    engine.input().padButton(0, rt::Key::PadA, true);
    engine.frame();
    EXPECT_FALSE(t->shown);
}

TEST_F(TouchControlsTest, TheSettingsSwitchStoresTheChoice) {
    TouchControls* t = panel();
    t->SetAlwaysShown(true);
    EXPECT_TRUE(t->shown);
    EXPECT_EQ(engine.store().getInt(TouchControls::kStoreKey), 1);
    t->SetAlwaysShown(false);
    EXPECT_FALSE(t->shown);
    // Switching off removes the key instead of storing 0.
    EXPECT_FALSE(engine.store().hasKey(TouchControls::kStoreKey));
}

}  // namespace
