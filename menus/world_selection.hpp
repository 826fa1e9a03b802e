// The world page: the worlds in a row, open up to the reached world ("ReachedWorld") and locked
// beyond it; the newest open world's start button pulses and open worlds glow. One world is in
// focus, centred on the page: the arrows (A / D, the d-pad) slide the row to the next or the
// previous world, Enter / A chooses the world in focus (a locked one shakes its lock), 1 to 9 a
// world by number. Choosing a world hands it to the level carrier and opens its map.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/tween/tweens.hpp"
#include "runtime/ui/canvas.hpp"

// One world's interface objects.
struct World {
    rt::Ref<rt::GameObject> worldTransf;
    rt::Ref<rt::CanvasGroup> Fade;
    rt::Ref<rt::GameObject> Locked;
    rt::Ref<rt::GameObject> startBtn;

    static void describe(rt::Fields<World>& f) {
        f.field("worldTransf", &World::worldTransf)
            .field("Fade", &World::Fade)
            .field("Locked", &World::Locked)
            .field("startBtn", &World::startBtn);
    }
};

class WorldSelection : public rt::Component {
public:
    rt::Ref<rt::CanvasGroup> TopBar;
    std::vector<World> worlds;
    // The row the worlds sit in, slid sideways to centre the world in focus (none: no slide).
    rt::Ref<rt::GameObject> strip;
    // The frame around the world in focus.
    rt::Ref<rt::GameObject> focusFrame;
    // One glow per world, behind it: shown and breathing for open worlds, hidden for locked ones.
    std::vector<rt::Ref<rt::GameObject>> lights;
    // Seconds a slide from one world to the next takes.
    float slideTime = 0.3f;
    // Canvas units below their place the worlds rise from, and fall to when one is chosen.
    float riseFrom = 80;
    float fallTo = 900;

    // `worldNumb` is the world's 0-based index.
    void UnlockWorld(int worldNumb);
    // The stored reached world (at least 1).
    int reachedWorld() const;
    // The world in focus (0-based) and moving the focus by `step` worlds (held at the ends).
    int focusedWorld() const { return focused_; }
    void slide(int step);
    // Chooses the world in focus (Enter); a locked one shakes its lock instead.
    void chooseFocused();

    void awake() override;
    void onEnable() override;
    void update() override;

    static void describe(rt::ComponentClass<WorldSelection>& c) {
        c.field("TopBar", &WorldSelection::TopBar)
            .field("worlds", &WorldSelection::worlds)
            .field("strip", &WorldSelection::strip)
            .field("focusFrame", &WorldSelection::focusFrame)
            .field("lights", &WorldSelection::lights)
            .field("slideTime", &WorldSelection::slideTime)
            .field("riseFrom", &WorldSelection::riseFrom)
            .field("fallTo", &WorldSelection::fallTo);
        c.op("UnlockWorld", &WorldSelection::UnlockWorld)
            .op("reachedWorld", &WorldSelection::reachedWorld)
            .op("focusedWorld", &WorldSelection::focusedWorld)
            .op("slide", &WorldSelection::slide)
            .op("chooseFocused", &WorldSelection::chooseFocused);
    }

private:
    rt::Routine showCo();
    // Where the strip stands with world `index` in the centre.
    float stripXFor(int index) const;
    void focus(int index, bool animate);
    bool choosing_ = false;
    int focused_ = 0;
    // The worlds' places as laid out in data (anchored y), taken once.
    std::vector<float> homeY_;
    rt::Tween slide_;
};
