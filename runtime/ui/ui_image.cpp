/*
 * Draws the filled share of a picture or plain rectangle straight to the screen. The target area
 * and the picture's source rectangle are cut by the same fraction, so a partial fill reveals the
 * picture without squeezing it.
 */
#include "runtime/ui/ui_image.hpp"

#include "runtime/math/mathf.hpp"
#include "runtime/render/renderer.hpp"

namespace rt {

void UiImage::draw(Renderer& renderer, const Rect& screenRect, float /*pixelsPerUnit*/, float alpha) {
    // Out-of-range fill amounts are limited to 0 to 1, so the area never exceeds the element.
    const float fill = clamp01(fillAmount);
    if (fill <= 0 || screenRect.width <= 0 || screenRect.height <= 0) return;
    Color tint = color;
    tint.a *= alpha;
    if (tint.a <= 0) return;

    Rect area = screenRect;
    const bool hasPicture = sprite && sprite->image && !sprite->image->empty();
    Rect source = hasPicture ? sprite->rect : Rect{};
    if (fillMethod == UiFillMethod::Horizontal) {
        area.width *= fill;
        source.width *= fill;
    } else {
        area.height *= fill;
        // Image rows run from the top: the bottom part of the picture starts further down.
        source.y += source.height * (1 - fill);
        // With a source 100 high at y 0 and a fill of 0.25, y becomes 75 and the height 25: the
        // lowest quarter.
        source.height *= fill;
    }
    if (!hasPicture) {
        renderer.drawNow(DrawItem::rect(area, tint, DrawSpace::Screen));
        return;
    }
    DrawItem item = DrawItem::texturedRect(area, sprite->image, source, tint, DrawSpace::Screen);
    item.sampling = sprite->sampling;
    renderer.drawNow(item);
}

void UiImage::describe(ComponentClass<UiImage>& c) {
    c.inherit<UiGraphic>();
    c.field("sprite", &UiImage::sprite)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillMethod", &UiImage::fillMethod);
}

}  // namespace rt
