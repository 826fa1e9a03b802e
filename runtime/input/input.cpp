#include "runtime/input/input.hpp"

#include <algorithm>

namespace rt {

namespace {

constexpr std::uint8_t kHeld = 1;
constexpr std::uint8_t kDown = 2;  // pressed this frame
constexpr std::uint8_t kUp = 4;    // released this frame
// Released in the same frame it was pressed; the release is applied when the next frame begins.
constexpr std::uint8_t kReleasePending = 8;

bool isEnded(Touch::Phase p) { return p == Touch::Phase::Ended || p == Touch::Phase::Canceled; }

std::size_t indexOf(Key key) { return static_cast<std::size_t>(key); }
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

void Input::beginFrame() {
    for (auto& f : keys_) f = (f & kReleasePending) ? kUp : static_cast<std::uint8_t>(f & kHeld);

    std::erase_if(slots_, [](const TouchSlot& s) { return isEnded(s.touch.phase); });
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
            case EventType::KeyDown: applyKeyDown(e.key); break;
            case EventType::KeyUp: applyKeyUp(e.key); break;
            default: applyPointer(e); break;
        }
    }
    queue_.clear();

    touches_.clear();
    for (auto& s : slots_) {
        Touch& t = s.touch;
        if (t.phase != Touch::Phase::Began) {
            t.deltaPosition = t.position - s.frameStart;
            if (!isEnded(t.phase))
                t.phase = t.deltaPosition == Vec2{} ? Touch::Phase::Stationary : Touch::Phase::Moved;
        }
        touches_.push_back(t);
    }
}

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
    if (!(f & kHeld)) return;
    if (f & kDown)
        f |= kReleasePending;
    else
        f = static_cast<std::uint8_t>((f & ~kHeld) | kUp);
}

Input::TouchSlot* Input::liveTouch(int id) {
    for (auto& s : slots_)
        if (s.touch.fingerId == id && !isEnded(s.touch.phase)) return &s;
    return nullptr;
}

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
                s->endPending = false;
                s->touch.position = e.pos;
            }
            break;
        case EventType::PointerMove:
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

bool Input::getMouseButton(int button) const { return getKey(mouseKey(button)); }
bool Input::getMouseButtonDown(int button) const { return getKeyDown(mouseKey(button)); }
bool Input::getMouseButtonUp(int button) const { return getKeyUp(mouseKey(button)); }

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
    slots_.clear();
    touches_.clear();
    mousePosition_ = {};
}

}  // namespace rt
