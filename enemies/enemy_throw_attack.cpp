/*
 * Keeps asking, stamping and throwing apart. AllowAction and CheckPlayer only read, Action starts
 * the cooldown, and Throw launches a grenade without checking either of them again.
 */
#include "enemies/enemy_throw_attack.hpp"

#include "enemies/grenade.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/quat.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {
rt::Vec2 flat(rt::Vec3 p) { return {p.x, p.y}; }
}  // namespace

bool EnemyThrowAttack::AllowAction() { return static_cast<float>(time().time()) - lastShoot > throwRate; }

bool EnemyThrowAttack::CheckPlayer() {
    // ThrowAuto answers before any physics query, so it needs neither a target nor a physics
    // system.
    if (throwAction == ThrowAction::ThrowAuto) return true;
    auto* physics = engine().system<rt::Physics>();
    if (!physics) return false;
    const rt::Vec3 at = (checkPoint ? checkPoint->transform() : transform()).position();
    // The cast has zero length, so it tests just the circle where it stands.
    return physics->circleCast(flat(at), radiusDetectPlayer, {1, 0}, 0, targetPlayer).has_value();
}

void EnemyThrowAttack::Action() {
    // Without a grenade there is nothing to throw, so the cooldown is never stamped.
    if (_Grenade) lastShoot = static_cast<float>(time().time());
}

void EnemyThrowAttack::Throw(bool isFacingRight) {
    if (!_Grenade) {
        log().warning("EnemyThrowAttack on '" + gameObject().path() + "', field '_Grenade': none; it throws nothing");
        return;
    }
    const rt::Vec3 at = (throwPosition ? throwPosition->transform() : transform()).position();
    rt::GameObject* g = engine().instantiate(*_Grenade, at, rt::Quat{});
    if (!g) return;
    if (auto* grenade = g->getComponent<Grenade>()) grenade->Init(delayWhenContactGround, makeDamage, radius, false);
    const float angle = isFacingRight ? angleThrow : kLeftThrowAngle;
    // The turn must precede the push, because the force is given in the grenade's own axes. At 60
    // degrees a force of 300 splits into 150 forward and about 260 up.
    g->transform().setEulerAngles({0, 0, angle});
    const rt::Vec3 right = g->transform().right();
    if (auto* body = g->getComponent<rt::Body>()) {
        body->addRelativeForce({throwForce, 0});
        // right.x is the cosine of the angle, so the spin changes sign with the side: an addTorque
        // of 100 gives 50 at 60 degrees and about -71 at 135.
        body->addTorque(right.x * addTorque);
    }
    if (fireFX) SpawnSystemHelper::GetNextObject(fireFX.get(), true, flat(at));
    SoundManager::PlaySfx(soundAttack);
}

RT_REGISTER_COMPONENT(EnemyThrowAttack);
