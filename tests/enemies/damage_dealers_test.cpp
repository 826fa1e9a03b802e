// The damage dealers and the simple damageable objects: push signs, the layer test, cooldowns,
// once-only hurting, kill zones, and what a hit does to a crate and a pop-up creature.
#include <gtest/gtest.h>

#include <climits>

#include "contracts/damage_rules.hpp"
#include "enemies/give_damage_to_player.hpp"
#include "enemies/give_damage_to_target.hpp"
#include "enemies/kill_player_on_touch.hpp"
#include "enemies/monster_up_down.hpp"
#include "enemies/smart_damage_object.hpp"
#include "level_objects/enemy_spawn_item.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

// The sideways sign is that of the player's x minus the dealer's, and the upward sign is the
// opposite of the velocity's. With a push of (8, 5), a player at 1 falling at -3 gets (8, 5). At
// rest over the dealer both signs count as positive, which gives (8, -5).
TEST(DamageRules, PushesAreBuiltFromSignsWhereZeroCountsAsPositive) {
    struct Case {
        const char* name;
        float playerX, dealerX, velocityY;
        rt::Vec2 want;
    };
    const rt::Vec2 push{8, 5};
    for (const Case& c : {
             Case{"falling, right of it: thrown right and up", 1, 0, -3, {8, 5}},
             Case{"rising, left of it: thrown left and down", -1, 0, 2, {-8, -5}},
             Case{"resting exactly over it: right and down", 0, 0, 0, {8, -5}},
             Case{"negative zero is zero", -0.0f, 0, -0.0f, {8, -5}},
             Case{"a hair to the left", -0.001f, 0, -0.001f, {-8, 5}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(damage::pushAway(c.playerX, c.dealerX, c.velocityY, push), c.want);
    }
    // A usual sign function gives 0 for 0, which would cancel the push of a player exactly over
    // the dealer.
    EXPECT_EQ(damage::signOf(0), 1);
    EXPECT_EQ(damage::signOf(-1e-6f), -1);
}

// The test is whether the mask stays the same after setting the layer's bit. Bits 9 and 10 make
// 1536; adding bit 12 gives 5632, so layer 12 is not in it.
TEST(DamageRules, ALayerIsInAMaskWhenAddingItsBitChangesNothing) {
    struct Case {
        int layer;
        rt::LayerMask mask;
        bool in;
    };
    // Layers -1 and 32 are refused even with every bit set. Shifting a 32-bit value by such an
    // amount is undefined in C++, so the range has to be checked before the shift.
    for (const Case& c : {Case{9, 1u << 9, true}, Case{9, 0, false}, Case{0, 1, true}, Case{31, 1u << 31, true},
                          Case{12, (1u << 9) | (1u << 10), false}, Case{-1, rt::kAllLayers, false},
                          Case{32, rt::kAllLayers, false}}) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(damage::layerInMask(c.layer, c.mask), c.in);
    }
}

class DealerTest : public DamageWorld {
protected:
    // Times between consecutive hits.
    static std::vector<double> gaps(const std::vector<DamageProbe::Hit>& hits) {
        std::vector<double> out;
        // Starting at 1 makes the result empty for no hit and for a single one, so a loop over the
        // gaps then checks nothing; tests that rely on gaps need at least two hits.
        for (std::size_t i = 1; i < hits.size(); ++i) out.push_back(hits[i].time - hits[i - 1].time);
        return out;
    }
};

TEST_F(DealerTest, AStompIsCountedOncePerRateAndBouncesThePlayer) {
    for (float rate : {0.0f, 0.2f, 0.5f}) {
        SCOPED_TRACE(rate);
        floor();
        Player* p = player();
        p->Frozen(true);  // held over the dealer's head
        rt::GameObject* dealer = box("Spiky", {0, 0.2f}, {1, 1}, kEnemies, true);
        auto* d = dealer->addComponent<GiveDamageToPlayer>();
        d->canBeKillOnHead = true;
        d->rateDamage = rate;
        // The probe sits on the dealer itself, because a stomp hurts the dealer and not the
        // player.
        auto* probe = dealer->addComponent<DamageProbe>();
        // 120 frames are 2 s, enough for several stomps even at the slowest rate of 0.5 s.
        frames(120);
        ASSERT_GE(probe->hits.size(), 2u);
        for (double gap : gaps(probe->hits)) {
            EXPECT_GE(gap, rate - 1e-4);
            // A stomp can only be counted on a frame, so a gap may exceed the rate by up to one
            // frame of 1/60 s. At a rate of 0 that allows one in every frame.
            EXPECT_LE(gap, rate + 1.0 / 60 + 1e-4);
        }
        EXPECT_EQ(probe->hits.front().damage, 1);
        EXPECT_EQ(probe->hits.front().instigator, dealer);
        EXPECT_EQ(p->velocity, rt::Vec3(0, 6, 0));
        EXPECT_EQ(p->Health, 3) << "a stomp does not hurt";
        // All three rates share one engine, so the scene is emptied and one frame run before the
        // next round builds its own floor, player and dealer.
        for (rt::GameObject* o : engine.rootObjects()) engine.destroy(o);
        frames(1);
    }
}

TEST_F(DealerTest, AStompOnAnObjectThatCannotBeHurtStillBounces) {
    floor();
    Player* p = player();
    p->Frozen(true);
    // No probe is added here, so nothing on the dealer can take damage; the bounce must not depend
    // on finding such a component.
    auto* d = box("Spiky", {0, 0.2f}, {1, 1}, kEnemies, true)->addComponent<GiveDamageToPlayer>();
    d->canBeKillOnHead = true;
    d->rateDamage = 0;
    frames(2);
    EXPECT_EQ(p->velocity, rt::Vec3(0, 6, 0));
}

TEST_F(DealerTest, ADealerThatMustVanishIsRemovedAfterItsHitAndANotPlayingPlayerIsLeftAlone) {
    floor();
    Player* p = player();
    rt::Ref<rt::GameObject> dealer = box("Thorn", {0.3f, 0.5f}, {0.5f, 0.5f}, kDefault, true);
    auto* d = dealer->addComponent<GiveDamageToPlayer>();
    d->rateDamage = 0;
    d->isDestroyWhenHitPlayer = true;
    // While the player is not playing, the dealer must neither hurt it nor use itself up. It has
    // to be there still when play starts again.
    p->isPlaying = false;
    frames(3);
    EXPECT_EQ(p->Health, 3);
    EXPECT_TRUE(dealer);
    p->isPlaying = true;
    frames(2);
    EXPECT_EQ(p->Health, 2);
    EXPECT_FALSE(dealer);
}

struct TargetCase {
    const char* name;
    bool repeat;
    int damage;
    bool onTargetLayer;
    bool withOwner;
    // A range and not one number, because the count of repeated hits depends on how the rate falls
    // on whole frames.
    std::size_t minHits, maxHits;
};

TEST_F(DealerTest, ATargetDealerHurtsWhatIsOnItsLayersAgainAfterItsRateOrOnce) {
    const TargetCase cases[] = {
        {"repeats every 0.1 s", true, 20, true, false, 8, 9},
        {"once without repeat", false, 20, true, false, 1, 1},
        {"not on a target layer", true, 20, false, false, 0, 0},
        {"no damage", true, 0, true, false, 0, 0},
        {"reports its owner", false, 20, true, true, 1, 1},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        DamageProbe* probe = enemy("Target", {0, 3});
        rt::GameObject* owner = engine.createObject("Owner");
        rt::GameObject* dealer = box("Saw", {0, 3}, {1, 1}, kDefault, true);
        auto* d = dealer->addComponent<GiveDamageToTarget>();
        d->repeatDamage = c.repeat;
        d->Damage = c.damage;
        d->targetLayer = c.onTargetLayer ? (1u << kEnemies) : (1u << kGround);
        if (c.withOwner) d->Owner = owner;
        // 60 frames are 1 s. A rate of 0.1 s is 6 frames, and a wait that must be exceeded takes
        // 7: hits on frames 1, 8, 15 and so on up to 57 make nine.
        frames(60);
        EXPECT_GE(probe->hits.size(), c.minHits);
        EXPECT_LE(probe->hits.size(), c.maxHits);
        for (double gap : gaps(probe->hits)) EXPECT_GE(gap, 0.1 - 1e-4);
        for (const auto& h : probe->hits) {
            EXPECT_EQ(h.damage, c.damage);
            // Without an owner the dealer names itself as the source of the hit.
            EXPECT_EQ(h.instigator, c.withOwner ? owner : dealer);
        }
        for (rt::GameObject* o : engine.rootObjects()) engine.destroy(o);
        frames(1);
    }
}

// The limit belongs to the dealer and not to each target: two probes inside the box share one hit.
// The sums are compared because it is left open which probe gets it.
TEST_F(DealerTest, WithoutRepeatOneHitForAllContactsUntilTheDealerIsSwitchedOnAgain) {
    DamageProbe* first = enemy("First", {0, 3});
    DamageProbe* second = enemy("Second", {0.2f, 3});
    rt::GameObject* dealer = box("Saw", {0, 3}, {2, 1}, kDefault, true);
    auto* d = dealer->addComponent<GiveDamageToTarget>();
    d->repeatDamage = false;
    d->targetLayer = 1u << kEnemies;
    frames(30);
    EXPECT_EQ(first->hits.size() + second->hits.size(), 1u);
    // Switching off and on again renews the one hit, so the total grows by exactly one and not by
    // one for each probe.
    dealer->setActive(false);
    frames(1);
    dealer->setActive(true);
    frames(5);
    EXPECT_EQ(first->hits.size() + second->hits.size(), 2u);
}

TEST_F(DealerTest, AFallToDealerSparesARisingPlayerAndHurtsAFallingOne) {
    gameManager();
    floor();
    Player* p = player();
    // Freezing holds the player inside the spikes, so that only the velocity set by hand decides
    // between rising and falling.
    p->Frozen(true);
    rt::GameObject* dealer = box("Spikes", {0, 0.5f}, {1, 1}, kDefault, true);
    auto* d = dealer->addComponent<GiveDamageToTarget>();
    d->deadDamageToPlayer = GiveDamageToTarget::DEALDAMAGETOPLAYER::FallTo;
    d->targetLayer = 1u << 8;  // the player's layer
    p->velocity = {0, 5, 0};
    frames(10);
    EXPECT_EQ(p->Health, 3);
    p->velocity = {0, -5, 0};
    frames(2);
    EXPECT_EQ(p->Health, 2);
}

struct KillCase {
    const char* name;
    Player::GodObstacles obstacles;
    bool killAnything, killEnemies;
    bool playerActive, gameOver;
};

// The second and third case end differently: a player that may be killed ends the level but its
// object stays active, while a zone that kills anything switches the object off without a game
// over.
TEST_F(DealerTest, AKillZoneEndsTheLevelOnlyForAPlayerItMayKill) {
    const KillCase cases[] = {
        {"default settings, player passes through", Player::GodObstacles::Through, false, false, true, false},
        {"player that may be killed", Player::GodObstacles::GetKill, false, false, true, true},
        {"kills anything: the player is switched off", Player::GodObstacles::Through, true, false, false, false},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager* gm = gameManager();
        floor();
        Player* p = player();
        p->godObstacles = c.obstacles;
        auto* zone = box("Lava", {0, 0.5f}, {2, 1}, kDefault, true)->addComponent<KillPlayerOnTouch>();
        zone->killAnything = c.killAnything;
        zone->killEnemies = c.killEnemies;
        frames(3);
        EXPECT_EQ(p->gameObject().activeSelf(), c.playerActive);
        EXPECT_EQ(gm->State == GameManager::GameState::Dead, c.gameOver);
        for (rt::GameObject* o : engine.rootObjects()) engine.destroy(o);
        frames(1);
    }
}

// Being removed means being switched off here, not destroyed, so the foe can still be read
// afterwards. The rock lies in the same pit but has no component that takes damage, and stays.
TEST_F(DealerTest, AKillZoneForEnemiesRemovesWhatCanBeHurtOnly) {
    for (bool killEnemies : {false, true}) {
        SCOPED_TRACE(killEnemies);
        DamageProbe* foe = enemy("Foe", {0, 3});
        rt::GameObject* rock = box("Rock", {0.3f, 3}, {0.5f, 0.5f}, kDefault, true);
        box("Pit", {0, 3}, {2, 2}, kDefault, true)->addComponent<KillPlayerOnTouch>()->killEnemies = killEnemies;
        frames(3);
        EXPECT_EQ(foe->gameObject().activeSelf(), !killEnemies);
        EXPECT_TRUE(rock->activeSelf());
        for (rt::GameObject* o : engine.rootObjects()) engine.destroy(o);
        frames(1);
    }
}

TEST_F(DealerTest, ACrateWithFiftyHealthSurvivesTwentyAndTwentyNineAndBreaksOnOneMore) {
    rt::Ref<rt::GameObject> crate = engine.createObject("Crate");
    auto* s = crate->addComponent<SmartDamageObject>();
    frames(1);
    // 50 - 20 - 29 leaves 1, the smallest whole rest, so the last hit of 1 shows that a crate
    // breaks at exactly 0.
    s->TakeDamage(20, {0, 0}, nullptr, {0, 0, 0});
    s->TakeDamage(29, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FLOAT_EQ(s->currentHealth, 1);
    EXPECT_FALSE(s->isDead);
    // The two guards are tried one at a time, each with a hit of 100 that would break the crate if
    // it got through.
    s->canBeHit = false;
    s->TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FLOAT_EQ(s->currentHealth, 1) << "a crate that cannot be hit";
    s->canBeHit = true;
    s->setEnabled(false);
    s->TakeDamage(100, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FLOAT_EQ(s->currentHealth, 1) << "a switched-off crate";
    s->setEnabled(true);
    s->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    // No frame has run since the last hit: the reference to the crate already reads as empty,
    // while the component can still be asked for its state.
    EXPECT_TRUE(s->isDead);
    EXPECT_FALSE(crate);
}

TEST_F(DealerTest, APopUpCreatureDiesOfAnyHitAndDropsItsItem) {
    rt::GameObject* drop = engine.createObject("Gem", nullptr, false);
    rt::Ref<rt::GameObject> monster = engine.createObject("Monster");
    monster->transform().setPosition({4, 2, 0});
    auto* m = monster->addComponent<MonsterUpDown>();
    auto* dropper = monster->addComponent<EnemySpawnItem>();
    dropper->useSpawn = false;
    dropper->forceSpawnObj = drop;
    frames(1);
    // Even a damage of 0 kills, as the amount is not looked at. The second hit arrives before a
    // frame has run, when the creature is already dying, and must not drop another item.
    m->TakeDamage(0, {0, 0}, nullptr, {0, 0, 0});
    m->TakeDamage(0, {0, 0}, nullptr, {0, 0, 0});
    frames(1);
    EXPECT_FALSE(monster);
    int gems = 0;
    // The original has the same name as its copies, so it is left out by address; what remains are
    // the dropped ones. The creature died at (4, 2), which puts its item at (4, 3).
    for (rt::GameObject* o : engine.rootObjects())
        if (o->name() == "Gem" && o != drop) {
            ++gems;
            EXPECT_EQ(o->transform().position(), rt::Vec3(4, 3, 0)) << "one unit over it";
        }
    EXPECT_EQ(gems, 1) << "a second hit in the same frame drops nothing more";
}

}  // namespace
