/*
 * Builds the key summary as text: keysText walks a table of labels and actions for the keyboard
 * lines, then adds one pad line, and list supplies the joined key names for both.
 */
#include "menus/keys_text.hpp"

#include <utility>

#include "game_data/key_map.hpp"

namespace {

// Keeps only the keys of one device, in the order the map gives them; an action with no key on
// that device reads "-".
std::string list(const KeyMap& map, KeyAction action, bool pad) {
    std::string out;
    for (rt::Key k : map.keys(action)) {
        if (rt::isPadKey(k) != pad) continue;
        if (!out.empty()) out += pad ? "/" : ", ";
        std::string name(rt::keyName(k));
        // "PadDpadLeft" reads as "DpadLeft" on the pad's own line.
        if (pad && name.rfind("Pad", 0) == 0) name = name.substr(3);
        out += name;
    }
    return out.empty() ? "-" : out;
}

}  // namespace

std::string keysText(const KeyMap& map) {
    const std::pair<const char*, KeyAction> lines[2][3] = {
        {{"Left", KeyAction::MoveLeft}, {"Right", KeyAction::MoveRight}, {"Down", KeyAction::MoveDown}},
        {{"Jump", KeyAction::Jump}, {"Throw", KeyAction::NormalBullet}, {"Pause", KeyAction::Pause}}};
    std::string out;
    for (const auto& line : lines) {
        for (const auto& [label, action] : line) {
            // The gap goes only between entries, so neither the text nor a new line begins with
            // spaces.
            if (!out.empty() && out.back() != '\n') out += "   ";
            out += std::string(label) + ": " + list(map, action, false);
        }
        out += "\n";
    }
    out += "Pad  jump " + list(map, KeyAction::Jump, true) + "   throw " + list(map, KeyAction::NormalBullet, true) +
           "   pause " + list(map, KeyAction::Pause, true);
    return out;
}
