// A box the player bumps from below (or that is damaged): each hit animates it, lets its item
// dropper drop, and kills enemies standing on it; when its hits are used up it breaks
// (`Destroyable`) or turns into a solid used box (`Rocky`, and `Hidden`, which is invisible and
// passable from the sides and from above until then). One hit a frame: several head rays
// reaching it in the same frame count once.
#pragma once
#include <cstdint>
#include <memory>

#include "contracts/ican_take_damage.hpp"
#include "movement/revealable.hpp"
#include "runtime/anim/animator.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/core/routine.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

class Block : public rt::Component, public ICanTakeDamage, public IRevealable {
public:
    enum class BlockTyle : std::int32_t { Destroyable = 0, Rocky = 1, Hidden = 2 };

    BlockTyle blockTyle = BlockTyle::Destroyable;
    // Hits the box takes; at least 1.
    int maxHit = 1;
    // Upward push given to an enemy killed on top.
    float pushEnemyUp = 7;
    // The circle that finds enemies on top: its radius and its centre's height over the box.
    float sizeDetectEnemies = 0.25f;
    float offsetCheckEnemyY = 0.1f;
    // Pooled, where a Destroyable box breaks.
    rt::Ref<rt::GameObject> DestroyEffect;
    // The used box's look.
    std::shared_ptr<rt::Sprite> imageBlockStatic;
    std::shared_ptr<rt::AudioClip> soundDestroy;
    std::shared_ptr<rt::AudioClip> soundHit;
    rt::Ref<rt::Animator> anim;
    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    std::shared_ptr<rt::Sprite> oldSprite;
    int currentHitLeft = 1;
    // Used box: solid from every side and done with hits. The collision controller reads it.
    bool isShowed = false;
    // A hit is being taken; others are ignored until the next frame.
    bool isWaitNextHit = false;
    // Every bump or damage that reached the box, the ignored ones included.
    int hitCount = 0;

    void BoxHit();
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3 hitPoint) override;
    // A hidden box is solid for moving bodies once used.
    bool isRevealed() const override { return isShowed; }

    void start() override;

    static void describe(rt::ComponentClass<Block>& c) {
        c.field("blockTyle", &Block::blockTyle)
            .field("maxHit", &Block::maxHit)
            .field("pushEnemyUp", &Block::pushEnemyUp)
            .field("sizeDetectEnemies", &Block::sizeDetectEnemies)
            .field("offsetCheckEnemyY", &Block::offsetCheckEnemyY)
            .field("DestroyEffect", &Block::DestroyEffect)
            .field("imageBlockStatic", &Block::imageBlockStatic)
            .field("soundDestroy", &Block::soundDestroy)
            .field("soundHit", &Block::soundHit)
            .field("anim", &Block::anim)
            .field("spriteRenderer", &Block::spriteRenderer)
            .field("oldSprite", &Block::oldSprite)
            .field("currentHitLeft", &Block::currentHitLeft)
            .field("isShowed", &Block::isShowed)
            .field("isWaitNextHit", &Block::isWaitNextHit)
            .field("hitCount", &Block::hitCount);
        c.op("BoxHit", &Block::BoxHit);
    }

private:
    bool prepared_ = false;
    // What start does, also for a box hit before its first frame.
    void prepare();
    rt::Routine BoxHitCo();
    void CheckEnemiesOnTop();
};

RT_ENUM_NAMES(Block::BlockTyle, "Destroyable", "Rocky", "Hidden");
