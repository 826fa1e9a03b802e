// The common collectable: a coin, a bundle of darts or a heart. Placed items wait until the
// player touches them; items thrown out by a dropper fall under physics, can be taken once they
// start to fall and expire after a while. A taken coin flies to the heads-up coin counter and
// counts one coin when it arrives; a taken heart or bundle of darts vanishes.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"

#include "runtime/render/camera.hpp"

class ItemType : public rt::Component {
public:
    enum class Type : std::int32_t { coin = 0, bullet = 1, hearth = 2 };

    Type itemType = Type::coin;
    // Hearts or darts given; a coin always counts one.
    int amount = 1;
    float soundVol = 0.8f;
    std::shared_ptr<rt::AudioClip> sound;
    // Falls under physics and expires.
    bool gravity = false;
    float timeLiveAfterSpawned = 6;
    // x: range of the random sideways launch speed; y: the upward one.
    rt::Vec2 forceSpawn{-5, 5};
    // Pooled, shown where the item was taken.
    rt::Ref<rt::GameObject> effect;
    bool isCollected = false;
    bool allowCollect = false;
    // Of the flight to the counter, units per second.
    float speed = 15;
    // The main camera, cached before the first frame.
    rt::Ref<rt::Camera> cam;
    // The heads-up coin icon the flight aims at.
    rt::Ref<rt::GameObject> target;
    // Made by a dropper's lucky roll: flies to the counter as soon as it exists.
    bool isInstiated = false;

    // Called every physics step while the playing player touches the item.
    void Collect();
    // Right after a dropper makes the item: falls when useGravity; a non-zero push replaces
    // forceSpawn.
    void Init(bool useGravity, rt::Vec2 pushForce);
    void startCoinMove(rt::Vec3 _intial, std::function<void()> onComplete);

    void start() override;

    static void describe(rt::ComponentClass<ItemType>& c) {
        c.field("itemType", &ItemType::itemType)
            .field("amount", &ItemType::amount)
            .field("soundVol", &ItemType::soundVol)
            .field("sound", &ItemType::sound)
            .field("gravity", &ItemType::gravity)
            .field("timeLiveAfterSpawned", &ItemType::timeLiveAfterSpawned)
            .field("forceSpawn", &ItemType::forceSpawn)
            .field("effect", &ItemType::effect)
            .field("isCollected", &ItemType::isCollected)
            .field("allowCollect", &ItemType::allowCollect)
            .field("speed", &ItemType::speed)
            .field("cam", &ItemType::cam)
            .field("target", &ItemType::target)
            .field("isInstiated", &ItemType::isInstiated);
        c.op("Collect", &ItemType::Collect);
    }

private:
    rt::Routine lifeCo();
    rt::Routine movecoinTrans(rt::Vec3 startpos, std::function<void()> onComplete);
    // Where the counter is in the world now; `nudge` moves the screen point right first.
    rt::Vec3 counterInWorld(float nudge) const;
    // The completion action of a coin's flight: one coin for the level.
    static void addOneCoin();
    bool flying_ = false;
};

RT_ENUM_NAMES(ItemType::Type, "coin", "bullet", "hearth");
