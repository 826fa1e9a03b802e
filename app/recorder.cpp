#include "app/recorder.hpp"

#include <sstream>

#include "runtime/input/input.hpp"

namespace app {

bool Recorder::open(const std::string& path, const std::string& header) {
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    out_ << "# recorded input; replay with the same options and --script\n# " << header << "\n";
    return true;
}

void Recorder::waitUntil(long long frame) {
    // Commands before frame f are read after f - 1 frames have run.
    long long target = frame - 1;
    if (target > written_) {
        out_ << "wait " << (target - written_) << "\n";
        written_ = target;
    }
}

void Recorder::afterFrame(const rt::Input& input, long long frame) {
    if (!out_) return;
    for (rt::Key key : rt::allKeys()) {
        if (key == rt::Key::None || key == rt::Key::Mouse0) continue;  // the mouse goes as a pointer
        const bool down = input.getKeyDown(key), up = input.getKeyUp(key);
        if (!down && !up) continue;
        waitUntil(frame);
        // Both in one frame: a tap (pressed, then up by the frame's end) or a key let go and
        // taken again (held at the end). The order written must leave the key as it ended.
        if (down && up && input.getKey(key)) {
            out_ << "release " << rt::keyName(key) << "\npress " << rt::keyName(key) << "\n";
            continue;
        }
        if (down) out_ << "press " << rt::keyName(key) << "\n";
        if (up) out_ << "release " << rt::keyName(key) << "\n";
    }
    auto pointer = [&](const char* what, int id, rt::Vec2 p) {
        waitUntil(frame);
        out_ << "pointer " << what << " " << p.x << " " << p.y;
        if (id != 0) out_ << " " << id;
        out_ << "\n";
    };
    rt::Vec2 mouse = input.mousePosition();
    if (input.getMouseButtonDown(0)) {
        pointer("down", 0, mouse);
        pointers_[0] = mouse;
    } else if (input.getMouseButton(0) && pointers_.count(0) && !(pointers_[0] == mouse)) {
        pointer("move", 0, mouse);
        pointers_[0] = mouse;
    }
    if (input.getMouseButtonUp(0)) {
        pointer("up", 0, mouse);
        pointers_.erase(0);
    }
    for (const auto& t : input.touches()) {
        using Phase = rt::Touch::Phase;
        if (t.phase == Phase::Began) pointer("down", t.fingerId, t.position);
        else if (t.phase == Phase::Moved) pointer("move", t.fingerId, t.position);
        else if (t.phase == Phase::Ended || t.phase == Phase::Canceled) pointer("up", t.fingerId, t.position);
    }
    out_.flush();
}

void Recorder::finish(long long frames) {
    if (!out_) return;
    waitUntil(frames + 1);
    out_ << "quit\n";
    out_.close();
}

}  // namespace app
