// A simple thrown drop: launched at a random velocity within a range, removed after a while.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/reflect/component_class.hpp"

class SpawnItem : public rt::Component {
public:
    float timeToLive = 5;
    rt::Vec2 minForce;
    rt::Vec2 maxForce;
    rt::Ref<rt::Body> rig;

    void start() override;

    static void describe(rt::ComponentClass<SpawnItem>& c) {
        c.field("timeToLive", &SpawnItem::timeToLive)
            .field("minForce", &SpawnItem::minForce)
            .field("maxForce", &SpawnItem::maxForce)
            .field("rig", &SpawnItem::rig);
    }
};
