// `--record`: writes the input of a run as a script that `--script` replays exactly. It reads
// what each frame's input showed (pressed, released, pointer down, moved, up) and writes the
// commands that reproduce it, with `wait` lines in between.
#pragma once
#include <fstream>
#include <map>
#include <string>

#include "runtime/math/vec.hpp"

namespace rt {
class Input;
}

namespace app {

class Recorder {
public:
    bool open(const std::string& path, const std::string& header);
    bool isOpen() const { return out_.is_open(); }
    // Call after each frame (whose number is `frame`, counting from 1).
    void afterFrame(const rt::Input& input, long long frame);
    void finish(long long frames);

private:
    void waitUntil(long long frame);
    std::ofstream out_;
    long long written_ = 0;  // frames the script has advanced so far
    std::map<int, rt::Vec2> pointers_;
};

}  // namespace app
