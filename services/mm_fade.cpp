/*
 * Runs four kinds of alpha fade through one coroutine template; the public functions only supply
 * how to read and write the alpha of their target. Each pass writes one value and then waits for
 * the next frame. The reference is tested again after every wait, because the target may have been
 * destroyed in between.
 */
#include "services/mm_fade.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/tiles/tile_map.hpp"
#include "runtime/ui/canvas.hpp"

namespace {

// The one fade all four share: `read` gives the target's alpha, `write` shows an alpha.
template <class T, class Read, class Write>
rt::Routine fadeAlpha(rt::Ref<T> target, float duration, float toAlpha, Read read, Write write) {
    if (!target) co_return;
    const float from = read(*target);
    float t = 0;
    while (target && t < 1) {
        // Fading from 1 to 0, a quarter of the way (t = 0.25) gives about 0.84, and half way gives
        // 0.5.
        write(*target, rt::smoothStep(from, toAlpha, t));
        // No duration: the first frame shows the start, the next the end.
        t = duration > 0 ? t + target->engine().time().deltaTime() / duration : 1.0f;
        co_await rt::nextFrame();
    }
    // The loop stops once t reaches 1 without having written that value, so the exact end alpha is
    // set here.
    if (target) write(*target, toAlpha);
}

rt::Color withAlpha(rt::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

rt::Routine MMFade::FadeSpriteRenderer(rt::Ref<rt::SpriteRenderer> target, float duration, rt::Color color) {
    // The colour is captured by value because the routine goes on running after this function has
    // returned.
    return fadeAlpha(
        target, duration, color.a, [](rt::SpriteRenderer& s) { return s.color.a; },
        [color](rt::SpriteRenderer& s, float a) { s.color = withAlpha(color, a); });
}

rt::Routine MMFade::FadeSprite(rt::Ref<rt::SpriteRenderer> target, float duration, rt::Color color) {
    return fadeAlpha(
        target, duration, color.a, [](rt::SpriteRenderer& s) { return s.materialColor().a; },
        [color](rt::SpriteRenderer& s, float a) { s.setMaterialColor(withAlpha(color, a)); });
}

rt::Routine MMFade::FadeTileMapRenderer(rt::Ref<rt::TileMap> target, float duration, rt::Color color) {
    return fadeAlpha(
        target, duration, color.a, [](rt::TileMap& m) { return m.color.a; },
        [color](rt::TileMap& m, float a) { m.color = withAlpha(color, a); });
}

rt::Routine MMFade::FadeCanvasGroup(rt::Ref<rt::CanvasGroup> target, float duration, float targetAlpha) {
    return fadeAlpha(
        target, duration, targetAlpha, [](rt::CanvasGroup& g) { return g.alpha; },
        [](rt::CanvasGroup& g, float a) { g.alpha = a; });
}
