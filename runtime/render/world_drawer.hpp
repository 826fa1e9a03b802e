// A component that draws several pieces in world space among the sprites (lines, particles).
// The renderer asks it for them each time it draws a frame, so a picture shows exactly what is
// there at that moment (headless runs draw only for screenshots), ordered with the sprites by
// sorting layer, order, then creation.
#pragma once
#include <string>
#include <vector>

#include "runtime/render/draw_item.hpp"

namespace rt {

class WorldDrawer {
public:
    virtual ~WorldDrawer() = default;
    // The sorting layer the pieces are drawn in.
    virtual const std::string& drawingLayerName() const = 0;
    // Appends this frame's pieces, in their own drawing order.
    virtual void appendDrawItems(int sortingLayer, std::vector<DrawItem>& out) const = 0;
};

}  // namespace rt
