// An after-image trail: copies of the owner's sprite left behind at intervals, each fainter
// than the one after it, drawn behind the owner. The trail keeps at most `trailSize` copies
// (the oldest goes first) and shrinks by one each interval in which no copy is made, so that it
// catches up with an owner that stopped or was told to stop.
//
// Alpha of the copies, newest first: base, base - step, base - 2 step, ... (never below 0),
// where base is colorAlphaOverride when above 0, else color's alpha, and step is
// alphaFluctuationOverride when above 0, else base / alphaFluctuationDivisor when that is above
// 0, else base / trailSize.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/sprite_renderer.hpp"

class GhostSprites : public rt::Component {
public:
    // The sprite copied; none: the object's own sprite renderer.
    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    int trailSize = 5;
    // Frames left out between two copies (0: a copy every frame).
    int spacing = 2;
    // Tint of the copies (red, green, blue; alpha as above).
    rt::Color color{1, 1, 1, 0.6f};
    // Tints the copies in turn, one material after the other (its tint as the material colour).
    std::vector<std::shared_ptr<rt::Material>> ghostMaterial;
    int ghostSpriteSortingOrder = -1;
    // Copies only while the owner moves: its physics body's velocity is not zero, or its
    // position changed since the previous frame (bodies moved by code have no velocity).
    bool renderOnMotion = false;
    float colorAlphaOverride = 0;
    float alphaFluctuationOverride = 0;
    float alphaFluctuationDivisor = 0;

    bool allowGhost() const { return allowGhost_; }
    void setAllowGhost(bool allow) { allowGhost_ = allow; }
    void SetAllowGhost(bool allow) { setAllowGhost(allow); }

    // The live copies, oldest first.
    std::vector<rt::GameObject*> ghosts() const;
    // Removes every copy at once.
    void ClearTrail();

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

    static void describe(rt::ComponentClass<GhostSprites>& c) {
        c.field("spriteRenderer", &GhostSprites::spriteRenderer)
            .field("trailSize", &GhostSprites::trailSize)
            .field("spacing", &GhostSprites::spacing)
            .field("color", &GhostSprites::color)
            .field("ghostMaterial", &GhostSprites::ghostMaterial)
            .field("ghostSpriteSortingOrder", &GhostSprites::ghostSpriteSortingOrder)
            .field("renderOnMotion", &GhostSprites::renderOnMotion)
            .field("colorAlphaOverride", &GhostSprites::colorAlphaOverride)
            .field("alphaFluctuationOverride", &GhostSprites::alphaFluctuationOverride)
            .field("alphaFluctuationDivisor", &GhostSprites::alphaFluctuationDivisor)
            .field("allowGhost", &GhostSprites::allowGhost_);
        c.op("SetAllowGhost", &GhostSprites::SetAllowGhost).op("ClearTrail", &GhostSprites::ClearTrail);
    }

private:
    bool moving() const;
    void makeGhost(const rt::SpriteRenderer& source);
    void removeOldest();
    void shade();

    bool allowGhost_ = true;
    std::deque<rt::Ref<rt::GameObject>> trail_;
    int frame_ = 0;
    std::size_t made_ = 0;
    rt::Vec3 lastPosition_;
    bool havePosition_ = false;
    bool movedThisFrame_ = false;
};
