// The keys in force, as the settings pages show them: the keyboard's keys of each action on two
// lines, then the pad's. A player's own bindings show as they are stored.
#pragma once
#include <string>

class KeyMap;

std::string keysText(const KeyMap& map);
