// Pickups and boxes: when an item may be taken and what it gives, the coin counted on arrival,
// the dropper's chance, boxes hit from below (one hit a frame, drops on every hit, enemies on
// top killed), the magnet's time and scrolls remembered in the store.
#include <gtest/gtest.h>

#include "level_objects/block.hpp"
#include "level_objects/block_destroy_effect.hpp"
#include "level_objects/broken_treasure.hpp"
#include "level_objects/enemy_spawn_item.hpp"
#include "level_objects/item_type.hpp"
#include "level_objects/magnet.hpp"
#include "level_objects/magnet_item.hpp"
#include "level_objects/scroll_item.hpp"
#include "level_objects/star.hpp"
#include "game_data/default_value.hpp"
#include "game_data/global_value.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/storage/store.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

// Every test starts with a camera, a game manager, a coin counter and a floor. The helpers below
// place items and boxes, and the tests then call the components' methods directly or let frames
// run until the engine does so.
class PickupTest : public DamageWorld {
protected:
    PickupTest() {
        // The saved values are reached through static functions, so they have to be tied to this
        // test's engine before anything reads them.
        GlobalValue::attach(&engine);
        rt::GameObject* cam = engine.createObject("MainCamera");
        cam->setTag("MainCamera");
        // Set back to z -10, so the objects at z 0 lie in front of the camera.
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<rt::Camera>();
        gm = gameManager();
        // The coin counter, 20 pixels in from the bottom-left corner of the screen.
        gm->coinPos = engine.createObject("CoinIcon");
        gm->coinPos->transform().setPosition({20, 20, 0});
        floor();
    }
    // Runs before the base class takes down its own members, so the static side lets go of the
    // engine while that still exists.
    ~PickupTest() override { GlobalValue::detach(); }

    // The template of an item of that kind with a small collider.
    rt::GameObject* itemTemplate(ItemType::Type type) {
        // Anything that is neither coin nor bullet gets the heart's template, whose file name is
        // spelled "hearth".
        const char* kind = type == ItemType::Type::coin ? "coin" : type == ItemType::Type::bullet ? "bullet" : "hearth";
        return engine.assets().loadTemplate(std::string("prefabs/items/") + kind);
    }
    ItemType* placed(ItemType::Type type, rt::Vec2 at, int amount = 1) {
        rt::GameObject* o = engine.instantiate(*itemTemplate(type), rt::Vec3(at.x, at.y, 0));
        ItemType* item = o->getComponent<ItemType>();
        // Written to the new instance and not to the template, so the next item made from the
        // template keeps its own amount.
        item->amount = amount;
        return item;
    }
    Block* blockAt(rt::Vec2 at, Block::BlockTyle type, int maxHit) {
        rt::GameObject* o = box("Box", at, {1, 1}, 10, false);
        auto* b = o->addComponent<Block>();
        b->blockTyle = type;
        // Set before the first frame, when the box has not yet taken a hit. The table below also
        // passes 0 and negative counts.
        b->maxHit = maxHit;
        return b;
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        // Adds 1 for each match. Inactive objects and children of other objects are left out, so
        // what is counted are the items lying loose in the world.
        for (rt::GameObject* o : engine.rootObjects()) n += o->name() == name && o->activeSelf();
        return n;
    }

    GameManager* gm = nullptr;
};

TEST_F(PickupTest, AThrownItemCannotBeTakenWhileItRisesAndExpiresAfterItsLife) {
    ItemType* item = placed(ItemType::Type::hearth, {8, 1});
    item->Init(true, {0, 8});
    item->timeLiveAfterSpawned = 1;
    // A reference that turns false when the object is destroyed. The plain item pointer would
    // dangle by then, so the end of the test asks this one.
    rt::Ref<rt::GameObject> obj = &item->gameObject();
    frames(2);
    ASSERT_NE(obj->getComponent<rt::Body>(), nullptr);
    EXPECT_GT(obj->getComponent<rt::Body>()->velocity.y, 0);
    item->Collect();
    EXPECT_FALSE(item->isCollected) << "still rising";
    while (obj->getComponent<rt::Body>()->velocity.y > 0) frames(1);
    // One more frame after the rise has ended, so the item gets an update in which it can see that
    // and allow itself to be taken.
    frames(1);
    EXPECT_TRUE(item->allowCollect);
    // A whole life is waited from here, with two spare frames, although some time has already gone
    // by while the item rose.
    frames(framesFor(1) + 2);
    EXPECT_FALSE(obj) << "gone at the end of its life";
}

TEST_F(PickupTest, ATakenCoinCountsOneOnArrivalWhateverItsAmountAndNeverTwice) {
    // The amount of 5 is there to be ignored: a coin adds one, so both the counter and the stored
    // score must end at 1.
    ItemType* coin = placed(ItemType::Type::coin, {3, 1}, 5);
    frames(1);
    coin->Collect();
    coin->Collect();
    frames(2);
    EXPECT_EQ(gm->coinsCount, 0) << "counted when it reaches the counter";
    rt::Ref<rt::GameObject> obj = &coin->gameObject();
    frames(120);
    EXPECT_FALSE(obj) << "removed on arrival";
    EXPECT_EQ(gm->coinsCount, 1);
    // The fallback of -1 tells a score that was never stored from a stored 0.
    EXPECT_EQ(engine.store().getInt("Score", -1), 1);
}

TEST_F(PickupTest, ACoinPulledHardByTheMagnetStillFliesToTheCounterOnceTaken) {
    Player* p = player();
    ItemType* coin = placed(ItemType::Type::coin, {p->transform().position().x + 3, 0.5f});
    rt::Ref<rt::GameObject> obj = &coin->gameObject();
    rt::Ref<ItemType> item = coin;
    // Thirty pulls are stacked on one coin at once. Once the coin is taken they must not keep it
    // at the player, or it would never reach the counter.
    for (int i = 0; i < 30; ++i) obj->addComponent<Star>();  // half a second in the magnet's reach
    frames(10);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isCollected) << "pulled onto the player and taken";
    frames(120);
    EXPECT_FALSE(obj) << "arrived at the counter";
    EXPECT_EQ(gm->coinsCount, 1);
}

TEST_F(PickupTest, HeartsAndDartsGiveTheirAmountOnce) {
    Player* p = player();
    p->Health = 1;
    ItemType* heart = placed(ItemType::Type::hearth, {9, 1}, 1);
    rt::Ref<rt::GameObject> heartObj = &heart->gameObject();
    frames(1);
    heart->Collect();
    // Called again in the same frame, while the object still exists. A second helping would make
    // the health 3.
    heart->Collect();
    EXPECT_EQ(p->Health, 2);
    frames(1);
    EXPECT_FALSE(heartObj) << "a taken heart vanishes";
    const int darts = GlobalValue::Bullets();
    ItemType* bundle = placed(ItemType::Type::bullet, {9, 1}, 2);
    frames(1);
    bundle->Collect();
    // The count may start close to its limit, so the expected value is capped: two more darts, or
    // the limit if that is lower.
    EXPECT_EQ(GlobalValue::Bullets(), std::min(darts + 2, GlobalValue::normalBulletLimited));
}

TEST_F(PickupTest, ALuckyRollSendsEvenAHeartToTheCoinCounter) {
    rt::GameObject* heart = itemTemplate(ItemType::Type::hearth);
    rt::GameObject* dropper = engine.createObject("Chest");
    auto* d = dropper->addComponent<EnemySpawnItem>();
    d->chanceSpawn = 1;
    d->spawnNumber = 2;
    d->randomChanceItem = {heart};
    // Turns the guaranteed drop off, so what arrives comes from the chance roll alone. Two spawned
    // hearts must then count as two coins.
    d->useForceSpawnItem = false;
    d->SpawnItem();
    frames(120);
    EXPECT_EQ(gm->coinsCount, 2);
    d->chanceSpawn = 0;
    d->SpawnItem();
    frames(120);
    EXPECT_EQ(gm->coinsCount, 2) << "a chance of 0 never drops";
}

TEST_F(PickupTest, TheGuaranteedDropIsThrownUnderGravityWithTheDroppersPush) {
    rt::GameObject* dart = itemTemplate(ItemType::Type::bullet);
    rt::GameObject* dropper = engine.createObject("Chest");
    dropper->transform().setPosition({5, 2, 0});
    auto* d = dropper->addComponent<EnemySpawnItem>();
    // The reverse of the test above: no chance roll, just the guaranteed drop, and a list with one
    // entry leaves its random pick no choice.
    d->useSpawn = false;
    d->forceSpawnRandomItem = {dart};
    d->spawnForce = {0, 4};
    d->SpawnItem();
    frames(1);
    ItemType* thrown = nullptr;
    for (rt::GameObject* o : engine.rootObjects())
        if (o->name() == "Item" && o->activeSelf()) thrown = o->getComponent<ItemType>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_TRUE(thrown->gravity);
    EXPECT_EQ(thrown->forceSpawn, rt::Vec2(0, 4));
    EXPECT_NEAR(thrown->transform().position().x, 5, 1e-4) << "straight up";
    // The item starts at 2 + 1 = 3, and one frame at 4 units a second lifts it by a little under
    // 0.07, so it must already be above 3.
    EXPECT_GT(thrown->transform().position().y, 3) << "from one unit over the dropper, rising";
}

// One row of the box table: the kind and its hits, how often it is bumped, and what must be left
// afterwards.
struct BlockCase {
    const char* name;
    Block::BlockTyle type;
    int maxHit;
    int bumps;  // one a frame
    // Whether the box object still exists after the last bump.
    bool remains;
    // Expected isShowed, compared only when the box remains.
    bool showed;
    // Items lying in the world at the end, one for each hit that counted. The hidden box with 2
    // hits and 3 bumps drops 2, since the third bump finds it used up.
    int drops;
};

TEST_F(PickupTest, ABoxTakesItsHitsDropsOnEachAndBreaksOrTurnsIntoAUsedBox) {
    rt::GameObject* gem = itemTemplate(ItemType::Type::hearth);
    const BlockCase cases[] = {
        {"breakable, three hits", Block::BlockTyle::Destroyable, 3, 3, false, false, 3},
        {"breakable, two of three hits", Block::BlockTyle::Destroyable, 3, 2, true, false, 2},
        {"no hits set counts as one", Block::BlockTyle::Destroyable, 0, 1, false, false, 1},
        {"negative hits count as one", Block::BlockTyle::Destroyable, -4, 1, false, false, 1},
        {"rocky: a used box that ignores more bumps", Block::BlockTyle::Rocky, 1, 4, true, true, 1},
        {"hidden: shown by its last hit", Block::BlockTyle::Hidden, 2, 3, true, true, 2},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        Block* b = blockAt({0, 5}, c.type, c.maxHit);
        rt::Ref<rt::GameObject> obj = &b->gameObject();
        auto* sprite = obj->addComponent<rt::SpriteRenderer>();
        auto* d = obj->addComponent<EnemySpawnItem>();
        d->useSpawn = false;
        d->forceSpawnObj = gem;
        frames(1);
        // Read before the first bump: a hidden box starts with its picture switched off, the other
        // kinds with it on.
        EXPECT_EQ(sprite->enabled(), c.type != Block::BlockTyle::Hidden);
        // Stops as soon as the box is gone, because b would then point to a destroyed component.
        // The frame after each bump ends the box's wait, so the next bump counts.
        for (int i = 0; i < c.bumps && obj; ++i) {
            b->BoxHit();
            frames(1);
        }
        EXPECT_EQ(static_cast<bool>(obj), c.remains);
        if (obj) {
            EXPECT_EQ(b->isShowed, c.showed);
            if (c.showed) {
                EXPECT_TRUE(sprite->enabled());
            }
        }
        EXPECT_EQ(countNamed("Item"), c.drops);
        // Items and boxes go before the next row, otherwise their drops would be added to its
        // count. Floor, camera and manager stay.
        for (rt::GameObject* o : engine.rootObjects())
            if (o->name() == "Item" || o->name() == "Box") engine.destroy(o);
        frames(1);
    }
}

TEST_F(PickupTest, TwoBumpsInOneFrameCountAsOneHit) {
    Block* b = blockAt({0, 5}, Block::BlockTyle::Destroyable, 3);
    frames(1);
    b->BoxHit();
    b->BoxHit();
    EXPECT_EQ(b->hitCount, 2);
    // Of 3 hits one is used up, not two.
    EXPECT_EQ(b->currentHitLeft, 2);
    EXPECT_TRUE(b->isWaitNextHit) << "the second bump finds it waiting for its next hit";
    frames(1);
    EXPECT_FALSE(b->isWaitNextHit);
    // A frame has passed, so the box takes hits again. The damage of 5 still costs a single hit: 2
    // - 1 = 1.
    b->TakeDamage(5, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(b->currentHitLeft, 1) << "damage is a bump too";
}

TEST_F(PickupTest, ABoxHitFromBelowKillsTheEnemyOnTopButNotABoxOnTop) {
    Block* b = blockAt({0, 5}, Block::BlockTyle::Rocky, 2);
    // The box is centred at 5 and one unit high, so its top is at 5.5; the foe and the crate both
    // sit just over it.
    DamageProbe* foe = enemy("Foe", {0, 5.6f});
    rt::GameObject* crate = box("Crate", {0.1f, 5.6f}, {0.5f, 0.5f}, kEnemies, false);
    // The crate shares the foe's layer and carries a probe as well, so it is this Block component
    // that must spare it.
    crate->addComponent<Block>();
    DamageProbe* crateProbe = crate->addComponent<DamageProbe>();
    frames(1);
    b->BoxHit();
    ASSERT_EQ(foe->hits.size(), 1u);
    EXPECT_EQ(foe->hits[0].damage, 10000);
    EXPECT_EQ(foe->hits[0].force, rt::Vec2(0, 7));
    EXPECT_EQ(foe->hits[0].instigator, &b->gameObject());
    EXPECT_TRUE(crateProbe->hits.empty());
}

TEST_F(PickupTest, ASecondMagnetRestartsTheFullTime) {
    Player* p = player();
    rt::GameObject* icon = engine.createObject("MagnetIcon");
    // Inactive until its icon is set, because becoming active is what hides the icon.
    rt::GameObject* m = engine.createObject("Magnet", nullptr, false);
    auto* magnet = m->addComponent<Magnet>();
    magnet->icon = icon;
    m->setActive(true);
    EXPECT_FALSE(icon->activeSelf());
    // Drops a magnet item onto the player and gives the overlap two frames to be noticed.
    auto pickUp = [&] {
        rt::GameObject* item = box("MagnetItem", {p->transform().position().x, 0.5f}, {0.5f, 0.5f}, kDefault, true);
        item->addComponent<MagnetItem>()->timeUse = 1;
        frames(2);
    };
    pickUp();
    EXPECT_TRUE(magnet->isWorking);
    EXPECT_TRUE(icon->activeSelf());
    frames(framesFor(0.6f));
    pickUp();
    frames(framesFor(0.6f));
    EXPECT_TRUE(magnet->isWorking) << "1.2 s after the first, 0.6 s after the second";
    // About 1.7 s after the first pickup and 1.1 s after the second. Restarting the 1 s has run
    // out by now, while adding both times up to 2 s would still be working.
    frames(framesFor(0.5f));
    EXPECT_FALSE(magnet->isWorking);
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(PickupTest, AScrollGivesItsRewardOnceAndIsGoneInTheNextRun) {
    engine.createObject("Defaults")->addComponent<DefaultValue>();
    frames(1);
    GlobalValue::SetSavedCoins(10);
    GlobalValue::SetSaveLives(2);
    // Scrolls made here share ID 2, so the second one stands for the same scroll met again in a
    // later run.
    auto make = [&] {
        auto* s = engine.createObject("Scroll")->addComponent<ScrollItem>();
        s->ID = 2;
        return s;
    };
    ScrollItem* first = make();
    // Before the scroll is taken this check must leave it alone, which is why the object has to
    // survive the next frame.
    first->CheckCollected();
    rt::Ref<rt::GameObject> firstObj = &first->gameObject();
    frames(1);
    ASSERT_TRUE(firstObj) << "not taken yet";
    first->Collect();
    first->Collect();
    // 10 coins plus 100, and one life more, although Collect ran twice.
    EXPECT_EQ(GlobalValue::SavedCoins(), 110);
    EXPECT_EQ(GlobalValue::SaveLives(), 3);
    EXPECT_EQ(GlobalValue::Scroll(), 1);
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(ScrollItem::levelKeyNumber(), 2));
    // The mark belongs to a level and an ID together, so scroll 1 of the same level stays free.
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(ScrollItem::levelKeyNumber(), 1));

    ScrollItem* again = make();
    rt::Ref<rt::GameObject> againObj = &again->gameObject();
    // The mark from the first scroll is already in the store, so this one goes away without paying
    // out again.
    again->IPlay();
    frames(1);
    EXPECT_FALSE(againObj);
    EXPECT_EQ(GlobalValue::SavedCoins(), 110);
}

TEST_F(PickupTest, ATreasureBoxOpensOnceDropsItsTreasureAndBouncesWhoLandsOnIt) {
    for (auto type : {BrokenTreasure::BlockTyle::Destroyable, BrokenTreasure::BlockTyle::ChangeSprite}) {
        SCOPED_TRACE(static_cast<int>(type));
        Player* p = player();
        rt::GameObject* chest = box("Chest", {9, 0.4f}, {1, 0.8f}, 10, false);
        auto* t = chest->addComponent<BrokenTreasure>();
        t->blockTyle = type;
        auto* sprite = chest->addComponent<rt::SpriteRenderer>();
        auto* d = chest->addComponent<EnemySpawnItem>();
        d->useSpawn = false;
        d->forceSpawnObj = itemTemplate(ItemType::Type::hearth);
        rt::Ref<rt::GameObject> ref = chest;
        // Falling at 3. The bounce replaces this speed instead of adding to it, hence exactly 10
        // afterwards and not 7.
        p->velocity = {0, -3, 0};
        t->StandOnEvent(&p->gameObject());
        EXPECT_EQ(p->velocity, rt::Vec3(0, 10, 0)) << "bounced up";
        // Two more hits in the same frame. Neither may bring out another treasure.
        t->BoxHit();
        t->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
        frames(1);
        EXPECT_EQ(countNamed("Item"), 1) << "one treasure, however often it is hit";
        if (type == BrokenTreasure::BlockTyle::ChangeSprite) {
            ASSERT_TRUE(ref);
            // This kind stays in the world as an opened box, with its collider off so nothing can
            // stand on it or bump it; the other kind is destroyed.
            EXPECT_FALSE(chest->getComponent<rt::BoxCollider>()->enabled());
            EXPECT_EQ(sprite->sprite, t->changeSprite);
        } else {
            EXPECT_FALSE(ref);
        }
        // The player goes too, since each pass makes its own.
        for (rt::GameObject* o : engine.rootObjects())
            if (o->name() != "Floor" && o->name() != "GameManager" && o->name() != "MainCamera") engine.destroy(o);
        frames(1);
    }
}

TEST_F(PickupTest, DebrisIsSolidAfterAMomentThenFadesAndGoes) {
    rt::GameObject* piece = engine.createObject("Piece");
    piece->addComponent<rt::BoxCollider>()->size = {0.2f, 0.2f};
    piece->addComponent<rt::Body>();
    auto* rend = piece->addComponent<rt::SpriteRenderer>();
    auto* fx = piece->addComponent<BlockDestroyEffect>();
    fx->forceMin = {-2, 4};
    fx->forceMax = {2, 6};
    fx->timeToLive = 0.5f;
    rt::Ref<rt::GameObject> ref = piece;
    frames(1);
    EXPECT_FALSE(fx->col->enabled());
    // Thrown up with at least 4; the bound of 3 leaves room for the gravity already applied in the
    // first frame.
    EXPECT_GE(fx->rig->velocity.y, 3.0f);
    // Seven frames in all, about 0.12 s, just past the tenth of a second without a collider.
    frames(6);
    EXPECT_TRUE(fx->col->enabled()) << "solid after a tenth of a second";
    // Now some 0.6 s old, past its 0.5 s to live: it has begun to fade but is not yet removed.
    frames(framesFor(0.5f));
    EXPECT_LT(rend->color.a, 1.0f);
    EXPECT_TRUE(ref) << "fading";
    frames(120);
    EXPECT_FALSE(ref);
}

TEST_F(PickupTest, TheScrollsOfDifferentLevelsAndWorldsNeverShareAMark) {
    // With no numbered map being played, the key comes from the manager's world and level, which
    // the lines below set.
    ASSERT_EQ(GlobalValue::levelPlaying, -1) << "no numbered map";
    gm->worldNumber = 1;
    gm->levelNumber = 3;
    EXPECT_EQ(ScrollItem::levelKeyNumber(), 3);
    gm->worldNumber = 2;
    // World 2 moves the key up by 100, so its level 3 gives 103 and cannot meet the 3 of world 1.
    EXPECT_EQ(ScrollItem::levelKeyNumber(), 103);
}

}  // namespace
