// Plays the music of the world being played in a level scene: the sound manager's track of
// the world's number (track 0 is the menu's), looped on its music source, which carries the
// stored music volume. Music switched off in the settings (GlobalValue::isMusic) mutes it, and
// switched on again it goes on where it is.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class WorldMusic : public rt::Component {
public:
    // The track played: the chosen world (1 when none was chosen), set when the level starts.
    int track = 0;
    // Muted because music is switched off.
    bool muted = false;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<WorldMusic>& c) {
        c.field("track", &WorldMusic::track).field("muted", &WorldMusic::muted);
    }
};
