/*
 * Turns script text into checked commands and runs them against the engine between frames.
 * parseScript does the checking up front: a bad line becomes an error text, a good one a command,
 * so execute can convert arguments without testing them again. The runner's beforeFrame carries
 * out commands until a wait, a quit or the end of the list, and must be called once ahead of each
 * frame for the waits to count right. Queries and failures are written as one JSON object a line,
 * with the frame number first because ordered_json keeps the order in which keys are set.
 */
#include "app/script.hpp"

#include <charconv>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/world_query.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"

namespace app {

using OJson = nlohmann::ordered_json;

namespace {

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The text after the first n words of a line.
std::string afterWords(const std::string& s, std::size_t n) {
    // Each turn skips blanks and then one word. For "set Root Probe storeKey two  words " and n =
    // 4 the result is "two  words": blanks inside the value stay and those around it go. With
    // fewer than n words the result is empty.
    std::size_t i = 0;
    for (std::size_t k = 0; k < n; ++k) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::string r = s.substr(i);
    while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
    return r;
}

// The number must use up the whole text: "12x" stops at the x and fails, as do an empty text and a
// value too large for long long.
bool toInt(const std::string& s, long long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool toFloat(const std::string& s, float& v) {
    char* end = nullptr;
    v = std::strtof(s.c_str(), &end);
    // Empty text needs its own test, because strtof then stops where it began, which is also the
    // end.
    return !s.empty() && end == s.c_str() + s.size();
}

// One row of the command table. The argument counts leave out the verb itself, and form is the
// text shown for a malformed line.
struct Shape {
    const char* verb;
    std::size_t minArgs;
    std::size_t maxArgs;  // SIZE_MAX: any
    const char* form;
};

// Script lines and the world's texts may hold bytes that are not UTF-8 (a typo, a hostile
// script): the output replaces them rather than failing to write the line.
std::string jsonLine(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

constexpr std::size_t kAny = static_cast<std::size_t>(-1);
// parseScript accepts just the verbs listed here, while their effect sits in execute. A new verb
// needs a row here and a branch there; with the row alone it would parse and then do nothing.
const Shape kShapes[] = {
    {"wait", 1, 1, "wait N"},
    {"press", 1, 1, "press KEY"},
    {"release", 1, 1, "release KEY"},
    {"tap", 1, 1, "tap KEY"},
    {"click", 2, 2, "click X Y"},
    {"pointer", 3, 4, "pointer down|move|up X Y [ID]"},
    {"dump", 2, kAny, "dump PATH COMPONENT [FIELD...]"},
    {"find", 1, 1, "find TAG-or-TYPE"},
    {"call", 3, kAny, "call PATH COMPONENT OPERATION [ARGS...]"},
    {"set", 4, kAny, "set PATH COMPONENT FIELD VALUE"},
    {"prefs", 1, 1, "prefs KEY"},
    {"log", 0, 0, "log"},
    {"sounds", 0, 0, "sounds"},
    {"shot", 1, 1, "shot FILE.png"},
    {"quit", 0, 0, "quit"},
};

}  // namespace

// A bad line is left out and the lines after it are still taken, so one mistake does not stop the
// script. The caller finds the mistakes in errors.
Script parseScript(const std::string& text, const std::string& fileName) {
    Script s;
    s.file = fileName;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before comments and blank lines are dropped, so that messages give the line as
        // an editor shows it.
        ++n;
        // The cut is made at the first # wherever it stands, so no argument or value can contain
        // one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = n;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        const Shape* shape = nullptr;
        for (const auto& sh : kShapes)
            if (c.verb == sh.verb) shape = &sh;
        std::string where = fileName + ":" + std::to_string(n) + ": ";
        if (!shape) {
            s.errors.push_back(where + "unknown command \"" + c.verb + "\"");
            continue;
        }
        if (c.args.size() < shape->minArgs || (shape->maxArgs != kAny && c.args.size() > shape->maxArgs)) {
            s.errors.push_back(where + "malformed command, expected: " + shape->form);
            continue;
        }
        if (c.verb == "wait") {
            long long w = 0;
            // A negative count must not get through: beforeFrame would neither run commands nor
            // count it down, and the script would end there.
            if (!toInt(c.args[0], w) || w < 0) {
                s.errors.push_back(where + "wait needs a frame count of 0 or more, got \"" + c.args[0] + "\"");
                continue;
            }
        }
        if (c.verb == "press" || c.verb == "release" || c.verb == "tap") {
            // execute dereferences the result of keyFromName without a test and relies on this
            // check.
            if (!rt::keyFromName(c.args[0])) {
                s.errors.push_back(where + "unknown key name \"" + c.args[0] + "\"");
                continue;
            }
        }
        if (c.verb == "click" || c.verb == "pointer") {
            // Index of X among the arguments, past the action word that pointer has. In "pointer
            // down 10 20 3" X is argument 1, Y is 2 and the optional id is 3; in "click 10 20" X
            // is argument 0.
            std::size_t first = c.verb == "pointer" ? 1 : 0;
            if (c.verb == "pointer" && c.args[0] != "down" && c.args[0] != "up" && c.args[0] != "move") {
                s.errors.push_back(where + "malformed command, expected: pointer down|move|up X Y [ID]");
                continue;
            }
            float f = 0;
            long long id = 0;
            bool ok = toFloat(c.args[first], f) && toFloat(c.args[first + 1], f);
            if (c.args.size() > first + 2) ok = ok && toInt(c.args[first + 2], id) && id >= 0;
            if (!ok) {
                s.errors.push_back(where + "malformed position, expected numbers X Y (and a pointer id)");
                continue;
            }
        }
        // The four words dropped are the verb, path, component and field. The value is taken from
        // the line itself because splitting into words loses its spacing.
        if (c.verb == "set") c.rest = afterWords(line, 4);
        s.commands.push_back(std::move(c));
    }
    return s;
}

ScriptRunner::ScriptRunner(rt::Engine& engine, Script script, std::ostream& out, ScriptHooks hooks)
    : engine_(engine), script_(std::move(script)), out_(out), hooks_(std::move(hooks)) {
    // Errors found in parsing are written out here, ahead of the output of any command, whatever
    // line they came from.
    for (const auto& e : script_.errors) {
        engine_.log().error(e);
        OJson j;
        j["frame"] = engine_.time().frameCount();
        j["error"] = e;
        out_ << jsonLine(j) << '\n';
    }
}

// For "wait 2" the loop stops with waitLeft_ at 2; this call and the next each take one off and
// return true, so two frames run, and the third call goes on with the next command. "wait 0" does
// not stop the loop, so the commands around it fall before the same frame.
bool ScriptRunner::beforeFrame() {
    while (waitLeft_ == 0 && !quit_ && next_ < script_.commands.size()) execute(script_.commands[next_++]);
    if (quit_) return false;
    if (waitLeft_ > 0) {
        --waitLeft_;
        return true;
    }
    return false;
}

// Writes the failure both to the engine's log and to the output, led by the file and line. The
// script itself goes on with its next command.
void ScriptRunner::report(const ScriptCommand& c, const std::string& message) {
    std::string text = script_.file + ":" + std::to_string(c.line) + ": " + message;
    engine_.log().error(text);
    OJson j;
    j["frame"] = engine_.time().frameCount();
    j["error"] = text;
    out_ << jsonLine(j) << '\n';
}

void ScriptRunner::execute(const ScriptCommand& c) {
    rt::Input& input = engine_.input();
    // Taken once at the start, so the answer carries the number of frames run before the command,
    // even when the command changes the world.
    const auto frame = engine_.time().frameCount();
    auto key = [&](const std::string& n) { return *rt::keyFromName(n); };
    if (c.verb == "wait") {
        long long n = 0;
        toInt(c.args[0], n);
        waitLeft_ = n;
    } else if (c.verb == "press") {
        input.keyDown(key(c.args[0]));
    } else if (c.verb == "release") {
        input.keyUp(key(c.args[0]));
    } else if (c.verb == "tap") {
        // Both events go in ahead of the same frame, so a key that has to stay down for longer
        // needs press, wait and release.
        input.keyDown(key(c.args[0]));
        input.keyUp(key(c.args[0]));
    } else if (c.verb == "click" || c.verb == "pointer") {
        std::size_t first = c.verb == "pointer" ? 1 : 0;
        float x = 0, y = 0;
        toFloat(c.args[first], x);
        toFloat(c.args[first + 1], y);
        // Stays 0 when no id is given, which is the pointer that click uses too.
        long long id = 0;
        if (c.args.size() > first + 2) toInt(c.args[first + 2], id);
        rt::Vec2 p{x, y};
        int pid = static_cast<int>(id);
        if (c.verb == "click") {
            input.pointerDown(0, p);
            input.pointerUp(0, p);
        } else if (c.args[0] == "down") {
            input.pointerDown(pid, p);
        } else if (c.args[0] == "move") {
            input.pointerMove(pid, p);
        } else {
            input.pointerUp(pid, p);
        }
    } else if (c.verb == "dump") {
        rt::GameObject* obj = findObject(engine_, c.args[0]);
        if (!obj) return report(c, "no object \"" + c.args[0] + "\"");
        std::vector<std::string> fields(c.args.begin() + 2, c.args.end());
        std::string error;
        auto dumped = dumpComponent(*obj, c.args[1], fields, error);
        if (!error.empty()) return report(c, error);
        OJson j;
        j["frame"] = frame;
        j["object"] = obj->path();
        j["component"] = c.args[1];
        // The fields come back as JSON text; parsing it nests them as an object, where assigning
        // it would give one quoted string.
        j["fields"] = OJson::parse(dumped);
        out_ << jsonLine(j) << '\n';
    } else if (c.verb == "find") {
        OJson j;
        j["frame"] = frame;
        j["find"] = c.args[0];
        j["objects"] = OJson::array();
        // Tells a misspelt name from a known one that nothing active matches now: the first is an
        // error, the second an empty list.
        bool known = engine_.assets().settings().hasTag(c.args[0]) || rt::Registry::global().knowsType(c.args[0]);
        if (!known) return report(c, "\"" + c.args[0] + "\" is neither a tag nor a component type");
        for (rt::GameObject* o : findByTagOrType(engine_, c.args[0])) j["objects"].push_back(o->path());
        out_ << jsonLine(j) << '\n';
    } else if (c.verb == "call") {
        rt::GameObject* obj = findObject(engine_, c.args[0]);
        if (!obj) return report(c, "no object \"" + c.args[0] + "\"");
        auto comps = obj->componentsOfType(c.args[1]);
        if (comps.empty()) return report(c, "object \"" + obj->path() + "\" has no component " + c.args[1]);
        // When the object has several components of this type, the first takes the call.
        rt::Component* comp = comps.front();
        const rt::OpInfo* op = comp->classInfo().op(c.args[2]);
        if (!op) return report(c, comp->typeName() + " has no operation " + c.args[2] + " callable by name");
        std::vector<std::string> args(c.args.begin() + 3, c.args.end());
        rt::OpResult r;
        engine_.guarded(*comp, "call", [&] { r = op->call(*comp, args); });
        if (!r.ok) return report(c, c.args[2] + ": " + r.error);
        OJson j;
        j["frame"] = frame;
        j["call"] = c.args[2];
        j["object"] = obj->path();
        // Parsing empty text would throw, so an operation that gives no result text is written as
        // null.
        j["result"] = r.value.empty() ? OJson(nullptr) : OJson::parse(r.value);
        out_ << jsonLine(j) << '\n';
    } else if (c.verb == "set") {
        rt::GameObject* obj = findObject(engine_, c.args[0]);
        if (!obj) return report(c, "no object \"" + c.args[0] + "\"");
        // Passes the untouched rest of the line, not the fourth argument, so a value with spaces
        // arrives whole. A set that succeeds prints nothing.
        std::string error = setField(*obj, c.args[1], c.args[2], c.rest, script_.file + ":" + std::to_string(c.line));
        if (!error.empty()) return report(c, error);
    } else if (c.verb == "prefs") {
        rt::Store& st = engine_.store();
        OJson j;
        j["frame"] = frame;
        j["prefs"] = c.args[0];
        // The stored type picks the getter, and an absent key gives null. A float goes through its
        // text, because widened straight to double 0.1 would be written as 0.10000000149011612.
        auto type = st.typeOf(c.args[0]);
        if (!type) j["value"] = nullptr;
        else if (*type == rt::StoredType::Int) j["value"] = st.getInt(c.args[0]);
        else if (*type == rt::StoredType::Float) j["value"] = OJson::parse(rt::detail::resultText(st.getFloat(c.args[0])));
        else j["value"] = st.getString(c.args[0]);
        out_ << jsonLine(j) << '\n';
    } else if (c.verb == "log") {
        OJson j;
        j["frame"] = frame;
        j["log"] = OJson::array();
        for (const auto& e : engine_.log().drain())
            j["log"].push_back(OJson{{"level", rt::Log::levelName(e.level)}, {"message", e.message}});
        out_ << jsonLine(j) << '\n';
    } else if (c.verb == "sounds") {
        OJson j;
        j["frame"] = frame;
        // Without a hook the answer is an empty list, whereas shot reports an error, as it has no
        // file to show for it.
        j["sounds"] = hooks_.sounds ? OJson::parse(hooks_.sounds()) : OJson::array();
        out_ << jsonLine(j) << '\n';
    } else if (c.verb == "shot") {
        if (!hooks_.screenshot) return report(c, "screenshots are not available in this run");
        std::string err = hooks_.screenshot(c.args[0]);
        if (!err.empty()) return report(c, err);
        OJson j;
        j["frame"] = frame;
        j["shot"] = c.args[0];
        out_ << jsonLine(j) << '\n';
    } else if (c.verb == "quit") {
        // Only sets the flag; beforeFrame sees it before taking another command, so nothing after
        // quit runs.
        quit_ = true;
    }
    // Sends the answer on at once, so a program reading the output need not wait for the buffer to
    // fill.
    out_.flush();
}

}  // namespace app
