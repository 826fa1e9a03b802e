#include "level_objects/block_destroy_effect.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"

void BlockDestroyEffect::start() {
    rig = gameObject().getComponent<rt::Body>();
    rend = gameObject().getComponent<rt::SpriteRenderer>();
    col = gameObject().getComponent<rt::Collider>();
    if (col) col->setEnabled(false);
    if (rend) color = rend->color;
    if (rig) {
        rig->velocity = rt::Vec2(random().range(forceMin.x, forceMax.x), random().range(forceMin.y, forceMax.y));
        // The torque range is taken as the spin itself, in degrees per second: a piece this
        // small would otherwise whirl too fast to see.
        rig->angularVelocity += random().range(torqueMin, torqueMax);
    }
}

void BlockDestroyEffect::update() {
    const float dt = time().deltaTime();
    timeToLive -= dt;
    delayToCollision -= dt;
    if (delayToCollision <= 0 && col && !col->enabled()) col->setEnabled(true);
    if (timeToLive > 0) return;
    alpha = rt::lerp(alpha, 0.0f, 0.05f);
    if (rend) {
        rt::Color c = color;
        c.a = alpha;
        rend->color = c;
    }
    if (alpha < 0.05f) engine().destroy(&gameObject());
}

RT_REGISTER_COMPONENT(BlockDestroyEffect);
