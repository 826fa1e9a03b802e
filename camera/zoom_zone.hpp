// A trigger area that zooms the camera to its own size while the player stays inside, and lets
// the camera open back out when the player leaves. Level data places it with a trigger collider.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/reflect/component_class.hpp"

class ZoomZone : public rt::Component {
public:
    float orthographicSize = 2.5f;
    // This zone's zoom request is in force.
    bool isZooming = false;

    void onTriggerStay(rt::Collider& other) override;
    void onTriggerExit(rt::Collider& other) override;

    static void describe(rt::ComponentClass<ZoomZone>& c) {
        c.field("orthographicSize", &ZoomZone::orthographicSize).field("isZooming", &ZoomZone::isZooming);
    }

private:
    bool warnedNoCamera_ = false;
};
