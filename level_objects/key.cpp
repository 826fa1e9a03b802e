/*
 * Plays a looping bob on the object from start; when a collider tagged Player enters, setKey swaps
 * the bob for a grow, then a shrink joined with a flight to the first KeyPos entry.
 */
#include "level_objects/key.hpp"

#include "contracts/level_controller.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/tween/tweens.hpp"

rt::Ref<Key> Key::instance;

void Key::start() {
    rt::Vec3 up = transform().position();
    up.y += 0.3f;
    rt::Tweens::of(engine()).move(&gameObject(), up, 0.5f).loops(-1, rt::LoopMode::PingPong);
}

void Key::onTriggerEnter(rt::Collider& other) {
    if (other.gameObject().tag() == "Player") setKey();
}

void Key::setKey() {
    rt::Tweens& tweens = rt::Tweens::of(engine());
    rt::Ref<rt::GameObject> self = &gameObject();
    // The bob has no end of its own, so it must go before the new tweens start; left running, it
    // would pull against the flight.
    tweens.cancelAll(self.get());
    tweens.scale(self, rt::Vec3(3, 3, 1), 0.25f).onComplete([self, &tweens] {
        if (!self) return;
        tweens.scale(self, rt::Vec3(1, 1, 1), 0.25f);
        const LevelController* gm = LevelController::current();
        if (gm && !gm->KeyPos.empty() && gm->KeyPos.front())
            tweens.moveLocal(self, gm->KeyPos.front()->transform().localPosition(), 0.25f);
    });
}

RT_REGISTER_COMPONENT(Key);
