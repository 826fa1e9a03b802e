/*
 * Turns queued raw events into input state that stays the same for a whole frame. Feeding calls
 * only append to the queue; beginFrame first ages the state of the last frame, then applies the
 * events in order, works out stick directions and rebuilds the public touch list. Keys, the mouse
 * button and pad buttons all end up as flags in one array, which the getters read. Touches live in
 * slots that also remember where the frame started and whether an end is still waiting to be
 * shown.
 */
#include "runtime/input/input.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Only this bit carries over from frame to frame; the down and up bits are dropped when the next
// frame begins.
constexpr std::uint8_t kHeld = 1;
constexpr std::uint8_t kDown = 2;  // pressed this frame
constexpr std::uint8_t kUp = 4;    // released this frame
// Released in the same frame it was pressed; the release is applied when the next frame begins.
constexpr std::uint8_t kReleasePending = 8;

bool isEnded(Touch::Phase p) { return p == Touch::Phase::Ended || p == Touch::Phase::Canceled; }

std::size_t indexOf(Key key) { return static_cast<std::size_t>(key); }
// Key::None is rejected here, so its flags are never set and asking for it reads as not pressed.
bool isValid(Key key) { return key != Key::None && indexOf(key) < kKeyCount; }

Key mouseKey(int button) {
    switch (button) {
        case 0: return Key::Mouse0;
        case 1: return Key::Mouse1;
        case 2: return Key::Mouse2;
        default: return Key::None;
    }
}

}  // namespace

void Input::keyDown(Key key) { queue_.push_back({EventType::KeyDown, key, 0, {}}); }
void Input::keyUp(Key key) { queue_.push_back({EventType::KeyUp, key, 0, {}}); }
void Input::pointerDown(int id, Vec2 p) { queue_.push_back({EventType::PointerDown, Key::None, id, p}); }
void Input::pointerMove(int id, Vec2 p) { queue_.push_back({EventType::PointerMove, Key::None, id, p}); }
void Input::pointerUp(int id, Vec2 p) { queue_.push_back({EventType::PointerUp, Key::None, id, p}); }
void Input::pointerCancel(int id) { queue_.push_back({EventType::PointerCancel, Key::None, id, {}}); }

void Input::padConnected(int pad) { queue_.push_back({EventType::PadConnect, Key::None, pad, {}}); }
void Input::padDisconnected(int pad) { queue_.push_back({EventType::PadDisconnect, Key::None, pad, {}}); }
void Input::padButton(int pad, Key button, bool down) {
    queue_.push_back({down ? EventType::PadButtonDown : EventType::PadButtonUp, button, pad, {}});
}
// The axis number travels in the unused y of the position: LeftX as 0, LeftY as 1. applyPad turns
// it back into an index.
void Input::padAxis(int pad, PadAxis axis, float value) {
    queue_.push_back({EventType::PadAxisMove, Key::None, pad, {value, static_cast<float>(axis)}});
}

// The upper limit keeps the divisor in padStick at 0.05 or more.
void Input::setPadDeadZone(float deadZone) { padDeadZone_ = std::clamp(deadZone, 0.0f, 0.95f); }

void Input::beginFrame() {
    // A quick tap reads 3 after the press and 11 after the release, both in one frame. The next
    // frame turns 11 into 4, released, and the one after that into 0.
    for (auto& f : keys_) f = (f & kReleasePending) ? kUp : static_cast<std::uint8_t>(f & kHeld);

    // Ended touches have been visible for one frame and go now. This must come before the loop
    // below, or a delayed end would be erased before anyone saw it.
    std::erase_if(slots_, [](const TouchSlot& s) { return isEnded(s.touch.phase); });
    // Movement is measured from here, so whatever a finger moved in the frame it began never shows
    // up as a delta.
    for (auto& s : slots_) {
        s.frameStart = s.touch.position;
        s.touch.deltaPosition = {};
        if (s.endPending) {
            s.endPending = false;
            s.touch.phase = s.pendingPhase;
        } else {
            s.touch.phase = Touch::Phase::Stationary;
        }
    }

    for (const Event& e : queue_) {
        switch (e.type) {
            case EventType::KeyDown:
                applyKeyDown(e.key);
                if (isValid(e.key)) lastDevice_ = isPadKey(e.key) ? InputDevice::Pad : InputDevice::Keyboard;
                break;
            case EventType::KeyUp: applyKeyUp(e.key); break;
            case EventType::PadConnect:
            case EventType::PadDisconnect:
            case EventType::PadButtonDown:
            case EventType::PadButtonUp:
            case EventType::PadAxisMove: applyPad(e); break;
            default:
                if (e.type == EventType::PointerDown && e.id >= 0)
                    lastDevice_ = e.id == 0 ? InputDevice::Mouse : InputDevice::Touch;
                applyPointer(e);
                break;
        }
    }
    // Cleared only after the loop, because clearing invalidates the event being read.
    queue_.clear();
    for (auto& p : pads_)
        if (p.stickMoved) updateStickKeys(p);

    touches_.clear();
    for (auto& s : slots_) {
        Touch& t = s.touch;
        // A new touch keeps its phase and zero delta even if it moved in the same frame. An ended
        // one still gets its last movement, but not a new phase.
        if (t.phase != Touch::Phase::Began) {
            t.deltaPosition = t.position - s.frameStart;
            if (!isEnded(t.phase))
                t.phase = t.deltaPosition == Vec2{} ? Touch::Phase::Stationary : Touch::Phase::Moved;
        }
        touches_.push_back(t);
    }
}

// A repeated press of a held key does not set the down bit again, so key repeat from the system is
// not seen as new presses.
void Input::applyKeyDown(Key key) {
    if (!isValid(key)) return;
    auto& f = keys_[indexOf(key)];
    if (f & kHeld)
        f &= static_cast<std::uint8_t>(~kReleasePending);  // down again before the frame: still held
    else
        f |= kHeld | kDown;
}

void Input::applyKeyUp(Key key) {
    if (!isValid(key)) return;
    auto& f = keys_[indexOf(key)];
    // A release without a press, such as one arriving after reset, leaves no up flag.
    if (!(f & kHeld)) return;
    if (f & kDown)
        f |= kReleasePending;
    else
        f = static_cast<std::uint8_t>((f & ~kHeld) | kUp);
}

// One finger id can have two slots in a frame, an ended one and a new one; only the one not yet
// ended is returned. The pointer is valid until slots_ changes.
Input::TouchSlot* Input::liveTouch(int id) {
    for (auto& s : slots_)
        if (s.touch.fingerId == id && !isEnded(s.touch.phase)) return &s;
    return nullptr;
}

// A touch that began this frame stays Began and only notes its end, which beginFrame applies next
// time. Otherwise a quick tap would never be seen as begun.
void Input::endTouch(TouchSlot& slot, Touch::Phase phase) {
    if (slot.touch.phase == Touch::Phase::Began) {
        slot.endPending = true;
        slot.pendingPhase = phase;
    } else {
        slot.touch.phase = phase;
    }
}

void Input::applyPointer(const Event& e) {
    if (e.id < 0) return;
    if (e.id == 0) {
        // A cancel event carries no position, so the mouse stays where it was last seen.
        if (e.type != EventType::PointerCancel) mousePosition_ = e.pos;
        if (e.type == EventType::PointerDown) applyKeyDown(Key::Mouse0);
        if (e.type == EventType::PointerUp || e.type == EventType::PointerCancel) applyKeyUp(Key::Mouse0);
        return;
    }
    TouchSlot* s = liveTouch(e.id);
    switch (e.type) {
        case EventType::PointerDown:
            if (!s) {
                // A finger that ended earlier this frame keeps its Ended entry; the new press is
                // a separate touch so neither the end nor the begin is lost.
                TouchSlot slot;
                slot.touch = {e.id, e.pos, {}, Touch::Phase::Began};
                slot.frameStart = e.pos;
                slots_.push_back(slot);
            } else {
                // Pressed again before the delayed end was shown: the end is dropped and it goes
                // on as one touch.
                s->endPending = false;
                s->touch.position = e.pos;
            }
            break;
        case EventType::PointerMove:
            // After a delayed lift the slot still counts as live, so this check keeps later moves
            // from shifting the lifted finger.
            if (s && !s->endPending) s->touch.position = e.pos;
            break;
        case EventType::PointerUp:
            if (s && !s->endPending) {
                s->touch.position = e.pos;
                endTouch(*s, Touch::Phase::Ended);
            }
            break;
        case EventType::PointerCancel:
            if (s && !s->endPending) endTouch(*s, Touch::Phase::Canceled);
            break;
        default: break;
    }
}

Input::PadSlot* Input::pad(int id) {
    for (auto& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::setPadKey(PadSlot& slot, Key key, bool down) {
    const bool had = std::find(slot.held.begin(), slot.held.end(), key) != slot.held.end();
    // Leaving early when nothing changes keeps a key at most once in the list, and lets
    // updateStickKeys report every direction each time.
    if (down == had) return;
    if (down) slot.held.push_back(key);
    else std::erase(slot.held, key);
    auto holds = [key](const PadSlot& p) { return std::find(p.held.begin(), p.held.end(), key) != p.held.end(); };
    // Counted after this pad's own list was updated, so a release reaches the key only when no
    // other pad holds it.
    const bool anyHolds = std::any_of(pads_.begin(), pads_.end(), holds);
    if (down && !(flags(key) & kHeld)) {
        applyKeyDown(key);
        lastDevice_ = InputDevice::Pad;
    } else if (!down && !anyHolds) {
        applyKeyUp(key);
    }
}

void Input::applyPad(const Event& e) {
    if (e.type == EventType::PadConnect) {
        // Connecting a pad that is already known keeps its held keys and stick.
        if (!pad(e.id)) pads_.push_back(PadSlot{e.id, {}, {0, 0}, false});
        return;
    }
    PadSlot* p = pad(e.id);
    if (!p) return;
    switch (e.type) {
        case EventType::PadDisconnect: {
            // A copy, because setPadKey erases from the pad's own list while this loop runs. The
            // releases need the slot, so it is removed last.
            const std::vector<Key> held = p->held;
            for (Key k : held) setPadKey(*p, k, false);
            // Copied out because erase_if moves elements while it runs, and p may then point at
            // another pad.
            const int id = p->id;
            std::erase_if(pads_, [id](const PadSlot& s) { return s.id == id; });
            break;
        }
        case EventType::PadButtonDown:
        case EventType::PadButtonUp:
            // The stick directions follow the stick; a feeder cannot press them as buttons.
            if (isPadKey(e.key) && e.key < Key::PadStickUp) setPadKey(*p, e.key, e.type == EventType::PadButtonDown);
            break;
        case EventType::PadAxisMove: {
            const int axis = static_cast<int>(e.pos.y);
            if (axis < 0 || axis > 1) break;
            p->axes[axis] = std::clamp(e.pos.x, -1.0f, 1.0f);
            p->stickMoved = true;
            break;
        }
        default: break;
    }
}

void Input::updateStickKeys(PadSlot& p) {
    // A direction holds when the stick is past the dead zone and points within 67.5 degrees of
    // it: straight and diagonal pushes hold one or two directions, but running with the stick a
    // little low is not also "down" (which drops through platforms). Worked out once both axes
    // of the frame are in, so that the order of their events cannot flick a direction on and off.
    p.stickMoved = false;
    const float x = p.axes[0], y = p.axes[1];
    // The larger axis alone decides whether the stick has left its rest.
    const bool moved = std::max(std::fabs(x), std::fabs(y)) >= padDeadZone_;
    constexpr float kTan675 = 2.4142136f;
    auto holds = [&](float along, float across) {
        // With x 0.9 and y -0.3, down fails as 0.3 * 2.41 is below 0.9, so only right holds; at
        // 0.7 and 0.7 two directions hold. The last test drops tiny components: at dead zone 0.25,
        // x 0.25 with y 0.11 is only right, as 0.11 is under 0.125.
        return moved && along > 0 && along * kTan675 >= std::fabs(across) && along >= padDeadZone_ * 0.5f;
    };
    setPadKey(p, Key::PadStickRight, holds(x, y));
    setPadKey(p, Key::PadStickLeft, holds(-x, y));
    setPadKey(p, Key::PadStickUp, holds(y, x));
    setPadKey(p, Key::PadStickDown, holds(-y, x));
}

// Each axis is judged by itself, so the two results may come from different pads. With dead zone
// 0.25 a raw 0.625 gives 0.375 / 0.75 = 0.5, and the sign is put back at the end.
float Input::padStick(PadAxis axis) const {
    float best = 0;
    for (const auto& p : pads_) {
        const float v = p.axes[static_cast<int>(axis)];
        if (std::fabs(v) < padDeadZone_ || std::fabs(v) <= std::fabs(best)) continue;
        best = v;
    }
    if (best == 0) return 0;
    const float beyond = (std::fabs(best) - padDeadZone_) / (1.0f - padDeadZone_);
    return best < 0 ? -beyond : beyond;
}

std::uint8_t Input::flags(Key key) const { return indexOf(key) < kKeyCount ? keys_[indexOf(key)] : 0; }

bool Input::getKey(Key key) const { return flags(key) & kHeld; }
bool Input::getKeyDown(Key key) const { return flags(key) & kDown; }
bool Input::getKeyUp(Key key) const { return flags(key) & kUp; }

bool Input::anyKey() const {
    if (std::any_of(keys_.begin(), keys_.end(), [](std::uint8_t f) { return f & kHeld; })) return true;
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return !isEnded(t.phase); });
}

bool Input::anyKeyDown() const {
    if (std::any_of(keys_.begin(), keys_.end(), [](std::uint8_t f) { return f & kDown; })) return true;
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == Touch::Phase::Began; });
}

// Other button numbers become Key::None, which never has a flag set.
bool Input::getMouseButton(int button) const { return getKey(mouseKey(button)); }
bool Input::getMouseButtonDown(int button) const { return getKeyDown(mouseKey(button)); }
bool Input::getMouseButtonUp(int button) const { return getKeyUp(mouseKey(button)); }

// The reference points into the frame's list, so it must not be kept past the next beginFrame or
// reset.
const Touch& Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) return noTouch_;
    return touches_[static_cast<std::size_t>(index)];
}

std::vector<Key> Input::heldKeys() const {
    std::vector<Key> held;
    for (Key k : allKeys())
        if (getKey(k)) held.push_back(k);
    return held;
}

void Input::reset() {
    queue_.clear();
    keys_.fill(0);
    for (auto& p : pads_) {
        // If the list stayed filled, setPadKey would take the next press for no change and ignore
        // it.
        p.held.clear();
        p.axes[0] = p.axes[1] = 0;
    }
    slots_.clear();
    touches_.clear();
    mousePosition_ = {};
}

}  // namespace rt
