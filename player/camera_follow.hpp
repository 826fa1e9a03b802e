// The game scene's camera component, as far as the player needs it: the playable bounds. The
// player cannot move left of _min.x or right of _max.x, and falling below _min.y ends the
// level. Following, zooming and look points belong to the rest of the camera.
#pragma once
#include <limits>

#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class CameraFollow : public rt::Component {
public:
    // The camera of the current scene; reads as none once it is destroyed.
    static rt::Ref<CameraFollow> Instance;

    // Unbounded until the level data or a level script sets them.
    rt::Vec2 _min{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    rt::Vec2 _max{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The camera's own right limit; a loaded level replaces it with its camRightSize.
    float limitRight = 1000;

    void awake() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<CameraFollow>& c) {
        c.field("_min", &CameraFollow::_min).field("_max", &CameraFollow::_max).field("limitRight", &CameraFollow::limitRight);
    }
};
