// Keyboard, pointer and touch state for one frame. The window (or a test script) feeds raw
// events at any time; they take effect together when the next frame begins, so every object
// sees the same input for the whole frame.
//
// Game pads are fed the same way (by the window from SDL's game-controller events, or by a
// test): their buttons become the Pad keys of keys.hpp, held while any connected pad holds
// them, and the left stick is read through a dead zone, past which it also holds the
// PadStick keys of its direction. The layer knows nothing of what the game does with them.
//
// Screen positions are in pixels with the origin at the bottom-left corner and y pointing up,
// like world space. The window converts from SDL's top-left origin before feeding them here.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/input/keys.hpp"
#include "runtime/math/vec.hpp"

namespace rt {

struct Touch {
    int fingerId = -1;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame; zero in the frame it began
    enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Canceled;
};

// The left stick's axes; y points up, like world space.
enum class PadAxis : std::uint8_t { LeftX, LeftY };

// Where the player's last press came from.
enum class InputDevice : std::uint8_t { None, Keyboard, Mouse, Touch, Pad };

class Input {
public:
    // The stick is at rest below this (a worn stick never returns exactly to the middle).
    static constexpr float kDefaultPadDeadZone = 0.25f;

    // Feeding. Pointer id 0 is the mouse (its button is also the key Mouse0); ids from 1 up are
    // touches. Negative ids and Key::None are ignored.
    void keyDown(Key key);
    void keyUp(Key key);
    void pointerDown(int id, Vec2 screenPos);
    void pointerMove(int id, Vec2 screenPos);
    void pointerUp(int id, Vec2 screenPos);
    // The system took the pointer away (not a release by the player): a touch ends as Canceled.
    void pointerCancel(int id);
    // Pads, by the feeder's pad number (0 and up). Disconnecting releases what the pad held.
    // A button is a pad key other than the PadStick ones; an axis value is in -1..1 (clamped).
    // Events of a pad that is not connected are ignored.
    void padConnected(int pad);
    void padDisconnected(int pad);
    void padButton(int pad, Key button, bool down);
    void padAxis(int pad, PadAxis axis, float value);

    // Applies the queued events in order. Something pressed and released before a frame began
    // (a quick tap) still counts as pressed and held for this frame and is released in the
    // next, so a tap is never lost between two frames.
    void beginFrame();

    bool getKey(Key key) const;      // held
    bool getKeyDown(Key key) const;  // pressed this frame
    bool getKeyUp(Key key) const;    // released this frame
    bool anyKey() const;             // any key, mouse button or touch held
    bool anyKeyDown() const;         // any of them pressed this frame

    Vec2 mousePosition() const { return mousePosition_; }
    // Buttons 0..2 are the keys Mouse0..Mouse2; other buttons are never down.
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    // Touches down this frame, and those that ended this frame (phase Ended or Canceled, gone
    // in the next), in the order they began.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // An index outside 0..touchCount()-1 gives a touch with fingerId -1 and phase Canceled.
    const Touch& touch(int index) const;
    std::span<const Touch> touches() const { return touches_; }

    // Connected pads.
    int padCount() const { return static_cast<int>(pads_.size()); }
    // The stick position through the dead zone: 0 inside it, then rising from 0 at its edge to
    // ±1 at the end of the travel. Of several pads the one pushed furthest counts.
    float padStick(PadAxis axis) const;
    float padDeadZone() const { return padDeadZone_; }
    void setPadDeadZone(float deadZone);
    // What the last press came from (a key, a pad button or stick push, the mouse, a touch).
    InputDevice lastDevice() const { return lastDevice_; }

    // Held keys in enum order, for dumps and logs.
    std::vector<Key> heldKeys() const;
    // Forgets everything: held keys, pad buttons and sticks and touches (without release
    // events), queued events and the mouse position; pads stay connected. Used when the window
    // loses focus and releases would never arrive.
    // The cursor's visibility is a wish of the game, not input state: it stays.
    void reset();

    // Whether the system cursor shows over the window. The game asks (an object that follows the
    // pointer hides it); the window applies it, headless runs only keep the flag.
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

private:
    enum class EventType : std::uint8_t {
        KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel,
        PadConnect, PadDisconnect, PadButtonDown, PadButtonUp, PadAxisMove
    };
    struct Event {
        EventType type;
        Key key;
        int id;
        Vec2 pos;  // for PadAxisMove: x is the value, y the axis
    };
    // One connected pad: the pad keys it holds and its raw stick.
    struct PadSlot {
        int id = 0;
        std::vector<Key> held;
        float axes[2] = {0, 0};
        bool stickMoved = false;  // an axis event came since the directions were worked out
    };
    struct TouchSlot {
        Touch touch;
        Vec2 frameStart;
        // Lifted (or canceled) in the frame it began: reported as down now, as ended next frame.
        bool endPending = false;
        Touch::Phase pendingPhase = Touch::Phase::Ended;
    };

    void applyPad(const Event& e);
    PadSlot* pad(int id);
    // Presses or releases a pad key as the union of what the pads hold.
    void setPadKey(PadSlot& slot, Key key, bool down);
    void updateStickKeys(PadSlot& slot);
    void applyKeyDown(Key key);
    void applyKeyUp(Key key);
    void applyPointer(const Event& e);
    void endTouch(TouchSlot& slot, Touch::Phase phase);
    TouchSlot* liveTouch(int id);
    std::uint8_t flags(Key key) const;

    std::vector<Event> queue_;
    std::array<std::uint8_t, kKeyCount> keys_{};
    std::vector<TouchSlot> slots_;
    std::vector<Touch> touches_;
    std::vector<PadSlot> pads_;
    float padDeadZone_ = kDefaultPadDeadZone;
    InputDevice lastDevice_ = InputDevice::None;
    Vec2 mousePosition_;
    Touch noTouch_;
    bool cursorVisible_ = true;
};

}  // namespace rt
