// Carries the level and world chosen in the menus into the game scene. One lives for the whole
// run: the first registers as instnace and is kept across scene loads; a copy that comes with a
// later scene removes itself, like the game defaults object and the sound manager. When the
// program was started with `--world W --level L`, the first holder takes that choice as if it
// had been picked in the menu; without one it holds world 1, level 1.
#pragma once
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class GameHandler : public rt::Component {
public:
    // The live holder; reads as none once it is destroyed.
    static rt::Ref<GameHandler> instnace;

    // Chosen level, 1-based (written by the level window).
    int levelN = 1;
    // Chosen world, 0-based (written by the world page).
    int worldN = 0;

    // Stores the choice as the menus do: "Level" (1-based) and "World" (1-based, as the intro
    // card names it).
    void storeChoice();
    // World and level numbers go up to this (the resource paths hold them in decimal).
    static constexpr int kMaxNumber = 999;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // worldN within 0..kMaxNumber-1 and levelN within 1..kMaxNumber.
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<GameHandler>& c) {
        c.field("levelN", &GameHandler::levelN).field("worldN", &GameHandler::worldN);
    }
};
