/*
 * Builds draw items in layers: texturedRect starts from rect, which starts from polygon, and each
 * adds its own part. Members not set here keep their defaults, including sampling and sorting.
 */
#include "runtime/render/draw_item.hpp"

namespace rt {

DrawItem DrawItem::rect(Rect r, Color color, DrawSpace space) {
    return polygon({r.min(), Vec2{r.xMax(), r.y}, r.max(), Vec2{r.x, r.yMax()}}, color, space);
}

DrawItem DrawItem::polygon(std::vector<Vec2> points, Color color, DrawSpace space) {
    DrawItem item;
    item.space = space;
    item.points = std::move(points);
    item.color = color;
    return item;
}

DrawItem DrawItem::texturedRect(Rect r, std::shared_ptr<const Image> image, Color tint, DrawSpace space) {
    // The size is read before the pointer is moved away below; without an image the source is a
    // default Rect.
    Rect source = image ? Rect(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())) : Rect();
    return texturedRect(r, std::move(image), source, tint, space);
}

DrawItem DrawItem::texturedRect(Rect r, std::shared_ptr<const Image> image, Rect source, Color tint, DrawSpace space) {
    // rect fixes the corner order, which the texture positions below must match one for one.
    DrawItem item = rect(r, tint, space);
    item.image = std::move(image);
    item.source = source;
    // Both spaces have y up, while picture rows run down: the top of the rectangle shows the
    // first row.
    item.uvs = {Vec2{source.x, source.yMax()}, Vec2{source.xMax(), source.yMax()}, Vec2{source.xMax(), source.y},
                Vec2{source.x, source.y}};
    return item;
}

}  // namespace rt
