// The world page: the worlds in order, open up to the reached world ("ReachedWorld") and locked
// beyond it; the newest open world's start button pulses. Choosing a world hands it to the level
// carrier and opens its map. Keys: Enter / A chooses the newest open world, 1 to 9 a world by
// number.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"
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

    // `worldNumb` is the world's 0-based index.
    void UnlockWorld(int worldNumb);
    // The stored reached world (at least 1).
    int reachedWorld() const;

    void onEnable() override;
    void update() override;

    static void describe(rt::ComponentClass<WorldSelection>& c) {
        c.field("TopBar", &WorldSelection::TopBar).field("worlds", &WorldSelection::worlds);
        c.op("UnlockWorld", &WorldSelection::UnlockWorld).op("reachedWorld", &WorldSelection::reachedWorld);
    }

private:
    rt::Routine showCo();
    bool choosing_ = false;
};
