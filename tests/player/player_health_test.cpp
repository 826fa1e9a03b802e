// The player's hearts: hits, knock-back, the blink, death and its game over, healing, god mode,
// the speed boost and respawn.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "player/health_bar.hpp"
#include "player/player.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_image.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

// Plays hits, healing and timed effects on one player over a floor. `told` collects each health
// value the change event sends, so a test can check what listeners heard as well as the player's
// own state.
class PlayerHealthTest : public DamageWorld {
protected:
    PlayerHealthTest() {
        gm = gameManager();
        floor();
        p = player();
        listener = Player::healthChangeEvent.add([this](int h) { told.push_back(h); });
    }
    // The event is static and outlives the fixture, while the callback captures `this`; left
    // registered, it would write into a destroyed `told`.
    ~PlayerHealthTest() override { Player::healthChangeEvent.remove(listener); }

    rt::GameObject* from(float x) {
        rt::GameObject* o = engine.createObject("Hitter");
        o->transform().setPosition({x, 0.5f, 0});
        return o;
    }
    // Both vectors are zero, so any knock-back seen comes from the player's own numbers and the
    // hitter's position. `x` is a world coordinate, not a distance from the player.
    void hit(float x, int damage = 1) { p->TakeDamage(damage, {0, 0}, from(x), {0, 0, 0}); }
    // Waits out the 1.5 s blink with two frames to spare. Hits during the blink are ignored, so
    // tests that need the next hit to count call this first.
    void blinkOut() { frames(framesFor(1.5f) + 2); }

    GameManager* gm = nullptr;
    Player* p = nullptr;
    std::vector<int> told;
    int listener = 0;
};

TEST_F(PlayerHealthTest, EveryAcceptedHitCostsOneHeartWhateverItsDamageAndTellsTheBar) {
    // From 0 to INT_MAX the loss stays one heart, which shows that the damage number is not what
    // gets subtracted.
    for (int damage : {0, 1, 35, INT_MAX}) {
        SCOPED_TRACE(damage);
        p->Health = 3;
        told.clear();
        hit(1, damage);
        EXPECT_EQ(p->Health, 2);
        EXPECT_EQ(told, std::vector<int>{2});
        blinkOut();
    }
}

TEST_F(PlayerHealthTest, AHitWhileBlinkingDoesNothingAtAll) {
    hit(1);
    frames(30);
    ASSERT_TRUE(p->isBlinking);
    // Taken right before the second hit with no frame between, so gravity cannot change it and the
    // comparison can be exact. A hit accepted from the left would have thrown the player to the
    // right.
    const rt::Vec3 v = p->velocity;
    told.clear();
    hit(-1);
    EXPECT_EQ(p->Health, 2);
    EXPECT_EQ(p->velocity, v);
    EXPECT_TRUE(told.empty());
    blinkOut();
    EXPECT_FALSE(p->isBlinking);
    hit(-1);
    EXPECT_EQ(p->Health, 1);
}

TEST_F(PlayerHealthTest, KnockBackThrowsThePlayerAwayFromWhoHitIt) {
    struct Case {
        const char* name;
        float hitterX;
        int healthBefore;
        rt::Vec3 want;
    };
    // Offset 0 counts as a hit from the left: the throw goes right, at +11. A hit on the last
    // heart throws harder, 20 sideways and 25 up instead of 11 and 20.
    for (const Case& c : {Case{"from the right", 1, 3, {-11, 20, 0}}, Case{"from the left", -1, 3, {11, 20, 0}},
                          Case{"from straight above", 0, 3, {11, 20, 0}},
                          Case{"fatal, from the right", 1, 1, {-20, 25, 0}},
                          Case{"fatal, from the left", -1, 1, {20, 25, 0}}}) {
        SCOPED_TRACE(c.name);
        p->Health = c.healthBefore;
        // A fatal case leaves the player dead and not playing, and a dead player takes no hits, so
        // both flags are restored before the next case.
        p->isPlaying = true;
        p->isDead = false;
        // Earlier throws have moved the player, so the hitter is placed relative to where it is
        // now. With the player at x = 4, an offset of 1 puts the hitter at 5.
        hit(p->transform().position().x + c.hitterX);
        EXPECT_NEAR(p->velocity.x, c.want.x, 1e-4);
        EXPECT_FLOAT_EQ(p->velocity.y, c.want.y);
        EXPECT_EQ(p->isDead, c.healthBefore == 1);
        if (c.healthBefore > 1) {
            EXPECT_FALSE(p->canMove);
            frames(framesFor(0.4f) + 1);
            EXPECT_TRUE(p->canMove) << "moves again after 0.4 s";
        }
        blinkOut();
    }
}

TEST_F(PlayerHealthTest, TheThirdHitKillsAndTheGameOverFollowsEightTenthsOfASecondLater) {
    // Thirty seconds is far longer than this test runs, so a speed back at 1 must come from the
    // death and not from the boost running out.
    p->SpeedBoost(2, 30, false);
    frames(1);
    hit(1);
    blinkOut();
    hit(1);
    blinkOut();
    ASSERT_EQ(p->Health, 1);
    ASSERT_FLOAT_EQ(p->mulSpeedc, 2);
    hit(1);
    EXPECT_TRUE(p->isDead);
    EXPECT_FALSE(p->isPlaying);
    EXPECT_EQ(p->Health, 0);
    EXPECT_FLOAT_EQ(p->mulSpeedc, 1) << "death ends the boost";
    hit(1);
    EXPECT_EQ(p->Health, 0) << "a dead player takes no more hits";
    // 0.8 s is 48 frames at 60 a second: after 46 the level must not be over yet, and after 49 it
    // must be.
    frames(framesFor(0.8f) - 2);
    EXPECT_NE(gm->State, GameManager::GameState::Dead);
    frames(3);
    EXPECT_EQ(gm->State, GameManager::GameState::Dead);
    frames(framesFor(1));
    EXPECT_FLOAT_EQ(p->mulSpeedc, 1) << "the boost's own end never comes";
}

TEST_F(PlayerHealthTest, TheBlinkFadesTheBodyThreeTimesOverOneAndAHalfSeconds) {
    hit(1);
    const rt::SpriteRenderer& body = *p->playerMesh;
    // Each fade takes half a second: the cut-off is 0.5 at 0.25 s, 1 at 0.5 s and back to 0 at 1
    // s. One frame changes it by about 0.033, so the tolerance allows nearly two frames.
    frames(framesFor(0.25f));
    EXPECT_NEAR(body.materialFloat("_Cutoff"), 0.5f, 0.06f);
    frames(framesFor(0.25f));
    EXPECT_NEAR(body.materialFloat("_Cutoff"), 1, 0.06f);
    EXPECT_LT(body.drawnColor().a, 0.1f) << "the drawn body follows the cut-off";
    frames(framesFor(0.5f));
    EXPECT_NEAR(body.materialFloat("_Cutoff"), 0, 0.06f);
    EXPECT_TRUE(p->isBlinking);
    frames(framesFor(0.5f) + 2);
    EXPECT_FALSE(p->isBlinking);
    // Compared exactly, since any cut-off left over after the blink would keep the body partly
    // faded.
    EXPECT_EQ(body.materialFloat("_Cutoff"), 0);
    EXPECT_EQ(body.drawnColor().a, 1);
}

TEST_F(PlayerHealthTest, AHeartNeverRaisesHealthAboveTheMaximumAndAlwaysTellsTheBar) {
    p->GiveHealth(1, nullptr);
    EXPECT_EQ(p->Health, 3);
    // Writing the field directly tells nobody, so `told` holds just the two GiveHealth calls. Here
    // 1 + 5 is held at 3.
    p->Health = 1;
    p->GiveHealth(5, nullptr);
    EXPECT_EQ(p->Health, 3);
    EXPECT_EQ(told, (std::vector<int>{3, 3}));
}

TEST_F(PlayerHealthTest, GodModeTakesNoHitsAndStrikesBackAtEnemiesAtMostEveryHalfSecond) {
    p->InitGodmode();
    frames(1);
    ASSERT_TRUE(p->HeroMode);
    EXPECT_EQ(p->imageCharacterSprite->color, p->godBlinkColor);
    DamageProbe* foe = enemy("Foe", {5, 3});
    rt::GameObject* rock = from(-1);
    // One second of hits on every frame, from a foe that can be struck back and from a rock that
    // cannot.
    for (int i = 0; i < 60; ++i) {
        p->TakeDamage(1, {0, 0}, &foe->gameObject(), {0, 0, 0});
        p->TakeDamage(1, {0, 0}, rock, {0, 0, 0});
        frames(1);
    }
    EXPECT_EQ(p->Health, 3);
    ASSERT_EQ(foe->hits.size(), 2u) << "at about 0.5 s and 1 s";
    EXPECT_EQ(foe->hits[0].damage, 50);
    EXPECT_EQ(foe->hits[0].instigator, &p->gameObject());
    EXPECT_GT(foe->hits[1].time - foe->hits[0].time, 0.5);
    EXPECT_TRUE(told.empty());

    p->InitGodmode();  // a second star changes nothing
    // The whole effect lasts 10.6 s, about 636 frames, of which the loop has used 60. If the
    // second star had restarted the timer, hero mode would still be on here.
    frames(framesFor(7 + 3.6f) - 60);
    EXPECT_FALSE(p->HeroMode) << "7 s of fast and 3.6 s of slow flashing";
    EXPECT_EQ(p->imageCharacterSprite->color, rt::Color::white());
}

TEST_F(PlayerHealthTest, GodModeOfTheEffectKindLastsItsTimerAlone) {
    p->godEffectType = Player::GodType::FX;
    p->InitGodmode();
    // 7 s is 420 frames: still on after 418, off by 421, with no slow flashing added. The sprite
    // keeps its white colour throughout.
    frames(framesFor(7) - 2);
    EXPECT_TRUE(p->HeroMode);
    EXPECT_EQ(p->imageCharacterSprite->color, rt::Color::white());
    frames(3);
    EXPECT_FALSE(p->HeroMode);
}

TEST_F(PlayerHealthTest, ASecondBoostRunsBesideTheFirstWhoseEndResetsTheSpeed) {
    p->SpeedBoost(1.5f, 1, true);
    frames(framesFor(0.5f));
    // The new factor replaces the old one: 2, not 1.5 times 2. At 1 s the first boost's end sets
    // the speed to 1, though the second has half a second left.
    p->SpeedBoost(2, 1, true);
    EXPECT_FLOAT_EQ(p->mulSpeedc, 2);
    frames(framesFor(0.5f) + 1);
    EXPECT_FLOAT_EQ(p->mulSpeedc, 1) << "the first boost's end";
}

TEST_F(PlayerHealthTest, TheHealthBarShowsAHeartPerHeartAndBlackensTheLostOnes) {
    rt::GameObject* bar = engine.createObject("Hearts");
    bar->addComponent<rt::RectTransform>();
    rt::GameObject* icon = engine.createObject("Heart", &bar->transform());
    icon->addComponent<rt::RectTransform>()->sizeDelta = {40, 40};
    icon->addComponent<rt::UiImage>();
    auto* hb = bar->addComponent<HealthBar>();
    hb->healthIcon = icon;
    frames(1);
    ASSERT_EQ(hb->hearthIcons.size(), 3u);
    // Icons are 40 wide, so the third sits at 2 * 40 = 80.
    EXPECT_EQ(hb->hearthIcons[2]->gameObject().getComponent<rt::RectTransform>()->anchoredPosition.x, 80)
        << "side by side";
    // No frame runs between this hit and the colour checks, so the bar must repaint from within
    // the health change itself. Hearts are lost from the right: health 2 blackens index 2.
    hit(1);
    const rt::Color black{0, 0, 0, 1};
    EXPECT_EQ(hb->hearthIcons[0]->color, rt::Color::white());
    EXPECT_EQ(hb->hearthIcons[1]->color, rt::Color::white());
    EXPECT_EQ(hb->hearthIcons[2]->color, black);
    p->Kill();
    for (const auto& i : hb->hearthIcons) EXPECT_EQ(i->color, black);
    p->RespawnAt({0, 0});
    for (const auto& i : hb->hearthIcons) EXPECT_EQ(i->color, rt::Color::white());
}

TEST_F(PlayerHealthTest, ATeleportFadesOutMovesWaitsAndFadesBackIn) {
    rt::GameObject* target = engine.createObject("Exit");
    target->transform().setPosition({12, 0.5f, 0});
    p->Teleport(target, 0.5f);
    EXPECT_FALSE(p->isPlaying);
    frames(10);
    EXPECT_NEAR(p->imageCharacterSprite->color.a, 1 - 10 * 3 / 60.0f, 0.06f) << "fading at three per second";
    // A full fade takes a third of a second, 20 frames. At frame 25 the player has moved but is
    // still invisible, in the half-second wait.
    frames(15);
    EXPECT_EQ(p->transform().position().x, 12);
    EXPECT_EQ(p->imageCharacterSprite->color.a, 0);
    // Covers the rest of the 30-frame wait and the 20-frame fade back in, with a few frames to
    // spare.
    frames(framesFor(0.5f) + 22);
    EXPECT_EQ(p->imageCharacterSprite->color, rt::Color::white());
    EXPECT_TRUE(p->isPlaying);
}

TEST_F(PlayerHealthTest, RespawnGivesBackEveryHeartAndBlinksButLeavesTheLabel) {
    auto* label = engine.createObject("Hearts")->addComponent<rt::UiText>();
    p->healthTxt = label;
    hit(1);
    EXPECT_EQ(label->text, "X :2");
    blinkOut();
    p->Kill();
    // Cleared after Kill, so the single 3 expected below comes from the respawn.
    told.clear();
    p->RespawnAt({4, 0});
    EXPECT_EQ(p->Health, 3);
    EXPECT_EQ(told, std::vector<int>{3});
    EXPECT_TRUE(p->isPlaying);
    EXPECT_TRUE(p->isBlinking);
    // The hit wrote this text; respawning restores the hearts and tells the listeners but does not
    // rewrite the label.
    EXPECT_EQ(label->text, "X :2");
}

}  // namespace
