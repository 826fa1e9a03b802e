/*
 * Checks key naming and the per-frame input state without a window, by calling the event methods
 * of Input directly. The naming tests cover the key table, its aliases and the mapping from SDL
 * keycodes. The state tests follow one pattern: queue events, call beginFrame, then read keys,
 * mouse and touches, since queued events become visible only at that call. KeyState and TouchView
 * gather one frame's results into a single comparable value, so that a sequence of frames reads as
 * a table. Pointer 0 is the mouse throughout, and positive pointer ids are fingers.
 */
#include "runtime/input/input.hpp"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rt {
namespace {

using Phase = Touch::Phase;

// The key's numeric value must equal its place in allKeys(), so adding an enumerator means adding
// its entry at the same position. The set then catches two keys sharing a name, which would make
// keyFromName ambiguous.
TEST(KeyNames, EveryKeyRoundTripsThroughItsNameAndNamesAreUnique) {
    ASSERT_EQ(allKeys().size(), kKeyCount);
    // Holds views rather than copies, so the names have to stay valid while the loop runs.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < allKeys().size(); ++i) {
        Key k = allKeys()[i];
        EXPECT_EQ(static_cast<std::size_t>(k), i);
        std::string_view name = keyName(k);
        ASSERT_FALSE(name.empty()) << "key #" << i;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(keyFromName(name), k) << name;
    }
}

TEST(KeyNames, CanonicalNamesAreTheEnumeratorNames) {
    struct Case { Key key; const char* name; };
    const Case cases[] = {
        {Key::None, "None"},           {Key::A, "A"},
        {Key::Z, "Z"},                 {Key::Alpha0, "Alpha0"},
        {Key::Alpha9, "Alpha9"},       {Key::Keypad0, "Keypad0"},
        {Key::Keypad9, "Keypad9"},     {Key::KeypadEnter, "KeypadEnter"},
        {Key::F1, "F1"},               {Key::F12, "F12"},
        {Key::LeftArrow, "LeftArrow"}, {Key::Space, "Space"},
        {Key::Return, "Return"},       {Key::Escape, "Escape"},
        {Key::LeftControl, "LeftControl"}, {Key::BackQuote, "BackQuote"},
        {Key::Mouse0, "Mouse0"},       {Key::Mouse2, "Mouse2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyName(c.key), c.name);
        EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
    }
    // One past the last key gives an empty name, so a value outside the enum must be caught before
    // any table lookup.
    EXPECT_EQ(keyName(static_cast<Key>(kKeyCount)), "");
}

// Aliases work in one direction only: "Enter" finds Key::Return, whose keyName is still "Return".
// Single digits stand for the number row, not the keypad, and single lower-case letters for the
// letter keys.
TEST(KeyNames, AliasesAreAccepted) {
    struct Case { const char* name; Key key; };
    const Case cases[] = {
        {"Enter", Key::Return}, {"Esc", Key::Escape}, {"0", Key::Alpha0}, {"5", Key::Alpha5},
        {"9", Key::Alpha9},     {"a", Key::A},        {"m", Key::M},      {"z", Key::Z},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
}

// Matching is exact in case and length. "Enter" and "Esc" are accepted elsewhere, but "enter",
// "esc" and "ESC" are not, and surrounding spaces are not trimmed. F0, F13, Alpha10 and Mouse3 sit
// just outside their numbered groups, which catches a parser that reads a prefix and a number
// without checking the range.
TEST(KeyNames, UnknownNamesGiveNothing) {
    const char* names[] = {"",      "leftarrow", "LEFTARROW", " Space", "Space ", "Alpha10", "F13",
                           "F0",    "Mouse3",    "AB",        "enter",  "ESC",    "esc",     "10",
                           "-",     "Ctrl",      "Keypad",    "\xc3\xa4", "Space\n",
                           // Characters between the upper- and lower-case letters.
                           "[",     "_",         "`",         "^"};
    for (const char* n : names) EXPECT_EQ(keyFromName(n), std::nullopt) << '"' << n << '"';
    // A name is not cut short at an embedded NUL.
    EXPECT_EQ(keyFromName(std::string_view("A\0B", 3)), std::nullopt);
}

// SDL does not number all groups in a row: the keypad code for 0 comes after the one for 9, and
// F13 does not follow F12. Offsets from the first key are therefore valid only within a run.
// Letter keycodes are the lower-case characters, which is why 'A' maps to None.
TEST(KeyNames, SdlKeycodesMapToKeys) {
    struct Case { int code; Key key; };
    const Case cases[] = {
        {SDLK_a, Key::A},           {SDLK_q, Key::Q},
        {SDLK_z, Key::Z},           {SDLK_0, Key::Alpha0},
        {SDLK_9, Key::Alpha9},      {SDLK_KP_0, Key::Keypad0},
        {SDLK_KP_1, Key::Keypad1},  {SDLK_KP_9, Key::Keypad9},
        {SDLK_KP_ENTER, Key::KeypadEnter}, {SDLK_KP_PLUS, Key::KeypadPlus},
        {SDLK_KP_MINUS, Key::KeypadMinus}, {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},       {SDLK_UP, Key::UpArrow},
        {SDLK_DOWN, Key::DownArrow}, {SDLK_LEFT, Key::LeftArrow},
        {SDLK_RIGHT, Key::RightArrow}, {SDLK_SPACE, Key::Space},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Return},
        {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_LCTRL, Key::LeftControl}, {SDLK_RCTRL, Key::RightControl},
        {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RALT, Key::RightAlt},
        {SDLK_QUOTE, Key::Quote},   {SDLK_BACKQUOTE, Key::BackQuote},
        {SDLK_LEFTBRACKET, Key::LeftBracket}, {SDLK_BACKSLASH, Key::Backslash},
        // Keys the game has no name for.
        {SDLK_UNKNOWN, Key::None},  {SDLK_F13, Key::None},
        {SDLK_CAPSLOCK, Key::None}, {SDLK_KP_MULTIPLY, Key::None},
        {-1, Key::None},            {'A', Key::None},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFromSdlKeycode(c.code), c.key) << "keycode " << c.code;
}

// Held / pressed-this-frame / released-this-frame as one value, to keep frame tables readable.
struct KeyState {
    // Initialisers in the tests follow this order, so {true, false, false} is a key held since an
    // earlier frame and {false, false, true} one let go in this frame.
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};
// Lets a failed EXPECT_EQ print the three flags by name. It sits in the same namespace as KeyState
// so that GoogleTest finds it through argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const KeyState& s) {
    return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}
KeyState stateOf(const Input& in, Key k) { return {in.getKey(k), in.getKeyDown(k), in.getKeyUp(k)}; }

// The normal life of a key: both held and down in the first frame, held alone while it stays
// pressed, up alone in the frame of the release, and then nothing. Key::Z is checked too, to show
// that one key's press does not leak into another.
TEST(InputKeys, PressHoldReleaseAcrossFrames) {
    Input in;
    in.keyDown(Key::Space);
    EXPECT_FALSE(in.getKey(Key::Space)) << "events wait for the next frame";
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::Space), (KeyState{true, true, false}));
    EXPECT_TRUE(in.anyKey());
    EXPECT_TRUE(in.anyKeyDown());
    EXPECT_EQ(stateOf(in, Key::Z), (KeyState{false, false, false}));

    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::Space), (KeyState{true, false, false}));
    EXPECT_TRUE(in.anyKey());
    EXPECT_FALSE(in.anyKeyDown());

    in.keyDown(Key::Space);  // keyboard auto-repeat is not a new press
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::Space), (KeyState{true, false, false}));

    in.keyUp(Key::Space);
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::Space), (KeyState{false, false, true}));
    EXPECT_FALSE(in.anyKey());

    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::Space), (KeyState{false, false, false}));
}

// A press and release queued together must not cancel out, or game code that polls once a frame
// would miss a quick tap. The key counts as held for the whole first frame and its release is put
// off to the second.
TEST(InputKeys, TapWithinOneFrameLastsExactlyOneFrame) {
    Input in;
    in.keyDown(Key::Z);
    in.keyUp(Key::Z);
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::Z), (KeyState{true, true, false}));
    EXPECT_TRUE(in.anyKeyDown());
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::Z), (KeyState{false, false, true}));
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::Z), (KeyState{false, false, false}));
}

// Covers several presses and releases of one key between two frames. Edges seen in the frame are
// kept, while the last event decides whether the key stays held afterwards.
TEST(InputKeys, EventOrderWithinAFrameDecides) {
    Input in;
    // Tapped, then pressed again before the frame: the key is down at the end, so it stays held.
    in.keyDown(Key::X);
    in.keyUp(Key::X);
    // Without this last press the sequence would be a plain tap and would report up in the next
    // frame. With it, the next frame reports held alone.
    in.keyDown(Key::X);
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::X), (KeyState{true, true, false}));
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::X), (KeyState{true, false, false}));

    // A held key let go and pressed again in one frame reports both edges and stays held.
    in.keyUp(Key::X);
    in.keyDown(Key::X);
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::X), (KeyState{true, true, true}));

    // A tap the frame after a tap: released at the start, pressed again by the new event.
    Input tap;
    // The release put off from the first tap falls in the second frame, where the new press also
    // lands, so that frame shows all three flags. The second tap's own release then moves on to
    // the third frame.
    tap.keyDown(Key::C);
    tap.keyUp(Key::C);
    tap.beginFrame();
    tap.keyDown(Key::C);
    tap.keyUp(Key::C);
    tap.beginFrame();
    EXPECT_EQ(stateOf(tap, Key::C), (KeyState{true, true, true}));
    tap.beginFrame();
    EXPECT_EQ(stateOf(tap, Key::C), (KeyState{false, false, true}));
}

// Three kinds of input with no effect: a release with no press before it, Key::None, and a value
// past the end of the enum. The queries are given the invalid values too, since they must answer
// false instead of reading outside the state.
TEST(InputKeys, StrayReleasesAndInvalidKeysAreIgnored) {
    Input in;
    in.keyUp(Key::A);
    in.keyDown(Key::None);
    in.keyDown(static_cast<Key>(kKeyCount + 7));
    in.beginFrame();
    EXPECT_EQ(stateOf(in, Key::A), (KeyState{false, false, false}));
    EXPECT_FALSE(in.getKey(Key::None));
    EXPECT_FALSE(in.getKey(static_cast<Key>(kKeyCount + 7)));
    EXPECT_FALSE(in.anyKey());
    EXPECT_FALSE(in.anyKeyDown());
}

// The keys are pressed in a different order from the one expected, so the list cannot simply
// follow the events. B is tapped within the frame and is listed once, then drops out in the next.
TEST(InputKeys, HeldKeysAreListedInEnumOrder) {
    Input in;
    in.keyDown(Key::Mouse1);
    in.keyDown(Key::RightArrow);
    in.keyDown(Key::A);
    in.keyDown(Key::Space);
    in.keyDown(Key::B);
    in.keyUp(Key::B);  // still held in this frame
    in.beginFrame();
    EXPECT_EQ(in.heldKeys(), (std::vector<Key>{Key::A, Key::B, Key::RightArrow, Key::Space, Key::Mouse1}));
    in.beginFrame();
    EXPECT_EQ(in.heldKeys(), (std::vector<Key>{Key::A, Key::RightArrow, Key::Space, Key::Mouse1}));
}

// Reset has to clear both the current state and the events still waiting. If the queue survived,
// the Space press would appear at the next beginFrame.
TEST(InputKeys, ResetForgetsHeldKeysTouchesAndQueuedEvents) {
    Input in;
    in.keyDown(Key::LeftArrow);
    in.pointerDown(0, {5, 6});
    in.pointerDown(1, {10, 10});
    in.beginFrame();
    ASSERT_TRUE(in.getKey(Key::LeftArrow));
    // Two pointers are down but only one touch is counted, because pointer 0 went to the mouse.
    ASSERT_EQ(in.touchCount(), 1);
    in.keyDown(Key::Space);  // queued, never applied
    in.reset();
    EXPECT_FALSE(in.getKey(Key::LeftArrow));
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.mousePosition(), (Vec2{0, 0}));
    in.beginFrame();
    EXPECT_TRUE(in.heldKeys().empty());
    EXPECT_FALSE(in.getKeyUp(Key::LeftArrow)) << "reset releases without an edge";
    EXPECT_FALSE(in.getKeyDown(Key::Space));
    EXPECT_FALSE(in.getMouseButtonUp(0));
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.anyKey());
    // Events after a reset work as usual.
    in.keyDown(Key::Space);
    in.beginFrame();
    EXPECT_TRUE(in.getKeyDown(Key::Space));
}

// Pointer 0 sets the mouse position on move, press and release alike, and its press shows both as
// mouse button 0 and as Key::Mouse0. A move without a press changes the position and nothing else.
TEST(InputMouse, PointerZeroDrivesMouseButtonZero) {
    Input in;
    in.pointerMove(0, {3, 4});
    in.beginFrame();
    EXPECT_EQ(in.mousePosition(), (Vec2{3, 4}));
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_FALSE(in.anyKey());

    in.pointerDown(0, {10, 20});
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_TRUE(in.getKeyDown(Key::Mouse0));
    EXPECT_EQ(in.mousePosition(), (Vec2{10, 20}));
    EXPECT_EQ(in.touchCount(), 0) << "the mouse is not a touch";
    EXPECT_TRUE(in.anyKey());

    in.pointerMove(0, {30, 40});
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_FALSE(in.getMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), (Vec2{30, 40}));

    in.pointerUp(0, {35, 45});
    in.beginFrame();
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_TRUE(in.getKeyUp(Key::Mouse0));
    EXPECT_EQ(in.mousePosition(), (Vec2{35, 45}));
}

// A click follows the same tap rule as a key: held in the first frame, up in the second. The
// position is that of the last event, (2, 2), though the press was at (1, 1).
TEST(InputMouse, ClickWithinOneFrameAndOtherButtons) {
    Input in;
    in.pointerDown(0, {1, 1});
    in.pointerUp(0, {2, 2});
    // Other mouse buttons come in as keys, and getMouseButton(1) reads the same state. Button
    // numbers outside 0 to 2 answer false.
    in.keyDown(Key::Mouse1);
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_TRUE(in.getMouseButton(1));
    EXPECT_FALSE(in.getMouseButton(2));
    EXPECT_FALSE(in.getMouseButton(3));
    EXPECT_FALSE(in.getMouseButton(-1));
    EXPECT_EQ(in.mousePosition(), (Vec2{2, 2}));
    in.beginFrame();
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_TRUE(in.getMouseButton(1));
}

// Finger id, phase and motion of every touch this frame, in order.
struct TouchView {
    // Copies of the fields of Touch that the tests compare; delta is the motion since the previous
    // frame.
    int id;
    Phase phase;
    Vec2 position, delta;
    bool operator==(const TouchView&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TouchView& t) {
    return os << "{id " << t.id << ", phase " << static_cast<int>(t.phase) << ", pos " << t.position.x << ","
              << t.position.y << ", delta " << t.delta.x << "," << t.delta.y << "}";
}
// Keeps the order of touches(), so the comparisons below also fix the order in which fingers are
// reported.
std::vector<TouchView> view(const Input& in) {
    std::vector<TouchView> v;
    for (const Touch& t : in.touches()) v.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    return v;
}

// Follows two fingers over six frames. Each must keep its own phase and motion, and an ended
// finger is listed for one more frame before it goes away.
TEST(InputTouch, TwoTouchesTogetherWithTheirPhases) {
    Input in;
    // Frame 1: left thumb on "run", right thumb on "jump".
    in.pointerDown(1, {100, 50});
    in.pointerDown(2, {700, 60});
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{1, Phase::Began, {100, 50}, {0, 0}},
                                                 {2, Phase::Began, {700, 60}, {0, 0}}}));
    EXPECT_TRUE(in.anyKey());
    EXPECT_TRUE(in.anyKeyDown());
    EXPECT_FALSE(in.getMouseButton(0)) << "touches are not the mouse";

    // Frame 2: the jump thumb slides, the run thumb rests.
    in.pointerMove(2, {705, 70});
    // Two moves in one frame add up. The delta is taken from the last frame's position, so it is
    // (710 - 700, 90 - 60) = (10, 30), not the (5, 20) of the second move alone.
    in.pointerMove(2, {710, 90});
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{1, Phase::Stationary, {100, 50}, {0, 0}},
                                                 {2, Phase::Moved, {710, 90}, {10, 30}}}));
    EXPECT_TRUE(in.anyKey());
    EXPECT_FALSE(in.anyKeyDown());

    // Frame 3: the run thumb lifts after a last nudge; its final motion is in the Ended frame.
    in.pointerUp(1, {101, 50});
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{1, Phase::Ended, {101, 50}, {1, 0}},
                                                 {2, Phase::Stationary, {710, 90}, {0, 0}}}));
    // The list index is a position, not a finger id: index 0 holds finger 1 here. Once finger 1 is
    // dropped, finger 2 moves up to index 0.
    EXPECT_EQ(in.touch(0).fingerId, 1);
    EXPECT_EQ(in.touch(1).phase, Phase::Stationary);

    // Frame 4: the ended touch is gone.
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{2, Phase::Stationary, {710, 90}, {0, 0}}}));

    // Frame 5 and 6: the last touch ends and disappears.
    in.pointerUp(2, {710, 90});
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{2, Phase::Ended, {710, 90}, {0, 0}}}));
    EXPECT_FALSE(in.anyKey()) << "an ended touch is not held";
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

// The touch counterpart of a key tap. Began already carries the release position (42, 41) with a
// zero delta, and Ended follows one frame later at the same place.
TEST(InputTouch, TapWithinOneFrameBeginsThenEndsNextFrame) {
    Input in;
    in.pointerDown(3, {40, 40});
    in.pointerUp(3, {42, 41});
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{3, Phase::Began, {42, 41}, {0, 0}}}));
    EXPECT_TRUE(in.anyKey());
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{3, Phase::Ended, {42, 41}, {0, 0}}}));
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

// One finger id may appear twice in a frame: the old touch as Ended and the new one as Began. Code
// that looks a touch up by finger id alone could pick either, so the phase matters as well.
TEST(InputTouch, SameFingerDownAgainAfterEndingKeepsBothEdges) {
    Input in;
    in.pointerDown(1, {10, 10});
    in.beginFrame();
    in.pointerUp(1, {10, 10});
    in.pointerDown(1, {50, 50});
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{1, Phase::Ended, {10, 10}, {0, 0}},
                                                 {1, Phase::Began, {50, 50}, {0, 0}}}));
    in.pointerMove(1, {52, 50});  // goes to the live touch, not the ended one
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{1, Phase::Moved, {52, 50}, {2, 0}}}));
}

// Moves and releases for fingers that are not down, and a press with a negative id, must create no
// touch.
TEST(InputTouch, CancelStrayEventsAndOutOfRangeIndex) {
    Input in;
    in.pointerMove(4, {1, 1});  // never went down
    in.pointerUp(5, {1, 1});
    in.pointerDown(-2, {1, 1});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);

    in.pointerDown(1, {0, 0});
    in.pointerDown(2, {9, 9});
    in.beginFrame();
    // A cancel carries no position, so the touch keeps its last one and a zero delta. It is still
    // reported for one frame, as Canceled.
    in.pointerCancel(1);
    in.beginFrame();
    EXPECT_EQ(view(in), (std::vector<TouchView>{{1, Phase::Canceled, {0, 0}, {0, 0}},
                                                 {2, Phase::Stationary, {9, 9}, {0, 0}}}));
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, 2);
    // An index outside the list, above or below, gives a placeholder with finger id -1 and phase
    // Canceled, so a caller can test it without checking touchCount first.
    EXPECT_EQ(in.touch(1).fingerId, -1);
    EXPECT_EQ(in.touch(-1).fingerId, -1);
    EXPECT_EQ(in.touch(1).phase, Phase::Canceled);
}

}  // namespace
}  // namespace rt
