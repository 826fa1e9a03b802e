// Draws a sprite at its object's transform, tinted, optionally flipped, ordered by sorting
// layer then sorting order. The animator swaps `sprite` frame by frame. The drawn colour is
// `color` times the material colour times the tint of an owner (a tile map tints its tiles).
// A sliced renderer stretches its sprite to `size` and keeps the sprite's border at its own
// size (a frame, or the surface band of a pool, that must not thicken with the area it spans).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/reflect/field_traits.hpp"

namespace rt {

class Material;
template <class T>
class ComponentClass;
template <class T>
class Fields;

// Simple: the sprite at its own size. Sliced: stretched to the renderer's `size`, the sprite's
// border kept (corners as they are, edges stretched along their length, the middle both ways).
enum class SpriteDrawMode { Simple, Sliced };

// A named number of a sprite renderer's material.
struct MaterialFloat {
    std::string name;
    float value = 0;
    static void describe(Fields<MaterialFloat>& f);
};

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Shifts the drawn quad in world space from where the transform puts it, without moving the
    // object: lets a body's picture settle onto a surface its collider cannot reach.
    Vec2 drawOffset;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World units a sliced sprite covers, around the sprite's pivot (unused when Simple).
    Vec2 size{1, 1};
    // None: the sprite as it is. A material tints it, or with `silhouette` fills its shape
    // (the hurt flash swaps a white one in and the saved one back).
    std::shared_ptr<Material> material;

    // World-space box around the drawn quad (z extent 0); empty at the position without a sprite.
    Bounds bounds() const;
    // Index of sortingLayerName in the project's sorting layers; nothing for an unknown name.
    std::optional<int> sortingLayerIndex() const;
    // The quad as the renderer draws it, in world space; nothing without a sprite.
    std::optional<DrawItem> drawItem(int sortingLayer) const;
    // What the renderer draws: that one quad, or for a sliced sprite up to nine pieces (those of
    // no area left out), appended in drawing order.
    void appendDrawItems(int sortingLayer, std::vector<DrawItem>& out) const;

    // The material's colour; fades change it and leave `color` to the animations.
    Color materialColor() const { return materialColor_; }
    void setMaterialColor(Color c) { materialColor_ = c; }
    // Named numbers of the material (0 for one never set). The sprite material reads one of
    // them, kCutoffFloat: the share of the sprite cut away (0 whole, 1 invisible), which fades
    // its drawn alpha; the others are kept for the game code that reads and writes them.
    static constexpr const char* kCutoffFloat = "_Cutoff";
    float materialFloat(const std::string& name) const;
    void setMaterialFloat(const std::string& name, float value);
    const std::vector<MaterialFloat>& materialFloats() const { return materialFloats_; }

    // A colour read from another component at every draw, multiplying this one's: how a tile
    // map tints all its tiles at once. It stops applying when the source is destroyed.
    using TintReader = Color (*)(const Component& source);
    void setInheritedTint(Component* source, TintReader read);
    // The colour the renderer draws with.
    Color drawnColor() const;

    static void describe(ComponentClass<SpriteRenderer>& c);

private:
    Color materialColor_ = Color::white();
    std::vector<MaterialFloat> materialFloats_;
    Ref<Component> tintSource_;
    TintReader tintReader_ = nullptr;
};

}  // namespace rt

RT_ENUM_NAMES(rt::SpriteDrawMode, "Simple", "Sliced");
