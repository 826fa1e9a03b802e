// Game pads from synthetic SDL game-controller events through SdlPads into rt::Input: plugging
// in and out, buttons, the left stick inside and past its dead zone, several pads at once.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "runtime/input/input.hpp"
#include "runtime/input/keys.hpp"
#include "runtime/input/sdl_pads.hpp"

namespace rt {
namespace {

// Device index n opens as joystick instance 100 + n; index 9 cannot be opened.
struct InputPads : ::testing::Test {
    Input input;
    // Declared before pads, so it is built first and destroyed last: members go in reverse order,
    // and the close callback below writes into this list for as long as pads may call it.
    std::vector<std::int32_t> closed;
    // Two callbacks stand in for SDL's open and close calls. The first turns a device index into
    // an instance id or gives nullopt for a failed open; the second records which instance was
    // closed, so a test can check it.
    SdlPads pads{[](int index) -> std::optional<std::int32_t> {
                     if (index == 9) return std::nullopt;
                     return 100 + index;
                 },
                 [this](std::int32_t instance) { closed.push_back(instance); }};

    // Expects true for each event sent this way, including those that change nothing, such as a
    // button of instance 777 or a failed open of index 9. The result says the event was a
    // controller event, not that it had an effect.
    void feed(const SDL_Event& e) { EXPECT_TRUE(pads.handle(e, input)); }
    // In an added event SDL puts the device index in which; in the removed, button and axis events
    // it is the instance id. Hence plug(0) here but unplug(100) and button(100, ...) for the same
    // pad.
    void plug(int index) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEADDED;
        e.cdevice.which = index;
        feed(e);
    }
    void unplug(std::int32_t instance) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = instance;
        feed(e);
    }
    void button(std::int32_t instance, Uint8 b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = instance;
        e.cbutton.button = b;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        feed(e);
    }
    // The value is SDL's raw axis reading, -32768 to 32767, with no dead zone applied and y
    // growing downwards.
    void axis(std::int32_t instance, Uint8 a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = instance;
        e.caxis.axis = a;
        e.caxis.value = value;
        feed(e);
    }
    // Events fed before this call show in the queries only after it, so a test feeds, calls
    // frame() and then checks.
    void frame() { input.beginFrame(); }
};

// Index 0 opens as instance 100 and index 9 fails, so both counts are 1. Index 1 brings the count
// to 2, and unplugging 100 closes that one instance and leaves 1.
TEST_F(InputPads, PluggingInAndOutCountsPadsAndAPadThatCannotOpenIsLeftOut) {
    plug(0);
    plug(9);
    frame();
    EXPECT_EQ(input.padCount(), 1);
    EXPECT_EQ(pads.openCount(), 1);
    plug(1);
    frame();
    EXPECT_EQ(input.padCount(), 2);
    unplug(100);
    frame();
    EXPECT_EQ(input.padCount(), 1);
    EXPECT_EQ(closed, (std::vector<std::int32_t>{100}));
    unplug(555);  // never opened: nothing happens
    frame();
    EXPECT_EQ(input.padCount(), 1);
}

// The press gives one frame of getKeyDown, then getKey alone. Letting A go and pressing Start
// before the same frame must report both edges together.
TEST_F(InputPads, ButtonsAreThePadKeysPressedHeldAndReleased) {
    plug(0);
    button(100, SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::PadA));
    EXPECT_TRUE(input.getKey(Key::PadA));
    EXPECT_EQ(input.lastDevice(), InputDevice::Pad);
    frame();
    EXPECT_FALSE(input.getKeyDown(Key::PadA));
    EXPECT_TRUE(input.getKey(Key::PadA));
    button(100, SDL_CONTROLLER_BUTTON_A, false);
    button(100, SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::PadA));
    EXPECT_TRUE(input.getKeyDown(Key::PadStart));

    // A pad the game never heard of presses nothing.
    button(777, SDL_CONTROLLER_BUTTON_B, true);
    frame();
    EXPECT_FALSE(input.getKey(Key::PadB));
}

// One axis reading and what it should become. The stick value is in the game's terms, so its y
// sign is the opposite of SDL's.
struct StickCase {
    Uint8 axis;
    Sint16 value;
    Key held;        // Key::None: at rest
    PadAxis read;
    float stick;     // padStick after the dead zone
};

TEST_F(InputPads, TheStickInsideTheDeadZoneIsAtRestAndPastItHoldsItsDirection) {
    // Dead zone 0.25: 8000 is 0.244 (inside), 16384 is 0.5 (past: (0.5 - 0.25) / 0.75 = 1/3).
    const StickCase cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 8000, Key::None, PadAxis::LeftX, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, -8000, Key::None, PadAxis::LeftX, 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, Key::PadStickRight, PadAxis::LeftX, 1.0f / 3},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, Key::PadStickLeft, PadAxis::LeftX, -1},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, Key::PadStickDown, PadAxis::LeftY, -1},  // SDL's y points down
        {SDL_CONTROLLER_AXIS_LEFTY, -16384, Key::PadStickUp, PadAxis::LeftY, 1.0f / 3},
    };
    plug(0);
    frame();
    // The cases share one pad and run in sequence. Each returns its axis to 0 at the end, because
    // getKeyDown and getKeyUp need a real change: a direction left held would give the next case
    // no fresh press.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << int(c.axis) << " value " << c.value);
        axis(100, c.axis, c.value);
        frame();
        // Checks all four directions, so a reading that also holds a wrong one fails. For
        // Key::None none of the four may be held.
        for (Key k : {Key::PadStickLeft, Key::PadStickRight, Key::PadStickUp, Key::PadStickDown})
            EXPECT_EQ(input.getKey(k), k == c.held) << keyName(k);
        if (c.held != Key::None) {
            EXPECT_TRUE(input.getKeyDown(c.held));
        }
        EXPECT_NEAR(input.padStick(c.read), c.stick, 1e-3f);
        // Back to the middle: released.
        axis(100, c.axis, 0);
        frame();
        if (c.held != Key::None) {
            EXPECT_TRUE(input.getKeyUp(c.held));
        }
        // Exact equality, because a centred stick must read zero itself and not a small remainder.
        EXPECT_EQ(input.padStick(c.read), 0.0f);
    }
}

// Both axes of one push and the full set of directions it should hold.
struct TwoAxisCase {
    const char* what;
    Sint16 x, y;  // SDL's: y grows downwards
    std::vector<Key> held;
};

// Directions depend on both axes together. In the first case y is 9000, about 0.27, which is past
// 0.25 on its own, yet Down is not held because x at 29000 dominates. Each case sets both axes
// anew, so no return to the middle is needed when only held keys are checked.
TEST_F(InputPads, AStickPushHoldsTheDirectionsItPointsAt) {
    const TwoAxisCase cases[] = {
        {"right and a little low: right only", 29000, 9000, {Key::PadStickRight}},
        {"down and right, diagonal: both", 20000, 20000, {Key::PadStickRight, Key::PadStickDown}},
        {"up and a little left: up only", -9000, -29000, {Key::PadStickUp}},
        {"both axes inside the dead zone: none", 7000, -7000, {}},
    };
    plug(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        axis(100, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        axis(100, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        frame();
        std::vector<Key> held;
        for (Key k : {Key::PadStickUp, Key::PadStickDown, Key::PadStickLeft, Key::PadStickRight})
            if (input.getKey(k)) held.push_back(k);
        std::vector<Key> want = c.held;
        // Both lists are sorted so that the comparison is about which keys are held, not the order
        // they were listed or collected in.
        std::sort(want.begin(), want.end());
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, want);
    }
}

// Both pads press the same Key::PadA, so the key stays held until the last pad holding it lets go.
// Only pad 100 pushes the stick, so its removal must release that direction and return the axis to
// zero.
TEST_F(InputPads, UnpluggingReleasesWhatThePadHeldAndAnotherPadKeepsItsOwn) {
    plug(0);
    plug(1);
    button(100, SDL_CONTROLLER_BUTTON_A, true);
    button(101, SDL_CONTROLLER_BUTTON_A, true);
    axis(100, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    frame();
    ASSERT_TRUE(input.getKey(Key::PadStickRight));
    unplug(100);
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::PadStickRight)) << "the pulled pad's stick lets go";
    EXPECT_TRUE(input.getKey(Key::PadA)) << "the other pad still holds A";
    EXPECT_EQ(input.padStick(PadAxis::LeftX), 0.0f);
    unplug(101);
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::PadA));
    EXPECT_EQ(input.padCount(), 0);

    // Plugged back in, a pad takes the lowest free number and plays at once.
    plug(3);
    // Pressed before any frame has run since the plug, so connecting and pressing have to work
    // within the same frame.
    button(103, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::PadDpadLeft));
}

TEST_F(InputPads, LosingTheFocusLetsGoOfWhatPadsHeldButKeepsThemConnected) {
    plug(0);
    button(100, SDL_CONTROLLER_BUTTON_A, true);
    axis(100, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    frame();
    ASSERT_TRUE(input.getKey(Key::PadA));
    // Stands for the loss of focus. The pad stays open and counted; only its held button and stick
    // position are dropped.
    input.reset();
    frame();
    EXPECT_FALSE(input.getKey(Key::PadA));
    EXPECT_FALSE(input.getKey(Key::PadStickLeft));
    EXPECT_EQ(input.padStick(PadAxis::LeftX), 0.0f);
    EXPECT_EQ(input.padCount(), 1);
    // The release that arrives later changes nothing; a new press is a press.
    button(100, SDL_CONTROLLER_BUTTON_A, false);
    frame();
    EXPECT_FALSE(input.getKeyUp(Key::PadA));
    button(100, SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::PadA));
}

// Calls handle directly because feed() expects true. A false result tells the caller that the
// event was not for the pads.
TEST_F(InputPads, OtherEventsAreNotThePads) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.handle(e, input));
}

// Names must lead to a pad key and back to the same text. The ASSERT comes before *k because
// dereferencing an empty optional is undefined.
TEST(InputPadKeys, PadKeysHaveNamesForBindings) {
    for (const char* name : {"PadA", "PadB", "PadStart", "PadDpadLeft", "PadStickRight"}) {
        const auto k = keyFromName(name);
        ASSERT_TRUE(k.has_value()) << name;
        EXPECT_TRUE(isPadKey(*k));
        EXPECT_EQ(keyName(*k), name);
    }
    EXPECT_FALSE(isPadKey(Key::Space));
    EXPECT_FALSE(isPadKey(Key::Mouse2));
}

}  // namespace
}  // namespace rt
