/*
 * Pulses the flag's scale from start and plays the finish once: the first player contact hides the
 * sprite and starts celebrateCo, which plays the second effect after 0.1 s.
 */
#include "level_objects/level_end_flag.hpp"

#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/tween/tweens.hpp"

void LevelEndFlag::start() {
    rt::Tweens& tweens = rt::Tweens::of(engine());
    const rt::Vec3 s = transform().localScale();
    tweens.scaleX(&gameObject(), s.x * 1.2f, 1.0f).loops(-1, rt::LoopMode::PingPong);
    tweens.scaleY(&gameObject(), s.y * 1.2f, 1.5f).loops(-1, rt::LoopMode::PingPong);
}

void LevelEndFlag::onTriggerEnter(rt::Collider& other) {
    // reached_ is never cleared, so later contacts do nothing.
    if (reached_ || !other.gameObject().compareTag("Player")) return;
    reached_ = true;
    if (!Vfx.empty() && Vfx[0]) Vfx[0]->stop();
    // Just the sprite is switched off; the object stays, since celebrateCo still runs on it.
    if (auto* sprite = gameObject().getComponent<rt::SpriteRenderer>()) sprite->setEnabled(false);
    startRoutine(celebrateCo(), "celebrateCo");
}

rt::Routine LevelEndFlag::celebrateCo() {
    co_await rt::waitSeconds(0.1f);
    if (Vfx.size() > 1 && Vfx[1]) Vfx[1]->play();
}

RT_REGISTER_COMPONENT(LevelEndFlag);
