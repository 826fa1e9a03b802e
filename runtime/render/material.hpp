// A material: a texture (any sprite path, "sprites/backgrounds/sky.svg") and a tint that
// multiplies it, drawn by mesh renderers. Materials are assets: "materials/bg_world1.json"
// holds {"texture": "sprites/backgrounds/sky.svg", "tint": [1, 1, 1, 1]}.
#pragma once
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
};

// Registers the material loader with the engine's assets. A texture that cannot be loaded
// fails the material (the error names the file and the field); a bad tint is reported and
// left white so that the picture still shows. Safe to call more than once.
void registerMaterialLoader(Engine& engine);

}  // namespace rt
