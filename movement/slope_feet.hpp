// Settles a body's picture onto the slope it stands on. A box resting on a slope touches it
// with one lower corner only, so the middle of its bottom edge, where the sprite's feet are,
// hangs above the surface (half the box's width times the slope's tangent: 0.35 for the
// player on a 45 degree hill). While the body is grounded on a slope this component lowers the
// drawn sprite to the surface under the box's middle; the box itself, and so every collision,
// stays where the controller put it. On flat ground the picture is not moved.
//
// Place it after the component that moves the body, so that it measures the frame's final
// position (late steps run in component order).
#pragma once
#include <vector>

#include "movement/controller_2d.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite_renderer.hpp"

class SlopeFeet : public rt::Component {
public:
    // The body's controller and picture; the object's own when the data leaves them empty.
    rt::Ref<Controller2D> controller;
    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    // How far the picture was lowered in the last frame (0 off slopes), world units.
    float footGap = 0;

    void awake() override;
    void lateUpdate() override;

    // The height between the box's bottom edge and a slope under the middle of that edge; 0 when
    // what lies under the middle is flat, out of reach or absent.
    float measureGap();

    static void describe(rt::ComponentClass<SlopeFeet>& c) {
        c.field("controller", &SlopeFeet::controller)
            .field("spriteRenderer", &SlopeFeet::spriteRenderer)
            .field("footGap", &SlopeFeet::footGap);
    }

private:
    std::vector<rt::RaycastHit> hits_;  // reused each frame
};
