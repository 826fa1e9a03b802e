// A falling rock that, at its first impact, gets a sideways push above its centre so that it
// tips over and rolls on as a plain physics body (the component removes itself). It hurts
// through a contact damager on the same object.
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/reflect/component_class.hpp"

class SmartFallingStone : public rt::Component {
public:
    rt::Ref<rt::Body> rig;
    float torgeForce = 100;
    rt::Vec2 addForcePosition{0, 0.5f};
    bool isWorked = false;
    rt::Ref<rt::GameObject> hitGroundFX;
    std::shared_ptr<rt::AudioClip> soundHitGround;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f, _eqSpeed = 60, _eqSize = 1;

    void start() override;
    void onCollisionEnter(const rt::Collision& collision) override;
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<SmartFallingStone>& c) {
        c.field("rig", &SmartFallingStone::rig)
            .field("torgeForce", &SmartFallingStone::torgeForce)
            .field("addForcePosition", &SmartFallingStone::addForcePosition)
            .field("isWorked", &SmartFallingStone::isWorked)
            .field("hitGroundFX", &SmartFallingStone::hitGroundFX)
            .field("soundHitGround", &SmartFallingStone::soundHitGround)
            .field("playEarthQuakeOnHit", &SmartFallingStone::playEarthQuakeOnHit)
            .field("_eqTime", &SmartFallingStone::_eqTime)
            .field("_eqSpeed", &SmartFallingStone::_eqSpeed)
            .field("_eqSize", &SmartFallingStone::_eqSize);
    }
};
