// The keys the game can bind, their names as written in settings and data files, and the
// mapping from the window's (SDL) key codes. Pointer buttons and game-pad buttons are keys too
// so that a binding can name any of them: "PadA".."PadStart" are the pad's buttons (A is the
// bottom face button, B the right, X the left, Y the top, as on the common layout), and
// "PadStickUp".."PadStickRight" the left stick held past its dead zone in that direction.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace rt {

// One list drives the enum, the name table and the key count, so they cannot drift apart.
// The enumerator name is the canonical name of the key.
#define RT_INPUT_KEYS(KEY)                                                                          \
    KEY(None)                                                                                       \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)      \
    KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)      \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4)                                     \
    KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)                                     \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4)                                \
    KEY(Keypad5) KEY(Keypad6) KEY(Keypad7) KEY(Keypad8) KEY(Keypad9)                                \
    KEY(KeypadEnter) KEY(KeypadPlus) KEY(KeypadMinus)                                               \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6)                                                 \
    KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)                                              \
    KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow)                                      \
    KEY(Space) KEY(Escape) KEY(Return) KEY(Tab) KEY(Backspace) KEY(Delete) KEY(Insert)              \
    KEY(Home) KEY(End) KEY(PageUp) KEY(PageDown)                                                    \
    KEY(LeftControl) KEY(RightControl) KEY(LeftShift) KEY(RightShift) KEY(LeftAlt) KEY(RightAlt)    \
    KEY(Comma) KEY(Period) KEY(Slash) KEY(Semicolon) KEY(Quote) KEY(Minus) KEY(Equals)              \
    KEY(LeftBracket) KEY(RightBracket) KEY(Backslash) KEY(BackQuote)                                \
    KEY(Mouse0) KEY(Mouse1) KEY(Mouse2)                                                             \
    KEY(PadA) KEY(PadB) KEY(PadX) KEY(PadY) KEY(PadBack) KEY(PadStart)                              \
    KEY(PadLeftShoulder) KEY(PadRightShoulder)                                                      \
    KEY(PadDpadUp) KEY(PadDpadDown) KEY(PadDpadLeft) KEY(PadDpadRight)                              \
    KEY(PadStickUp) KEY(PadStickDown) KEY(PadStickLeft) KEY(PadStickRight)

enum class Key : std::uint16_t {
#define RT_INPUT_KEY_ENUMERATOR(name) name,
    RT_INPUT_KEYS(RT_INPUT_KEY_ENUMERATOR)
#undef RT_INPUT_KEY_ENUMERATOR
};

// Number of enumerators, None included; every valid Key is below it.
inline constexpr std::size_t kKeyCount = 0
#define RT_INPUT_KEY_COUNT(name) +1
    RT_INPUT_KEYS(RT_INPUT_KEY_COUNT)
#undef RT_INPUT_KEY_COUNT
    ;

// Every key in enum order, None first.
std::span<const Key> allKeys();

// The canonical name ("LeftArrow", "Alpha1", "Return"), or also the aliases "Enter", "Esc",
// "0".."9" and "a".."z". Anything else gives nullopt, for the caller to report with the file
// and field it came from.
std::optional<Key> keyFromName(std::string_view name);

// Canonical name of a key; empty for a value outside the enum.
std::string_view keyName(Key key);

// The key for an SDL_Keycode, Key::None when the game has no key for it.
Key keyFromSdlKeycode(int sdlKeycode);

// A key that a game pad presses (its buttons, d-pad and stick directions).
bool isPadKey(Key key);

}  // namespace rt
