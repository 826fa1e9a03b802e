// Base of every fired enemy, boss and trap bullet: owner, direction, speed and damage given at
// Initialize, the optional homing ("radar") switch, and the swept contact test: each frame the
// segment flown since the last frame is cast against LayerCollision and every hit is handed,
// in order, to the reaction a derived bullet overrides. Bullets of one shooter ignore each
// other; a bullet of another shooter is an obstacle, never a target.
#pragma once
#include <vector>

#include "contracts/ican_take_damage.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class Projectile : public rt::Component {
public:
    // Seconds after Initialize at which a homing bullet starts looking for a target.
    static constexpr float kRadarDelay = 0.3f;

    float Speed = 10;
    int Damage = 50;
    rt::LayerMask LayerCollision = 0;
    rt::Vec2 Direction;
    // The shooter's velocity; its x is added to a radar bullet's flight.
    rt::Vec2 InitialVelocity;
    bool isPower = false;
    bool isUseRadar = false;
    bool isDetect = false;
    float radarRadius = 3;
    rt::Ref<rt::GameObject> target;
    float originalSpeed = 0;
    bool newSpeed = false;
    rt::Vec2 lastPosition;

    rt::GameObject* Owner() const { return owner_.get(); }

    // A negative damage keeps the template's; a speed of 0 or less keeps (or gives back) the
    // template's speed.
    void Initialize(rt::GameObject* owner, rt::Vec2 direction, rt::Vec2 initialVelocity, bool powerBullet,
                    bool _isUseRadar, int damage, float speed);
    void SetUseRadarDelay() { isUseRadar = true; }
    void ContactTarget(const std::vector<rt::RaycastHit>& hits);

    void start() override;
    // A pooled copy reused elsewhere must not sweep the path from where it last ended.
    void onEnable() override;
    // The swept contact test; derived bullets move first, then call this.
    void update() override;
    void lateUpdate() override;

    static void describe(rt::ComponentClass<Projectile>& c) {
        c.field("Speed", &Projectile::Speed)
            .field("Damage", &Projectile::Damage)
            .field("LayerCollision", &Projectile::LayerCollision)
            .field("Direction", &Projectile::Direction)
            .field("InitialVelocity", &Projectile::InitialVelocity)
            .field("isPower", &Projectile::isPower)
            .field("isUseRadar", &Projectile::isUseRadar)
            .field("isDetect", &Projectile::isDetect)
            .field("radarRadius", &Projectile::radarRadius)
            .field("target", &Projectile::target)
            .field("originalSpeed", &Projectile::originalSpeed)
            .field("newSpeed", &Projectile::newSpeed)
            .field("lastPosition", &Projectile::lastPosition);
        c.op("SetUseRadarDelay", &Projectile::SetUseRadarDelay);
    }

protected:
    virtual void OnInitialized() {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(const rt::RaycastHit& /*hit*/, ICanTakeDamage& /*target*/) {}
    virtual void OnCollideOther(const rt::RaycastHit& /*hit*/) {}
    rt::Vec2 position2D() const;
    // Turns the object's right axis to `direction`; straight left is a turn about the vertical
    // axis, so that the sprite stays upright.
    void faceAlong(rt::Vec2 direction);

private:
    rt::Ref<rt::GameObject> owner_;
    std::vector<rt::RaycastHit> hits_;
};
