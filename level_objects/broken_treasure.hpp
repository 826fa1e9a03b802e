// A treasure box that opens once: bumped from below, landed on or damaged, it drops what its
// item dropper holds, loses its collider and either breaks or shows its opened look. Landing on
// it also bounces the player up.
#pragma once
#include <cstdint>
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "level_objects/istand_on_event.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"

class BrokenTreasure : public rt::Component, public ICanTakeDamage, public IStandOnEvent {
public:
    enum class BlockTyle : std::int32_t { Destroyable = 0, ChangeSprite = 1 };

    BlockTyle blockTyle = BlockTyle::Destroyable;
    std::shared_ptr<rt::Sprite> changeSprite;
    rt::Ref<rt::GameObject> destroyFX;
    rt::Vec2 pushPlayerWhenHitFromAbove{0, 10};
    float volume = 0.6f;
    std::shared_ptr<rt::AudioClip> sound;
    bool isWorked = false;

    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    void StandOnEvent(rt::GameObject* instigator) override;
    void BoxHit();
    void DestroyAndGivePlayerProp();

    static void describe(rt::ComponentClass<BrokenTreasure>& c) {
        c.field("blockTyle", &BrokenTreasure::blockTyle)
            .field("changeSprite", &BrokenTreasure::changeSprite)
            .field("destroyFX", &BrokenTreasure::destroyFX)
            .field("pushPlayerWhenHitFromAbove", &BrokenTreasure::pushPlayerWhenHitFromAbove)
            .field("volume", &BrokenTreasure::volume)
            .field("sound", &BrokenTreasure::sound)
            .field("isWorked", &BrokenTreasure::isWorked);
        c.op("BoxHit", &BrokenTreasure::BoxHit).op("DestroyAndGivePlayerProp", &BrokenTreasure::DestroyAndGivePlayerProp);
    }
};

RT_ENUM_NAMES(BrokenTreasure::BlockTyle, "Destroyable", "ChangeSprite");
