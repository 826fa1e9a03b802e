// Keeps its object at a target's position plus an offset, on the chosen axes; its own depth
// and the coordinate of a disabled axis stay. Without a target it follows the main camera.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class FollowObject : public rt::Component {
public:
    rt::Ref<rt::GameObject> target;
    rt::Vec2 offset;
    bool followX = true;
    bool followY = true;

    void update() override;
    void Init(rt::GameObject* _target) { target = _target; }

    static void describe(rt::ComponentClass<FollowObject>& c) {
        c.field("target", &FollowObject::target)
            .field("offset", &FollowObject::offset)
            .field("followX", &FollowObject::followX)
            .field("followY", &FollowObject::followY);
    }
};
