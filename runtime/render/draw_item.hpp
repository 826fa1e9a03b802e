// One thing to draw: a convex polygon (a quad for sprites) filled with a colour or textured
// from a picture, in world units or in screen pixels. Sprites become draw items too, so that
// everything is ordered by the same rule: sorting layer, then order, then submission order.
#pragma once
#include <memory>
#include <vector>

#include "runtime/math/color.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/render/image.hpp"

namespace rt {

enum class DrawSpace {
    World,   // world units, seen through the main camera
    Screen,  // pixels of the target, origin bottom-left, y up
};

struct DrawItem {
    DrawSpace space = DrawSpace::World;
    // Corners of a convex polygon in either winding (3 or more).
    std::vector<Vec2> points;
    // With an image: the texture position of each corner in pixels of the image (x from the
    // left, y from the top). The mapping is affine (taken from the first three corners), which
    // is exact for the quads of sprites and rectangles. A picture must not change once drawn
    // (the window back end keeps a texture of it while it lives): make a new one instead.
    std::shared_ptr<const Image> image;
    std::vector<Vec2> uvs;
    // Texels outside this rectangle of the image are never read (sheet frames do not bleed).
    Rect source;
    Sampling sampling = Sampling::Bilinear;
    // Multiplies the texture (or is the fill when there is no image), straight alpha.
    Color color = Color::white();
    int sortingLayer = 0;
    int sortingOrder = 0;

    // A flat rectangle.
    static DrawItem rect(Rect r, Color color, DrawSpace space = DrawSpace::Screen);
    // A flat convex polygon.
    static DrawItem polygon(std::vector<Vec2> points, Color color, DrawSpace space = DrawSpace::World);
    // A whole picture (or the `source` part of it, in image pixels) stretched over a rectangle.
    static DrawItem texturedRect(Rect r, std::shared_ptr<const Image> image, Color tint = Color::white(),
                                 DrawSpace space = DrawSpace::Screen);
    static DrawItem texturedRect(Rect r, std::shared_ptr<const Image> image, Rect source, Color tint,
                                 DrawSpace space);
};

}  // namespace rt
