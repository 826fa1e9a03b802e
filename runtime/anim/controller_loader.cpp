/*
 * Turns a parsed JSON record into an AnimatorController whose parts refer to one another by list
 * index. Parameters and clips are read first, then states, which name both, then the default state
 * and the transitions, which name states. The controller's name tables are rebuilt between these
 * stages, because each stage finds earlier items through them. The read functions share one
 * Reader, which checks field types and logs problems with the file name and field path. A bad
 * piece is dropped or given a fallback and reading goes on; only top-level data that is not a
 * record, or a file that cannot be read, ends in null.
 */
#include "runtime/anim/controller_loader.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>

#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/render/sprite.hpp"

namespace rt {

namespace {

// Used for a clip that has frames but neither a usable frame rate nor a usable length. The message
// that reports it casts the value to int, so a fractional rate would be logged truncated.
constexpr double kAssumedFrameRate = 12;

// Puts names taken from the data in quotes so that they stand out in messages.
std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Typed access to the fields of a JSON record, with one message style for all problems. It holds
// no parsing state, so the read functions can pass it around as const.
class Reader {
public:
    // Both arguments are kept as references, so the engine and the file name must outlive the
    // reader. In parseAnimatorController they do, as the reader is a local there.
    Reader(Engine& engine, const std::string& file) : engine_(engine), file_(file) {}

    void error(const std::string& field, const std::string& message) const {
        engine_.log().error(file_ + ": " + (field.empty() ? std::string() : field + ": ") + message);
    }

    // Reports each key of the record that is not in the known list, so a misspelt field does not
    // go unnoticed. A field newly read by one of the functions below must also be added to the
    // list that function passes here. An empty `where` stands for the top level, where the key
    // alone is the path.
    void unknownFields(const Json& record, const std::string& where, std::initializer_list<const char*> known) const {
        for (auto it = record.begin(); it != record.end(); ++it) {
            bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!ok) error(where.empty() ? it.key() : where + "." + it.key(), "unknown field (ignored)");
        }
    }

    // A text field of a record; nothing (and a message unless it is merely absent and optional).
    std::optional<std::string> text(const Json& record, const char* key, const std::string& where, bool required) const {
        auto it = record.find(key);
        if (it == record.end()) {
            if (required) error(where + "." + key, "missing");
            return std::nullopt;
        }
        // An empty text is treated like a wrong type: it is reported even for an optional field,
        // and the caller then sees the same result as for an absent one.
        if (!it->is_string() || it->get<std::string>().empty()) {
            error(where + "." + key, "expected a non-empty text, got " + kind(*it));
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // Absent and wrongly typed fields both give nothing, and only the second is reported. A caller
    // that must tell them apart has to look at the record itself, as readClips does.
    std::optional<double> number(const Json& record, const char* key, const std::string& where) const {
        auto it = record.find(key);
        if (it == record.end()) return std::nullopt;
        if (!it->is_number()) {
            error(where + "." + key, "expected a number, got " + kind(*it) + " (ignored)");
            return std::nullopt;
        }
        return it->get<double>();
    }

    // A wrong type falls back to the same value as a missing field, but with a message that names
    // the value used.
    bool flag(const Json& record, const char* key, const std::string& where, bool fallback) const {
        auto it = record.find(key);
        if (it == record.end()) return fallback;
        if (!it->is_boolean()) {
            error(where + "." + key, "expected true or false, got " + kind(*it) + " (" + (fallback ? "true" : "false") +
                                         " used)");
            return fallback;
        }
        return it->get<bool>();
    }

    // Words for a JSON value's type in messages. Static, so that parseAnimatorController can use
    // it before a Reader exists. The last return is reached by objects, since the other kinds a
    // parsed file can hold are tested above it.
    static std::string kind(const Json& j) {
        if (j.is_null()) return "null";
        if (j.is_boolean()) return "true/false";
        if (j.is_number()) return "a number";
        if (j.is_string()) return "a text";
        if (j.is_array()) return "a list";
        return "a record";
    }

    // Lets readClips reach the asset system to load sprites.
    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
    // A reference, not a copy: the string belongs to the caller.
    const std::string& file_;
};

// Exact, case-sensitive match: "float" is accepted and "Float" is not. Nothing means an unknown
// type, which the caller reports.
std::optional<AnimatorParameterType> parameterType(const std::string& s) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

// Compares the text with the name of each mode, so the spellings live in conditionModeName alone.
// A new mode must be added to this list to be readable from files, and to modeFits to be accepted
// for a parameter type.
std::optional<ConditionMode> conditionMode(const std::string& s) {
    for (ConditionMode m : {ConditionMode::If, ConditionMode::IfNot, ConditionMode::Greater, ConditionMode::Less,
                            ConditionMode::Equals, ConditionMode::NotEqual})
        if (s == conditionModeName(m)) return m;
    return std::nullopt;
}

// Accepts both forms of a parameter, a bare type name or a record, by reducing them to a type name
// and an optional pointer to the default. An absent "parameters" is fine and leaves the list
// empty.
void readParameters(const Reader& r, const Json& root, AnimatorController& c) {
    auto it = root.find("parameters");
    if (it == root.end()) return;
    if (!it->is_object()) {
        r.error("parameters", "expected a record of parameter name to type, got " + Reader::kind(*it));
        return;
    }
    for (auto p = it->begin(); p != it->end(); ++p) {
        const std::string where = "parameters." + p.key();
        if (p.key().empty()) {
            r.error("parameters", "a parameter needs a name (dropped)");
            continue;
        }
        std::string typeName;
        // Points into the JSON data, which stays alive and unchanged for the whole read. Null
        // means no default was given, so the values set in AnimatorParameter stand.
        const Json* def = nullptr;
        if (p->is_string()) {
            typeName = p->get<std::string>();
        } else if (p->is_object()) {
            r.unknownFields(*p, where, {"type", "default"});
            auto t = r.text(*p, "type", where, true);
            if (!t) {
                r.error(where, "parameter dropped");
                continue;
            }
            typeName = *t;
            auto d = p->find("default");
            if (d != p->end()) def = &*d;
        } else {
            r.error(where, "expected a type name or {\"type\", \"default\"}, got " + Reader::kind(*p) +
                               " (parameter dropped)");
            continue;
        }
        auto type = parameterType(typeName);
        if (!type) {
            // In the short form the parameter's own value is the type name, so the path stops at
            // the parameter; in the long form it goes on to ".type".
            r.error(where + (p->is_object() ? ".type" : ""),
                    "unknown type " + inQuotes(typeName) + " (expected float, int, bool or trigger; parameter dropped)");
            continue;
        }
        AnimatorParameter param;
        param.name = p.key();
        param.type = *type;
        if (def) {
            const std::string dw = where + ".default";
            // Only the field belonging to the type is written. A default of the wrong type is
            // reported but does not cost the parameter, since dropping it would also drop the
            // transitions that test it.
            switch (*type) {
                case AnimatorParameterType::Float:
                    if (def->is_number()) param.defaultFloat = def->get<float>();
                    else r.error(dw, "expected a number, got " + Reader::kind(*def) + " (0 used)");
                    break;
                case AnimatorParameterType::Int:
                    // Stricter than the float case: 3 is accepted, while 3.0 is parsed as a
                    // floating-point number and so reported, with 0 used.
                    if (def->is_number_integer()) param.defaultInt = def->get<int>();
                    else r.error(dw, "expected a whole number, got " + Reader::kind(*def) + " (0 used)");
                    break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    if (def->is_boolean()) param.defaultBool = def->get<bool>();
                    else r.error(dw, "expected true or false, got " + Reader::kind(*def) + " (false used)");
                    break;
            }
        }
        c.parameters.push_back(std::move(param));
    }
}

// Needs the clip's final length, so readClips calls it after working that out. The length must not
// be negative, or the clamp below would have its bounds the wrong way round. The result is sorted
// by time, as AnimationClip::events requires.
std::vector<AnimationEvent> readEvents(const Reader& r, const Json& record, const std::string& where, double length) {
    std::vector<AnimationEvent> events;
    auto it = record.find("events");
    if (it == record.end()) return events;
    if (!it->is_array()) {
        r.error(where + ".events", "expected a list, got " + Reader::kind(*it) + " (ignored)");
        return events;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        const std::string ew = where + ".events[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            r.error(ew, "expected a record, got " + Reader::kind(e) + " (event dropped)");
            continue;
        }
        r.unknownFields(e, ew, {"time", "function", "param"});
        AnimationEvent ev;
        auto fn = r.text(e, "function", ew, true);
        auto tIt = e.find("time");
        // Function and time are both checked before the event is dropped, so one load reports both
        // problems.
        bool ok = fn.has_value();
        if (tIt == e.end() || !tIt->is_number()) {
            r.error(ew + ".time", tIt == e.end() ? "missing" : "expected a number, got " + Reader::kind(*tIt));
            ok = false;
        }
        if (!ok) {
            r.error(ew, "event dropped");
            continue;
        }
        ev.function = *fn;
        ev.time = tIt->get<double>();
        // An event exactly at 0 or at the clip's length is inside. In a 0.5 s clip an event at
        // 0.75 moves to 0.5 and one at -1 moves to 0, and both are kept.
        if (ev.time < 0 || ev.time > length) {
            double moved = std::clamp(ev.time, 0.0, length);
            r.error(ew + ".time", std::to_string(ev.time) + " s is outside the clip (0.." + std::to_string(length) +
                                      " s); moved to " + std::to_string(moved) + " s");
            ev.time = moved;
        }
        auto pIt = e.find("param");
        if (pIt != e.end()) {
            if (pIt->is_string()) {
                ev.hasParam = true;
                ev.param = pIt->get<std::string>();
            } else if (pIt->is_number()) {
                ev.hasParam = true;
                // Numbers are stored as their JSON text, so 3 becomes "3" and 1.5 becomes "1.5".
                // hasParam is set separately because an empty text is a valid parameter and
                // differs from none.
                ev.param = pIt->dump();
            } else {
                r.error(ew + ".param", "expected a text or a number, got " + Reader::kind(*pIt) + " (ignored)");
            }
        }
        events.push_back(std::move(ev));
    }
    // The sort must be stable: events at equal times, including several clamped to the same end,
    // keep their file order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return events;
}

// Reads each clip's frames, then its timing, then its events, which depend on the timing. An
// absent "clips" is accepted without a message.
void readClips(const Reader& r, const Json& root, AnimatorController& c) {
    auto it = root.find("clips");
    if (it == root.end()) return;
    if (!it->is_array()) {
        r.error("clips", "expected a list, got " + Reader::kind(*it) + " (no clips)");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& rec = (*it)[i];
        const std::string where = "clips[" + std::to_string(i) + "]";
        if (!rec.is_object()) {
            r.error(where, "expected a record, got " + Reader::kind(rec) + " (clip dropped)");
            continue;
        }
        r.unknownFields(rec, where, {"name", "frames", "frameRate", "length", "loop", "events"});
        auto name = r.text(rec, "name", where, true);
        if (!name) {
            r.error(where, "clip dropped");
            continue;
        }
        // Scans the list because the name tables are filled only after all clips are read. The
        // first clip with a name wins.
        bool duplicate = std::any_of(c.clips.begin(), c.clips.end(), [&](const AnimationClip& k) { return k.name == *name; });
        if (duplicate) {
            r.error(where + ".name", "a clip named " + inQuotes(*name) + " already exists (clip dropped)");
            continue;
        }
        AnimationClip clip;
        clip.name = *name;
        auto fIt = rec.find("frames");
        if (fIt != rec.end() && !fIt->is_array()) {
            r.error(where + ".frames", "expected a list of sprite paths, got " + Reader::kind(*fIt) + " (no frames)");
        } else if (fIt != rec.end()) {
            for (std::size_t k = 0; k < fIt->size(); ++k) {
                const Json& f = (*fIt)[k];
                const std::string fw = where + ".frames[" + std::to_string(k) + "]";
                std::shared_ptr<Sprite> sprite;
                std::string path;
                if (!f.is_string() || f.get<std::string>().empty()) {
                    r.error(fw, "expected a sprite path, got " + Reader::kind(f) + " (the frame shows the previous sprite)");
                } else {
                    path = f.get<std::string>();
                    std::string err;
                    // The cast is unchecked and relies on the asset system returning an object of
                    // the type asked for. A null result is reported and still takes its place in
                    // the list.
                    sprite = std::static_pointer_cast<Sprite>(r.engine().assets().load(typeid(Sprite), path, err));
                    if (!sprite)
                        r.error(fw, "missing sprite " + inQuotes(path) + (err.empty() ? std::string() : " (" + err + ")") +
                                        "; the frame shows the previous sprite");
                }
                // Pushed even when the sprite is null or the path empty, so framePaths and frames
                // stay the same size and a bad frame still takes up its time. Leaving it out would
                // shift the later frames and shorten the clip.
                clip.framePaths.push_back(std::move(path));
                clip.frames.push_back(std::move(sprite));
            }
        }
        // 0: not given (plain values: GCC misreads optionals here as maybe uninitialised).
        double frameRate = r.number(rec, "frameRate", where).value_or(0);
        // Only a number that was really given gets this message; a wrong type has already been
        // reported by number(), and an absent field is no error here. From here on, 0 means no
        // usable rate.
        if (rec.contains("frameRate") && rec["frameRate"].is_number() && !(frameRate > 0)) {
            r.error(where + ".frameRate", "must be above 0 (ignored)");
            frameRate = 0;
        }
        const bool hasLength = rec.contains("length") && rec["length"].is_number();
        double length = r.number(rec, "length", where).value_or(0);
        if (hasLength && length < 0) r.error(where + ".length", "must not be negative (ignored)");
        // A length of 0 is valid and counts as given, so the value alone cannot show whether the
        // field was there.
        const bool useLength = hasLength && length >= 0;
        const double n = static_cast<double>(clip.frames.size());
        // A clip without frames may leave out both fields: it gets length 0 and no message.
        if (frameRate <= 0 && !useLength && n > 0) {
            r.error(where, "needs \"frameRate\" or \"length\" (" + std::to_string(static_cast<int>(kAssumedFrameRate)) +
                               " frames a second used)");
            frameRate = kAssumedFrameRate;
        }
        // The rate fixes the frame time and an explicit length overrides only the total. Six
        // frames at 12 a second last 0.5 s; with "length" 2 each still shows for 1/12 s and the
        // last holds until 2 s. With "length" 1 alone, four frames show for 0.25 s each. The
        // division by n is guarded for clips without frames.
        if (frameRate > 0) {
            clip.frameDuration = 1.0 / frameRate;
            clip.length = useLength ? length : n / frameRate;
        } else if (useLength) {
            clip.length = length;
            clip.frameDuration = n > 0 ? length / n : 0.0;
        }
        clip.loop = r.flag(rec, "loop", where, true);
        clip.events = readEvents(r, rec, where, clip.length);
        c.clips.push_back(std::move(clip));
    }
}

// Must run after parameters and clips are read and indexed, since it resolves both by name. Unlike
// those two lists, a missing or empty "states" is reported.
void readStates(const Reader& r, const Json& root, AnimatorController& c) {
    auto it = root.find("states");
    if (it == root.end() || (it->is_array() && it->empty())) {
        r.error("states", "no states: the animator will play nothing");
        return;
    }
    if (!it->is_array()) {
        r.error("states", "expected a list, got " + Reader::kind(*it) + " (no states: the animator will play nothing)");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& rec = (*it)[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (!rec.is_object()) {
            r.error(where, "expected a record, got " + Reader::kind(rec) + " (state dropped)");
            continue;
        }
        r.unknownFields(rec, where, {"name", "clip", "speed", "speedParameter"});
        auto name = r.text(rec, "name", where, true);
        if (!name) {
            r.error(where, "state dropped");
            continue;
        }
        // readTransitions takes "Any" as a source to mean every state, so a state with that name
        // could not be told apart from it.
        if (*name == "Any") {
            r.error(where + ".name", "\"Any\" is reserved for transitions from any state (state dropped)");
            continue;
        }
        bool duplicate = std::any_of(c.states.begin(), c.states.end(), [&](const AnimatorState& s) { return s.name == *name; });
        if (duplicate) {
            r.error(where + ".name", "a state named " + inQuotes(*name) + " already exists (state dropped)");
            continue;
        }
        AnimatorState s;
        s.name = *name;
        if (auto clip = r.text(rec, "clip", where, false)) {
            // An unknown clip leaves the index at -1, the same value as for a state without a
            // clip, so the state is kept and transitions to it still work.
            s.clip = c.clipIndex(*clip);
            if (s.clip < 0) r.error(where + ".clip", "unknown clip " + inQuotes(*clip) + " (the state plays nothing)");
        }
        if (auto speed = r.number(rec, "speed", where)) s.speed = static_cast<float>(*speed);
        if (auto sp = r.text(rec, "speedParameter", where, false)) {
            int p = c.parameterIndex(*sp);
            // The index is checked before the type is looked up, because a negative one must not
            // reach the parameter list. In both failing cases speedParameter stays -1 and the
            // state keeps its plain speed.
            if (p < 0) {
                r.error(where + ".speedParameter", "unknown parameter " + inQuotes(*sp) + " (ignored)");
            } else if (c.parameters[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float) {
                r.error(where + ".speedParameter",
                        inQuotes(*sp) + " is a " + parameterTypeName(c.parameters[static_cast<std::size_t>(p)].type) +
                            " parameter; a speed parameter must be a float (ignored)");
            } else {
                s.speedParameter = p;
            }
        }
        c.states.push_back(std::move(s));
    }
}

// Leaves a valid index whenever there is at least one state, and -1 when there are none. Needs the
// state name table.
void readDefaultState(const Reader& r, const Json& root, AnimatorController& c) {
    if (c.states.empty()) return;
    const std::string first = c.states.front().name;
    auto it = root.find("defaultState");
    if (it == root.end()) {
        r.error("defaultState", "missing (the first state, " + inQuotes(first) + ", used)");
    } else if (!it->is_string()) {
        r.error("defaultState", "expected a state name, got " + Reader::kind(*it) + " (the first state, " +
                                    inQuotes(first) + ", used)");
    } else if ((c.defaultState = c.stateIndex(it->get<std::string>())) < 0) {
        r.error("defaultState", "unknown state " + inQuotes(it->get<std::string>()) + " (the first state, " + inQuotes(first) +
                                    ", used)");
    }
    // Common fallback for the three failing branches above; a name that was found has already set
    // an index of 0 or more.
    if (c.defaultState < 0) c.defaultState = 0;
}

// Says which modes make sense for which parameter type. If accepts triggers but IfNot does not,
// and the four comparing modes need a number.
bool modeFits(ConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case ConditionMode::If: return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case ConditionMode::IfNot: return type == AnimatorParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    }
    return false;
}

// One condition; nothing when it is unusable (the message is written here).
std::optional<AnimatorCondition> readCondition(const Reader& r, const Json& rec, const std::string& where,
                                               const AnimatorController& c) {
    if (!rec.is_object()) {
        r.error(where, "expected a record, got " + Reader::kind(rec));
        return std::nullopt;
    }
    r.unknownFields(rec, where, {"param", "mode", "threshold"});
    auto param = r.text(rec, "param", where, true);
    auto modeName = r.text(rec, "mode", where, true);
    // Both fields are read before this test, so a condition lacking both gets two messages.
    if (!param || !modeName) return std::nullopt;
    AnimatorCondition cond;
    cond.parameter = c.parameterIndex(*param);
    if (cond.parameter < 0) {
        r.error(where + ".param", "unknown parameter " + inQuotes(*param));
        return std::nullopt;
    }
    auto mode = conditionMode(*modeName);
    if (!mode) {
        r.error(where + ".mode", "unknown mode " + inQuotes(*modeName) + " (expected If, IfNot, Greater, Less, Equals or NotEqual)");
        return std::nullopt;
    }
    cond.mode = *mode;
    AnimatorParameterType type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
    if (!modeFits(cond.mode, type)) {
        r.error(where + ".mode", *modeName + " does not apply to " + inQuotes(*param) + ", a " + parameterTypeName(type) +
                                     " parameter");
        return std::nullopt;
    }
    // If and IfNot take no threshold, and one written beside them is passed over without a
    // message. For the comparing modes a missing threshold makes the condition unusable rather
    // than comparing with 0.
    if (cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot) {
        auto t = rec.find("threshold");
        if (t == rec.end() || !t->is_number()) {
            r.error(where + ".threshold", t == rec.end() ? "missing" : "expected a number, got " + Reader::kind(*t));
            return std::nullopt;
        }
        cond.threshold = t->get<float>();
    }
    return cond;
}

// Resolves state names to indices and links each kept transition to its source state, or to the
// "Any" list. Problems are gathered in `ok` instead of stopping at the first, so one load reports
// everything wrong with a transition.
void readTransitions(const Reader& r, const Json& root, AnimatorController& c) {
    auto it = root.find("transitions");
    if (it == root.end()) return;
    if (!it->is_array()) {
        r.error("transitions", "expected a list, got " + Reader::kind(*it) + " (no transitions)");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& rec = (*it)[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        if (!rec.is_object()) {
            r.error(where, "expected a record, got " + Reader::kind(rec) + " (transition dropped)");
            continue;
        }
        r.unknownFields(rec, where, {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"});
        bool ok = true;
        AnimatorTransition t;
        auto from = r.text(rec, "from", where, true);
        auto to = r.text(rec, "to", where, true);
        ok = from && to;
        // "Any" skips the lookup and leaves `from` at -1. An unknown name also gives -1, but it
        // clears `ok`, so it cannot pass for "Any" further down.
        if (from && *from != "Any" && (t.from = c.stateIndex(*from)) < 0) {
            r.error(where + ".from", "unknown state " + inQuotes(*from));
            ok = false;
        }
        if (to && (t.to = c.stateIndex(*to)) < 0) {
            r.error(where + ".to", "unknown state " + inQuotes(*to));
            ok = false;
        }
        auto cIt = rec.find("conditions");
        if (cIt != rec.end() && !cIt->is_array()) {
            r.error(where + ".conditions", "expected a list, got " + Reader::kind(*cIt));
            ok = false;
        } else if (cIt != rec.end()) {
            for (std::size_t k = 0; k < cIt->size(); ++k) {
                auto cond = readCondition(r, (*cIt)[k], where + ".conditions[" + std::to_string(k) + "]", c);
                if (cond) t.conditions.push_back(*cond);
                else ok = false;
            }
        }
        t.hasExitTime = r.flag(rec, "hasExitTime", where, false);
        if (auto e = r.number(rec, "exitTime", where)) {
            // A negative exit time is reported but not fatal; the default of 1 from
            // AnimatorTransition stays.
            if (*e < 0) r.error(where + ".exitTime", "must not be negative (1 used)");
            else t.exitTime = static_cast<float>(*e);
        }
        t.canTransitionToSelf = r.flag(rec, "canTransitionToSelf", where, false);
        if (rec.contains("canTransitionToSelf") && from && *from != "Any")
            r.error(where + ".canTransitionToSelf", "only applies to transitions from \"Any\" (ignored)");
        // Tested only while `ok` holds, so a transition whose conditions were rejected is not also
        // blamed for having none. An "exitTime" without "hasExitTime" does not count as an exit
        // time.
        if (ok && t.conditions.empty() && !t.hasExitTime) {
            r.error(where, "has neither conditions nor an exit time, so it would fire every frame");
            ok = false;
        }
        if (!ok) {
            r.error(where, "transition dropped");
            continue;
        }
        // The index counts kept transitions, not file entries: if entry 0 is dropped, entry 1 gets
        // index 0. It is taken before the push below, so it is the slot the transition will fill.
        // Appending in file order also keeps each list in file order, which decides the transition
        // that is tried first.
        int index = static_cast<int>(c.transitions.size());
        if (t.from < 0) c.anyStateTransitions.push_back(index);
        else c.states[static_cast<std::size_t>(t.from)].transitions.push_back(index);
        c.transitions.push_back(std::move(t));
    }
}

}  // namespace

std::shared_ptr<AnimatorController> parseAnimatorController(Engine& engine, const Json& data, const std::string& file,
                                                            std::string& error) {
    // Checked before any field is looked up, and the only failure that returns null. The message
    // goes into `error` for the caller, not into the log.
    if (!data.is_object()) {
        error = file + ": expected a record with parameters, clips, states and transitions at the top, got " +
                Reader::kind(data);
        return nullptr;
    }
    Reader r(engine, file);
    r.unknownFields(data, "", {"parameters", "clips", "defaultState", "states", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    readParameters(r, data, *c);
    readClips(r, data, *c);
    // The order is fixed: readStates looks up clips and parameters by name, so their tables must
    // be filled before it runs.
    c->index();
    readStates(r, data, *c);
    // Indexes the states just read, which readDefaultState and readTransitions look up by name.
    c->index();
    readDefaultState(r, data, *c);
    readTransitions(r, data, *c);
    return c;
}

std::shared_ptr<AnimatorController> loadAnimatorController(Engine& engine, const std::string& path, std::string& error) {
    Assets& assets = engine.assets();
    // "anims/hero" is the file anims/hero.json: loading it under its full name makes both
    // spellings share one controller (the asset cache keys on the path as written).
    if (!path.ends_with(".json") && !assets.exists(path) && assets.exists(path + ".json")) {
        // The path passed on ends in ".json", so if the load comes back to this function it skips
        // this branch and reads the file. A file that exists under the exact name given is
        // preferred over the one with the suffix.
        auto c = std::static_pointer_cast<AnimatorController>(assets.load(typeid(AnimatorController), path + ".json", error));
        return c;
    }
    Json data;
    // Null here means the file could not be read or parsed, with the reason passed back through
    // `error`.
    if (!assets.readJson(path, data, error)) return nullptr;
    return parseAnimatorController(engine, data, path, error);
}

}  // namespace rt
