/*
 * Merges the bindings object's keys, the built-in keys and the stored choices into one key list
 * per action, and answers input queries from those lists. currentKeyMap keeps a single built map
 * and rebuilds it when its inputs differ or the generation counter has moved. Rebinding and
 * resetting therefore only change the store and bump that counter; the next currentKeyMap call
 * reads the choice back from its text. Code that edits a "KeyBinding." entry by other means must
 * call keyBindingsChanged, or the old map may stay in use.
 */
#include "game_data/key_map.hpp"

#include <algorithm>
#include <optional>

#include "game_data/default_value.hpp"
#include "game_data/default_value_keyboard.hpp"
#include "game_data/key_bindings.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/storage/store.hpp"

namespace {

using rt::Key;

// Same order as KeyAction, whose value indexes this table: Jump is 3 and gives "keyJump". The
// names also form the store keys, so renaming one loses the choices players stored under it.
constexpr std::array<std::string_view, kKeyActionCount> kFieldNames = {
    "keyMoveLeft", "keyMoveRight", "keyMoveDown", "keyJump", "keyNormalBullet", "keyPause"};

// The second keys of each action, after the bindings object's own.
std::vector<Key> builtIn(KeyAction action) {
    switch (action) {
        case KeyAction::MoveLeft: return {Key::LeftArrow, Key::PadDpadLeft, Key::PadStickLeft};
        case KeyAction::MoveRight: return {Key::RightArrow, Key::PadDpadRight, Key::PadStickRight};
        case KeyAction::MoveDown: return {Key::DownArrow, Key::PadDpadDown, Key::PadStickDown};
        case KeyAction::Jump: return {Key::UpArrow, Key::PadA};
        case KeyAction::NormalBullet: return {Key::PadX};
        case KeyAction::Pause: return {Key::PadStart};
    }
    return {};
}

Key dataKey(KeyAction action, const KeyBindings& d) {
    switch (action) {
        case KeyAction::MoveLeft: return d.keyMoveLeft;
        case KeyAction::MoveRight: return d.keyMoveRight;
        case KeyAction::MoveDown: return d.keyMoveDown;
        case KeyAction::Jump: return d.keyJump;
        case KeyAction::NormalBullet: return d.keyNormalBullet;
        case KeyAction::Pause: return d.keyPause;
    }
    return Key::None;
}

// Bumped by every stored change, so that maps built before it are built again.
unsigned storedGeneration = 1;

// A snapshot by value, so that currentKeyMap notices a key field edited in place, which bumps no
// generation.
std::array<Key, kKeyActionCount> dataKeys(const KeyBindings* d) {
    std::array<Key, kKeyActionCount> out{};
    if (d)
        for (std::size_t i = 0; i < kKeyActionCount; ++i) out[i] = dataKey(static_cast<KeyAction>(i), *d);
    return out;
}

// What a map was built from; a map is reused while all of it is unchanged.
struct BuiltMap {
    // Compared as an address only, never read through.
    const void* owner = nullptr;
    rt::Engine* engine = nullptr;
    std::array<Key, kKeyActionCount> data{};
    // Starts below storedGeneration's initial 1, so the first currentKeyMap call finds a mismatch
    // and builds.
    unsigned generation = 0;
    KeyMap map;
};

BuiltMap& cache() {
    static BuiltMap built;
    return built;
}

}  // namespace

std::string_view KeyMap::fieldName(KeyAction action) { return kFieldNames[index(action)]; }

std::string KeyMap::storeKey(KeyAction action) { return "KeyBinding." + std::string(fieldName(action)); }

// The object's own key comes first and repeats are dropped: for Jump, a data key Space gives
// Space, UpArrow, PadA, while UpArrow gives just UpArrow, PadA. A data key of None adds nothing.
std::vector<Key> KeyMap::defaults(KeyAction action, const KeyBindings* data) {
    std::vector<Key> keys;
    if (data && dataKey(action, *data) != Key::None) keys.push_back(dataKey(action, *data));
    for (Key k : builtIn(action))
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    return keys;
}

KeyMap KeyMap::build(const KeyBindings* data, rt::Engine* engine) {
    KeyMap m;
    for (std::size_t i = 0; i < kKeyActionCount; ++i) {
        const auto action = static_cast<KeyAction>(i);
        // Set before the store is looked at, so each early exit below leaves the action with a
        // usable list.
        m.keys_[i] = defaults(action, data);
        if (!engine) continue;
        const rt::Store& store = engine->store();
        const std::string key = storeKey(action);
        if (!store.hasKey(key)) continue;
        const std::string kept = "; the default keys are kept (" + keysToText(m.keys_[i]) + ")";
        if (store.typeOf(key) != rt::StoredType::String) {
            engine->log().warning("stored key binding \"" + key + "\" is not a list of key names" + kept);
            continue;
        }
        std::vector<std::string> unknown;
        std::vector<Key> chosen = keysFromText(store.getString(key), &unknown);
        // One unknown name rejects the whole choice: with "Z Foo" the defaults stay, not Z alone.
        if (!unknown.empty()) {
            std::string names;
            for (const auto& u : unknown) names += (names.empty() ? "\"" : ", \"") + u + "\"";
            engine->log().warning("stored key binding \"" + key + "\": unknown key " + names + kept);
        } else if (chosen.empty()) {
            engine->log().warning("stored key binding \"" + key + "\" names no key" + kept);
        } else {
            // Replaces the defaults rather than adding to them: after "Z PadA" for Jump, UpArrow
            // no longer jumps.
            m.keys_[i] = std::move(chosen);
        }
    }
    return m;
}

bool KeyMap::held(const rt::Input& in, KeyAction action) const {
    const auto list = keys(action);
    return std::any_of(list.begin(), list.end(), [&](Key k) { return in.getKey(k); });
}

// Like the keyboard code always read the key and its arrow: any of the keys counts.
bool KeyMap::pressed(const rt::Input& in, KeyAction action) const {
    const auto list = keys(action);
    return std::any_of(list.begin(), list.end(), [&](Key k) { return in.getKeyDown(k); });
}

// One key going up is enough, even while another key of the same action is down; held() can be
// true at the same moment.
bool KeyMap::released(const rt::Input& in, KeyAction action) const {
    const auto list = keys(action);
    return std::any_of(list.begin(), list.end(), [&](Key k) { return in.getKeyUp(k); });
}

std::string keysToText(std::span<const Key> keys) {
    std::string out;
    for (Key k : keys) {
        if (!out.empty()) out += ' ';
        out += rt::keyName(k);
    }
    return out;
}

// Spaces and commas both separate, in any number, and a repeated key keeps its first place: "Z,
// PadA Z" gives Z, PadA. Without `unknown`, bad names are dropped silently.
std::vector<Key> keysFromText(std::string_view text, std::vector<std::string>* unknown) {
    std::vector<Key> keys;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != ',') ++j;
        if (j > i) {
            const std::string_view name = text.substr(i, j - i);
            const auto k = rt::keyFromName(name);
            // A name that resolves to None is treated as unknown, so None cannot enter a list.
            if (k && *k != Key::None) {
                if (std::find(keys.begin(), keys.end(), *k) == keys.end()) keys.push_back(*k);
            } else if (unknown) {
                unknown->emplace_back(name);
            }
        }
        i = j;
    }
    return keys;
}

// The reference is to the one shared map, which a later call may rebuild in place. Spans taken
// from its keys() do not survive that, so fetch them again instead of keeping them.
const KeyMap& currentKeyMap() {
    const KeyBindings* data = nullptr;
    rt::Engine* engine = nullptr;
    const void* owner = nullptr;
    if (DefaultValue* d = DefaultValue::Instance.get()) {
        data = d;
        engine = &d->engine();
        owner = d;
    } else if (DefaultValueKeyboard* k = DefaultValueKeyboard::Instance.get()) {
        data = k;
        engine = &k->engine();
        owner = k;
    }
    BuiltMap& built = cache();
    const auto keys = dataKeys(data);
    if (built.generation != storedGeneration || built.owner != owner || built.engine != engine || built.data != keys) {
        built.map = KeyMap::build(data, engine);
        built.owner = owner;
        built.engine = engine;
        built.data = keys;
        built.generation = storedGeneration;
    }
    return built.map;
}

void keyBindingsChanged() { ++storedGeneration; }

// None and repeats are filtered out first, so a list holding only None is refused like an empty
// one. The order of the remaining keys is kept in the stored text.
bool rebindKeys(rt::Engine& engine, KeyAction action, std::span<const Key> keys) {
    std::vector<Key> list;
    for (Key k : keys)
        if (k != Key::None && std::find(list.begin(), list.end(), k) == list.end()) list.push_back(k);
    if (list.empty()) return false;
    engine.store().setString(KeyMap::storeKey(action), keysToText(list));
    ++storedGeneration;
    return true;
}

void resetKeyBinding(rt::Engine& engine, KeyAction action) {
    engine.store().deleteKey(KeyMap::storeKey(action));
    // Bumped even if no choice was stored; that costs one rebuild and changes no keys.
    ++storedGeneration;
}

namespace {

// The match is exact, including case: "keyJump" is found, "KeyJump" is logged as an error.
std::optional<KeyAction> actionNamed(rt::Engine& engine, std::string_view field) {
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (kFieldNames[i] == field) return static_cast<KeyAction>(i);
    engine.log().error("key binding \"" + std::string(field) + "\" does not exist (the bindings are keyMoveLeft, "
                       "keyMoveRight, keyMoveDown, keyJump, keyNormalBullet and keyPause)");
    return std::nullopt;
}

}  // namespace

bool rebindKeysByName(rt::Engine& engine, std::string_view field, std::string_view keyNames) {
    const auto action = actionNamed(engine, field);
    if (!action) return false;
    std::vector<std::string> unknown;
    const std::vector<Key> keys = keysFromText(keyNames, &unknown);
    // Every unknown name is logged before giving up, so the caller sees all of them in one
    // attempt.
    for (const auto& u : unknown)
        engine.log().error("key binding \"" + std::string(field) + "\": unknown key \"" + u + "\"; nothing changed");
    if (!unknown.empty()) return false;
    // Reached with no keys when the text is empty or holds only separators, such as " , ";
    // rebindKeys then refuses without touching the store.
    if (!rebindKeys(engine, *action, keys)) {
        engine.log().error("key binding \"" + std::string(field) + "\": a binding needs at least one key; nothing changed");
        return false;
    }
    return true;
}

bool resetKeyBindingByName(rt::Engine& engine, std::string_view field) {
    const auto action = actionNamed(engine, field);
    if (!action) return false;
    resetKeyBinding(engine, *action);
    return true;
}
