#include "services/simple_animation.hpp"

#include "runtime/core/engine.hpp"

RT_REGISTER_COMPONENT(SimpleAnimation);

namespace {
constexpr float kMaxStartOffset = 0.1f;
}

void SimpleAnimation::start() {
    if (!ownerSpriteRenderer) ownerSpriteRenderer = gameObject().getComponent<rt::SpriteRenderer>();
    if (!ownerSpriteRenderer)
        log().warning("SimpleAnimation on '" + gameObject().path() + "': no sprite renderer to show the sprites on");
    if (ratePerSprite <= 0) {
        // A rate of nothing would mean every sprite at once: show the first and stay there.
        log().warning("SimpleAnimation on '" + gameObject().path() + "': ratePerSprite must be above 0 (is " +
                      std::to_string(ratePerSprite) + "); the first sprite stays");
        Play();
        return;
    }
    invokeRepeating("Play", random().range(0.0f, kMaxStartOffset), ratePerSprite);
}

void SimpleAnimation::Play() {
    if (spriters.empty()) return;
    const int n = static_cast<int>(spriters.size());
    // A position from data may lie outside the list: wrap it in.
    currentPos = ((currentPos % n) + n) % n;
    if (rt::SpriteRenderer* r = ownerSpriteRenderer.get()) r->sprite = spriters[static_cast<std::size_t>(currentPos)];
    currentPos = (currentPos + 1) % n;
}
