/*
 * Finds a bullet's hits by sweeping a line from its last remembered position to its present one,
 * so a fast bullet does not skip a thin target between frames. Initialize prepares a new or reused
 * copy, update passes the hits to ContactTarget, and that picks a reaction for each. lateUpdate
 * stores the position only after update has used the old one.
 */
#include "enemies/projectile.hpp"

#include <cmath>

#include "contracts/damage_rules.hpp"
#include "enemies/simple_projectile.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/quat.hpp"
#include "runtime/physics/physics.hpp"

void Projectile::Initialize(rt::GameObject* owner, rt::Vec2 direction, rt::Vec2 initialVelocity, bool powerBullet,
                            bool _isUseRadar, int damage, float speed) {
    isPower = powerBullet;
    // A negative damage keeps the current value, while 0 is taken as given.
    if (damage >= 0) Damage = damage;
    if (speed > 0) {
        // Only the first replacement remembers the template's speed: a reused copy that was
        // given 15 and now 20 must still give back the template's, not 15.
        if (!newSpeed) originalSpeed = Speed;
        Speed = speed;
        newSpeed = true;
    } else if (newSpeed) {
        // A reuse without a speed of its own undoes the replacement: a template speed of 10
        // changed to 15 becomes 10 again.
        Speed = originalSpeed;
        newSpeed = false;
    }
    faceAlong(direction);
    owner_ = owner;
    if (_isUseRadar) invoke("SetUseRadarDelay", kRadarDelay);
    Direction = direction;
    InitialVelocity = initialVelocity;
    OnInitialized();
}

void Projectile::faceAlong(rt::Vec2 direction) {
    // Straight left turns about y, which mirrors the picture; the half turn about z that the angle
    // below would give sets it upside down.
    if (direction.x < 0 && direction.y == 0) {
        transform().setEulerAngles({0, 180, 0});
        return;
    }
    const float angle = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
    transform().setEulerAngles({0, 0, angle});
}

rt::Vec2 Projectile::position2D() const {
    const rt::Vec3 p = transform().position();
    return {p.x, p.y};
}

void Projectile::start() { lastPosition = position2D(); }
// Without this, a copy switched on again at a new place would sweep the whole line from where it
// was last used.
void Projectile::onEnable() { lastPosition = position2D(); }
void Projectile::lateUpdate() { lastPosition = position2D(); }

void Projectile::update() {
    auto* physics = engine().system<rt::Physics>();
    if (!physics || LayerCollision == 0) return;
    if (physics->linecastAll(hits_, lastPosition, position2D(), LayerCollision) == 0) return;
    // Copied: a reaction may reuse the buffer by moving or ending the bullet.
    const std::vector<rt::RaycastHit> hits = hits_;
    ContactTarget(hits);
}

void Projectile::ContactTarget(const std::vector<rt::RaycastHit>& hits) {
    for (const rt::RaycastHit& hit : hits) {
        rt::GameObject* obj = hit.gameObject();
        // The bullet's own collider lies on the path it swept.
        if (!obj || obj == &gameObject()) continue;
        if (auto* other = obj->getComponent<SimpleProjectile>(); other && other->Owner() == Owner()) {
            OnCollideOwner();
            continue;
        }
        ICanTakeDamage* victim = damage::findDamageable(*obj);
        // Another Projectile counts as an obstacle even when it can be hurt.
        if (!victim || obj->getComponent<Projectile>()) {
            OnCollideOther(hit);
        } else {
            OnCollideTakeDamage(hit, *victim);
        }
    }
}

RT_REGISTER_COMPONENT(Projectile);
