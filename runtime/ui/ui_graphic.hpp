// Something an interface element shows (an image, a text): drawn by the interface system into
// its rectangle, and hit by pointers when it is a raycast target.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

class Renderer;

class UiGraphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Draws into a rectangle in screen pixels, with the alpha of the enclosing groups.
    virtual void draw(Renderer& renderer, const Rect& screenRect, float pixelsPerUnit, float alpha) = 0;

    static void describe(ComponentClass<UiGraphic>& c) {
        c.field("color", &UiGraphic::color).field("raycastTarget", &UiGraphic::raycastTarget);
    }
};

}  // namespace rt
