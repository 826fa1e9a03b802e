// A mine: its light blinks; it explodes when damage reaches it, when something of targetLayer
// comes within checkRadius (with autoCheckPlayer) or at once (blowUpOnStart, the bomber's
// blast). The blast hurts, and optionally freezes, everything of targetLayer within radius,
// shakes the camera and removes the mine. Two mines within each other's blast go off together;
// a mine's own blast does not set it off again.
#pragma once
#include <memory>
#include <vector>

#include "contracts/ican_take_damage.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/physics/raycast_hit.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

class Miner : public rt::Component, public ICanTakeDamage {
public:
    // How often the proximity check looks.
    static constexpr float kCheckPeriod = 0.1f;

    bool blowUpOnStart = false;
    rt::Ref<rt::SpriteRenderer> sprite;
    bool blinking = true;
    std::shared_ptr<rt::Sprite> imageOn, imageOff;
    float delayOn = 0.8f;
    float delayOff = 0.2f;
    std::vector<rt::Ref<rt::GameObject>> ExplosionFX;
    std::shared_ptr<rt::AudioClip> soundDestroy;
    bool autoCheckPlayer = false;
    float checkRadius = 2;
    bool canMakeDamage = true;
    bool canFreezeEnemy = false;
    int damageFromCenter = 100;
    float radius = 5;
    rt::LayerMask targetLayer = 0;
    bool isImageOn = false;
    bool playEarthQuake = true;
    float _eqTime = 0.1f, _eqSpeed = 60, _eqSize = 1;

    void Init(bool blowUpImmediately, int damageMax, float damageRadius);
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;

    void onEnable() override;
    void start() override;
    void UpdateImage();
    void CheckTarget();

    // A hit from a script or a button: no instigator.
    void hitByName(int damage) { TakeDamage(damage, {}, nullptr, {}); }

    static void describe(rt::ComponentClass<Miner>& c) {
        c.field("blowUpOnStart", &Miner::blowUpOnStart)
            .field("sprite", &Miner::sprite)
            .field("blinking", &Miner::blinking)
            .field("imageOn", &Miner::imageOn)
            .field("imageOff", &Miner::imageOff)
            .field("delayOn", &Miner::delayOn)
            .field("delayOff", &Miner::delayOff)
            .field("ExplosionFX", &Miner::ExplosionFX)
            .field("soundDestroy", &Miner::soundDestroy)
            .field("autoCheckPlayer", &Miner::autoCheckPlayer)
            .field("checkRadius", &Miner::checkRadius)
            .field("canMakeDamage", &Miner::canMakeDamage)
            .field("canFreezeEnemy", &Miner::canFreezeEnemy)
            .field("damageFromCenter", &Miner::damageFromCenter)
            .field("radius", &Miner::radius)
            .field("targetLayer", &Miner::targetLayer)
            .field("isImageOn", &Miner::isImageOn)
            .field("playEarthQuake", &Miner::playEarthQuake)
            .field("_eqTime", &Miner::_eqTime)
            .field("_eqSpeed", &Miner::_eqSpeed)
            .field("_eqSize", &Miner::_eqSize);
        c.op("UpdateImage", &Miner::UpdateImage).op("CheckTarget", &Miner::CheckTarget).op("Explode", &Miner::explode)
            .op("TakeDamage", &Miner::hitByName);
    }

private:
    void explode();
    void scheduleImage();
    bool exploded_ = false;
};
