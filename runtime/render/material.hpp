// A material: a texture (any sprite path, "sprites/backgrounds/sky.svg") and a tint that
// multiplies it, drawn by mesh renderers. Materials are assets: "materials/bg_world1.json"
// holds {"texture": "sprites/backgrounds/sky.svg", "tint": [1, 1, 1, 1]}.
// A sprite renderer given a material draws its sprite tinted by it; a `silhouette` material
// ({"silhouette": true}) fills the sprite's shape with the tint alone: a hurt flash.
#pragma once
#include <map>
#include <memory>

#include "runtime/assets/asset.hpp"
#include "runtime/math/color.hpp"
#include "runtime/render/sprite.hpp"

namespace rt {

class Engine;

class Material : public Asset {
public:
    // None: the quad is filled with the tint alone.
    std::shared_ptr<Sprite> texture;
    Color tint = Color::white();
    // Drawn on a sprite: its shape (alpha) filled with the tint, its colours dropped.
    bool silhouette = false;

    // The picture with every pixel's colour made white and its alpha kept, made once per
    // picture while that picture lives (the drawing back ends cache per picture, so a flash
    // must show the same picture each time).
    std::shared_ptr<const Image> silhouetteOf(const std::shared_ptr<const Image>& picture) const;

private:
    struct Made {
        std::weak_ptr<const Image> from;
        std::shared_ptr<const Image> made;
    };
    mutable std::map<const Image*, Made> silhouettes_;
};

// Registers the material loader with the engine's assets. A texture that cannot be loaded
// fails the material (the error names the file and the field); a bad tint is reported and
// left white so that the picture still shows. Safe to call more than once.
void registerMaterialLoader(Engine& engine);

}  // namespace rt
