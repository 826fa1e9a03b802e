// Keeps only the part of a long level around the player running: the level is cut into
// consecutive sections, and crossing boundary N leaves sections N and N + 1 active.
#pragma once
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/reflect/component_class.hpp"

class LevelOptimizer : public rt::Component {
public:
    static rt::Ref<LevelOptimizer> Instance;

    // The sections, in order along the level.
    std::vector<rt::Ref<rt::GameObject>> Tile;

    // Sections Ln and Ln + 1 active, every other one inactive (so -1 leaves only section 0).
    void Optimize(int Ln);

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<LevelOptimizer>& c) {
        c.field("Tile", &LevelOptimizer::Tile);
        c.op("Optimize", &LevelOptimizer::Optimize);
    }
};
