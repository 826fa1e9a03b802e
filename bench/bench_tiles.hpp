// The solid boxes the benchmark scenes are built of: one collider on a layer, placed by its centre.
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

}  // namespace bench
