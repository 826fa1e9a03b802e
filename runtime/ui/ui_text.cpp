/*
 * Draws a text as one image rendered by the interface system's fonts, placed in the element's
 * rectangle by its alignment. The image keeps its rendered size and is not stretched to the
 * rectangle.
 */
#include "runtime/ui/ui_text.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/ui/ui_system.hpp"

namespace rt {

void UiText::draw(Renderer& renderer, const Rect& screenRect, float pixelsPerUnit, float alpha) {
    auto* ui = engine().system<UiSystem>();
    if (!ui || text.empty()) return;
    // The font rendering gets the colour, so the tint stays white and adds only the alpha.
    Color tint{1, 1, 1, color.a * alpha};
    if (tint.a <= 0) return;
    // Relies on the enum's order, three columns per row: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const int pixelSize = static_cast<int>(std::lround(fontSize * pixelsPerUnit));
    // At least one pixel, even for a rectangle with no width.
    const int wrap = std::max(1, static_cast<int>(std::floor(screenRect.width)));
    auto image = ui->fonts().render(text, pixelSize, bold, color, wrap, column);
    if (!image || image->empty()) return;

    const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    float x = screenRect.x;
    if (column == 1) x += (screenRect.width - w) / 2;
    else if (column == 2) x += screenRect.width - w;
    // Screen y grows upwards, so a text taller than the rectangle runs out below it.
    float y = screenRect.yMax() - h;  // upper
    if (row == 1) y = screenRect.y + (screenRect.height - h) / 2;
    else if (row == 2) y = screenRect.y;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    renderer.drawNow(DrawItem::texturedRect(Rect(std::round(x), std::round(y), w, h), image, tint, DrawSpace::Screen));
}

void UiText::describe(ComponentClass<UiText>& c) {
    c.inherit<UiGraphic>();
    c.field("text", &UiText::text)
        .field("fontSize", &UiText::fontSize)
        .field("bold", &UiText::bold)
        .field("alignment", &UiText::alignment);
}

}  // namespace rt
