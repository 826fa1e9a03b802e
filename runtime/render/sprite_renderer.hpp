// Draws a sprite at its object's transform, tinted, optionally flipped, ordered by sorting
// layer then sorting order. The animator swaps `sprite` frame by frame.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/render/sprite.hpp"

namespace rt {

template <class T>
class ComponentClass;

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // World-space box around the drawn quad (z extent 0); empty at the position without a sprite.
    Bounds bounds() const;
    // Index of sortingLayerName in the project's sorting layers; nothing for an unknown name.
    std::optional<int> sortingLayerIndex() const;
    // The quad as the renderer draws it, in world space; nothing without a sprite.
    std::optional<DrawItem> drawItem(int sortingLayer) const;

    static void describe(ComponentClass<SpriteRenderer>& c);
};

}  // namespace rt
