// Timed fades of what shows a colour: a sprite renderer's colour, a sprite renderer's material
// colour, a tile map's colour and a panel group's alpha. Each returns a routine that the caller
// starts (and so owns: it ends with the caller's other routines):
//     startRoutine(MMFade::FadeSpriteRenderer(sign, 0.5f, rt::Color{1, 1, 1, 0}));
// The colour's red, green and blue are set at once; the alpha eases from the current one to the
// requested one (3t^2 - 2t^3) over `duration` seconds of game time, and ends exactly on it. A
// target that is none, or that goes away during the fade, ends the routine quietly: fading
// something that is gone has nothing left to show.
#pragma once
#include "runtime/core/handle.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/math/color.hpp"

namespace rt {
class SpriteRenderer;
class TileMap;
class CanvasGroup;
}  // namespace rt

class MMFade {
public:
    static rt::Routine FadeSpriteRenderer(rt::Ref<rt::SpriteRenderer> target, float duration, rt::Color color);
    // The renderer's material colour, which multiplies its own colour.
    static rt::Routine FadeSprite(rt::Ref<rt::SpriteRenderer> target, float duration, rt::Color color);
    static rt::Routine FadeTileMapRenderer(rt::Ref<rt::TileMap> target, float duration, rt::Color color);
    // The group's alpha alone.
    static rt::Routine FadeCanvasGroup(rt::Ref<rt::CanvasGroup> target, float duration, float targetAlpha);
};
