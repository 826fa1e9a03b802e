// Parallax: moves its object by a hundredth of the camera's travel times `speed`, from where
// both were when it started, so that far layers drift slower than the play field.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

class FollowPlayerOffset : public rt::Component {
public:
    // Hundredths of the camera's movement followed (100 moves with the camera).
    float speed = 1;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<FollowPlayerOffset>& c) { c.field("speed", &FollowPlayerOffset::speed); }

private:
    rt::Vec3 startPos_;
    rt::Vec3 cameraStart_;
    bool haveCamera_ = false;
};
