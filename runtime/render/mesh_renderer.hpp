// Draws its material as a unit quad (1x1 world units centred on the object, scaled and turned
// by its transform), ordered with the sprites by sorting layer then sorting order. Backgrounds
// use it: a per-world chooser swaps the material, the level controller stretches the object.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/render/material.hpp"

namespace rt {

template <class T>
class ComponentClass;

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The quad as the renderer draws it, in world space; nothing without a material.
    std::optional<DrawItem> drawItem(int sortingLayer) const;

    static void describe(ComponentClass<MeshRenderer>& c);
};

}  // namespace rt
