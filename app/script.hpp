// Scripts: timed input and queries for headless runs and replays (the command table is in
// docs/playing.md). Each query prints one JSON object on a line; two runs with the same data,
// seed and script print the same bytes.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace rt {
class Engine;
}

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // the text after the first n arguments, for values with spaces
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // malformed lines ("file:line: ..."), skipped
};

Script parseScript(const std::string& text, const std::string& fileName);

// What the runner asks of the program's other layers; each may be empty.
struct ScriptHooks {
    // JSON text of a list of the sounds played since the last call.
    std::function<std::string()> sounds;
    // Draws the current frame and saves it; returns an error text, empty on success.
    std::function<std::string(const std::string& path)> screenshot;
};

class ScriptRunner {
public:
    ScriptRunner(rt::Engine& engine, Script script, std::ostream& out, ScriptHooks hooks = {});
    // Call before each frame: runs the commands due now. False once the script has ended or
    // quit: no frame is due from it any more.
    bool beforeFrame();
    bool quitRequested() const { return quit_; }

private:
    void execute(const ScriptCommand& c);
    void report(const ScriptCommand& c, const std::string& message);

    rt::Engine& engine_;
    Script script_;
    std::ostream& out_;
    ScriptHooks hooks_;
    std::size_t next_ = 0;
    long long waitLeft_ = 0;
    bool quit_ = false;
};

}  // namespace app
