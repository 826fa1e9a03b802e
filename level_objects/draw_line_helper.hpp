// A line (rope, chain, rail) drawn through a set of points: the active children of `Paths`.
// Without `updateOnPlay` the line is laid once and the helper takes itself off; with it the line
// follows its points every frame (a rope tied to a swinging weight).
#pragma once
#include <memory>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/line_renderer.hpp"
#include "runtime/render/material.hpp"

class DrawLineHelper : public rt::Component {
public:
    rt::Ref<rt::GameObject> Paths;
    std::vector<rt::Ref<rt::GameObject>> objectLocalWaypoints;
    std::vector<rt::Vec3> localWaypoints;
    std::vector<rt::Vec3> globalWaypoints;
    // Build a line renderer when the object has none.
    bool drawLine = false;
    float lineWidth = 0.2f;
    std::shared_ptr<rt::Material> lineMat;
    rt::Ref<rt::LineRenderer> lineRen;
    bool closeLine = false;
    bool updateOnPlay = false;

    // Drawn just in front of the points.
    static constexpr float kInFront = 0.1f;

    void start() override;
    void update() override;

    static void describe(rt::ComponentClass<DrawLineHelper>& c) {
        c.field("Paths", &DrawLineHelper::Paths)
            .field("objectLocalWaypoints", &DrawLineHelper::objectLocalWaypoints)
            .field("localWaypoints", &DrawLineHelper::localWaypoints)
            .field("globalWaypoints", &DrawLineHelper::globalWaypoints)
            .field("drawLine", &DrawLineHelper::drawLine)
            .field("lineWidth", &DrawLineHelper::lineWidth)
            .field("lineMat", &DrawLineHelper::lineMat)
            .field("lineRen", &DrawLineHelper::lineRen)
            .field("closeLine", &DrawLineHelper::closeLine)
            .field("updateOnPlay", &DrawLineHelper::updateOnPlay);
    }

private:
    void buildLine();
};
