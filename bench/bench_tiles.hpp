// The solid boxes the benchmark scenes are built of: one collider on a layer, placed by its centre,
// and the floor with its end walls that the level-like scenes share.
#pragma once

#include <string>

#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"

namespace bench {

inline rt::GameObject* tile(rt::Engine& engine, int layer, const std::string& name, rt::Vec2 center, rt::Vec2 size) {
    rt::GameObject* o = engine.createObject(name);
    o->setLayer(layer);
    o->transform().setPosition({center.x, center.y, 0});
    o->addComponent<rt::BoxCollider>()->size = size;
    return o;
}

// A floor of unit tiles from x 0 rightwards and a wall of unit tiles at each end of it.
inline void floorAndWalls(rt::Engine& engine, int layer, int floorTiles, int wallTiles) {
    for (int i = 0; i < floorTiles; ++i)
        tile(engine, layer, "Floor" + std::to_string(i), {i + 0.5f, -0.5f}, {1, 1});
    for (int i = 0; i < wallTiles; ++i) {
        tile(engine, layer, "WallL" + std::to_string(i), {-0.5f, i + 0.5f}, {1, 1});
        tile(engine, layer, "WallR" + std::to_string(i), {floorTiles + 0.5f, i + 0.5f}, {1, 1});
    }
}

}  // namespace bench
