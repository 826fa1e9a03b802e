// The keys in force for each of the six bound actions. An action answers to several keys: by
// default the bindings object's key, the arrow key of the direction (moving and jumping) and
// the pad's (d-pad and stick to move, A to jump, X to throw, Start to pause). A player's own
// choice for an action replaces that list and is kept in the store under "KeyBinding." plus the
// field name ("KeyBinding.keyJump"), as the key names separated by spaces ("Space Z PadA").
// A stored choice naming an unknown key is reported by name and the default list is kept.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/input/keys.hpp"

namespace rt {
class Engine;
class Input;
}  // namespace rt

struct KeyBindings;

enum class KeyAction { MoveLeft, MoveRight, MoveDown, Jump, NormalBullet, Pause };
inline constexpr std::size_t kKeyActionCount = 6;

class KeyMap {
public:
    // Field name of the action's binding in the bindings objects ("keyJump").
    static std::string_view fieldName(KeyAction action);
    // The store key of the player's choice ("KeyBinding.keyJump").
    static std::string storeKey(KeyAction action);
    // The built-in list of an action for a bindings object (none: no object, built-in keys only).
    static std::vector<rt::Key> defaults(KeyAction action, const KeyBindings* data);
    // Defaults, replaced by what the engine's store holds for each action. Unknown key names or
    // an empty choice are reported to the engine's log, naming the store key, and leave the
    // defaults of that action.
    static KeyMap build(const KeyBindings* data, rt::Engine* engine);

    std::span<const rt::Key> keys(KeyAction action) const { return keys_[index(action)]; }
    bool held(const rt::Input& in, KeyAction action) const;
    bool pressed(const rt::Input& in, KeyAction action) const;
    bool released(const rt::Input& in, KeyAction action) const;

private:
    static std::size_t index(KeyAction a) { return static_cast<std::size_t>(a); }
    std::array<std::vector<rt::Key>, kKeyActionCount> keys_;
};

// Key names separated by spaces, and back. Names that are no key are listed in `unknown`.
std::string keysToText(std::span<const rt::Key> keys);
std::vector<rt::Key> keysFromText(std::string_view text, std::vector<std::string>* unknown = nullptr);

// The map of the bindings object in force (the game defaults object, else the keyboard one),
// built on first use and again after its keys or a stored choice change; without either
// object, the built-in keys.
const KeyMap& currentKeyMap();

// Stores the player's keys for an action and puts them in force at once. An empty list is
// refused (an action must keep a key): false, nothing stored.
bool rebindKeys(rt::Engine& engine, KeyAction action, std::span<const rt::Key> keys);
// Forgets the player's choice: the action answers to its default keys again.
void resetKeyBinding(rt::Engine& engine, KeyAction action);
// A bindings object came or went: maps are built again on their next use.
void keyBindingsChanged();

// The same by the binding's field name and key names, as a settings window or a script gives
// them: an unknown field or key name is reported to the log by name and nothing changes.
bool rebindKeysByName(rt::Engine& engine, std::string_view field, std::string_view keyNames);
bool resetKeyBindingByName(rt::Engine& engine, std::string_view field);
