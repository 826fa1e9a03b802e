// A bomb moved by the physics. Its fuse starts only once it touches the ground (a collision
// with ground within a short reach), speeds up its animation while it burns, and then the blast
// hurts every collider within its radius once and leaves its effects on the ground below.
#pragma once
#include <memory>
#include <vector>

#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"

class Grenade : public rt::Component {
public:
    // How near the ground must be for a collision to light the fuse.
    static constexpr float kGroundReach = 0.2f;
    // How far below the blast its effects look for ground.
    static constexpr float kEffectGroundSearch = 100;

    float delayBlowOnGrounded = 0.5f;
    std::shared_ptr<rt::AudioClip> soundDestroy;
    std::vector<rt::Ref<rt::GameObject>> DestroyFX;
    rt::LayerMask collisionLayer = 0;
    int makeDamage = 100;
    float radius = 3;
    bool isBlowingUp = false;
    rt::Ref<rt::Body> rig;
    rt::Ref<rt::Animator> anim;

    void Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately);
    void DoExplosion();

    void awake() override;
    void start() override;
    void onCollisionEnter(const rt::Collision& collision) override;

    static void describe(rt::ComponentClass<Grenade>& c) {
        c.field("delayBlowOnGrounded", &Grenade::delayBlowOnGrounded)
            .field("soundDestroy", &Grenade::soundDestroy)
            .field("DestroyFX", &Grenade::DestroyFX)
            .field("collisionLayer", &Grenade::collisionLayer)
            .field("makeDamage", &Grenade::makeDamage)
            .field("radius", &Grenade::radius)
            .field("isBlowingUp", &Grenade::isBlowingUp)
            .field("rig", &Grenade::rig)
            .field("anim", &Grenade::anim);
        c.op("DoExplosion", &Grenade::DoExplosion);
    }

private:
    rt::Routine fuseCo();
    bool exploded_ = false;
};
