/*
 * Translates between keys, their names and SDL key codes. Two tables are built from the one key
 * list, so that the same index gives a key and its name. Name lookup searches the tables first and
 * then tries short forms, while SDL codes go through ranges for letters and digits and a switch
 * for the rest. Some of this depends on the order of the Key enum, so reordering it needs care.
 */
#include "runtime/input/keys.hpp"

#include <SDL2/SDL_keycode.h>

#include <array>

namespace rt {

namespace {

// keyName uses the enum value directly as an index here, so the enum values must count up from 0
// in the order of the list.
constexpr std::array<std::string_view, kKeyCount> kNames = {
#define RT_INPUT_KEY_NAME(name) std::string_view{#name},
    RT_INPUT_KEYS(RT_INPUT_KEY_NAME)
#undef RT_INPUT_KEY_NAME
};

constexpr std::array<Key, kKeyCount> kKeys = {
#define RT_INPUT_KEY_VALUE(name) Key::name,
    RT_INPUT_KEYS(RT_INPUT_KEY_VALUE)
#undef RT_INPUT_KEY_VALUE
};

// Letters and digits are contiguous in the enum; the arithmetic below relies on it.
static_assert(static_cast<int>(Key::Z) - static_cast<int>(Key::A) == 25);
static_assert(static_cast<int>(Key::Alpha9) - static_cast<int>(Key::Alpha0) == 9);
static_assert(static_cast<int>(Key::Keypad9) - static_cast<int>(Key::Keypad0) == 9);
static_assert(static_cast<int>(Key::F12) - static_cast<int>(Key::F1) == 11);

// Does no range check; callers first make sure that the character or code lies within the run.
constexpr Key offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

}  // namespace

std::span<const Key> allKeys() { return kKeys; }

// The views point at string literals, so they stay valid for the whole run. A value past the table
// gives an empty view.
std::string_view keyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// Matching is exact, case included, and full names win over short forms. An unknown name gives
// nullopt, so a caller can tell a misspelt setting from a real key.
std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return kKeys[i];
    // Short forms people write by hand in settings files.
    if (name == "Enter") return Key::Return;
    if (name == "Esc") return Key::Escape;
    if (name.size() == 1) {
        char c = name[0];
        // Digit keys are listed as Alpha0 to Alpha9, so a bare "7" is not found in the table; here
        // it becomes Alpha0 plus 7, which is Alpha7.
        if (c >= '0' && c <= '9') return offset(Key::Alpha0, c - '0');
        if (c >= 'a' && c <= 'z') return offset(Key::A, c - 'a');
    }
    return std::nullopt;
}

// SDL key codes follow the keyboard layout, not the physical place of a key, so the same place can
// give another Key on another layout. As an example, SDLK_c is 2 past SDLK_a and gives Key::C.
Key keyFromSdlKeycode(int code) {
    // SDL key codes for letters and digits are their lower-case ASCII characters.
    if (code >= SDLK_a && code <= SDLK_z) return offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return offset(Key::Alpha0, code - SDLK_0);
    switch (code) {
        // Listed one by one because SDL places keypad 0 after keypad 9, so adding an offset from 0
        // would not work.
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_KP_1: return Key::Keypad1;
        case SDLK_KP_2: return Key::Keypad2;
        case SDLK_KP_3: return Key::Keypad3;
        case SDLK_KP_4: return Key::Keypad4;
        case SDLK_KP_5: return Key::Keypad5;
        case SDLK_KP_6: return Key::Keypad6;
        case SDLK_KP_7: return Key::Keypad7;
        case SDLK_KP_8: return Key::Keypad8;
        case SDLK_KP_9: return Key::Keypad9;
        // Kept apart from Return, so code that accepts either has to ask for both.
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_F4: return Key::F4;
        case SDLK_F5: return Key::F5;
        case SDLK_F6: return Key::F6;
        case SDLK_F7: return Key::F7;
        case SDLK_F8: return Key::F8;
        case SDLK_F9: return Key::F9;
        case SDLK_F10: return Key::F10;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        // Left and right modifiers are separate keys; nothing here joins them.
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_BACKSLASH: return Key::Backslash;
        case SDLK_BACKQUOTE: return Key::BackQuote;
        // Input drops Key::None when it applies events, so a feeder can pass on unmapped keys
        // without checking.
        default: return Key::None;
    }
}

}  // namespace rt

namespace rt {

// Relies on the pad keys forming one run in the enum, from PadA to PadStickRight, stick directions
// included. A new pad key has to go inside that run, and a button before PadStickUp, because
// Input::applyPad takes only keys below it as buttons.
bool isPadKey(Key key) {
    return static_cast<int>(key) >= static_cast<int>(Key::PadA) && static_cast<int>(key) <= static_cast<int>(Key::PadStickRight);
}

}  // namespace rt
