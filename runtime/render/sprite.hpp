// A sprite: a rectangle of a (possibly shared) picture with its pixels-per-unit and pivot.
// Sprites are assets: "sprites/hero.svg", "sprites/hero.png#3", "sprites/hero.svg#run0".
#pragma once
#include <memory>
#include <string>

#include "runtime/assets/asset.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/render/image.hpp"

namespace rt {

class Engine;

class Sprite : public Asset {
public:
    Sprite() = default;
    // A sprite covering the whole of the picture.
    explicit Sprite(std::shared_ptr<const Image> image, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
    Sprite(std::shared_ptr<const Image> image, Rect rect, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});

    // The picture, shared by every frame of a sheet (the drawing back ends cache per picture).
    std::shared_ptr<const Image> image;
    // Pixels of the picture, x from the left and y from the TOP, as in the file.
    Rect rect;
    float pixelsPerUnit = 100;
    // Where the object's position sits on the sprite: (0, 0) bottom-left, (1, 1) top-right.
    Vec2 pivot{0.5f, 0.5f};
    Sampling sampling = Sampling::Bilinear;
    // Edges kept at their own size when a sliced renderer stretches the sprite to another size,
    // in pixels of the picture: x left, y bottom, z right, w top. Zero: nothing kept.
    Vec4 border;

    // Size in world units.
    Vec2 worldSize() const;
    // Local-space corners of the quad, before the object's transform.
    Vec2 localMin() const;
    Vec2 localMax() const;
};

// Registers the sprite loader with the engine's assets (.png and .svg, with a sidecar
// "<file>.json" of settings and named frames). Safe to call more than once.
void registerSpriteLoader(Engine& engine);

}  // namespace rt
