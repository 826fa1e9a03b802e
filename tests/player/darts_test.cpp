// The dart's flight against walls and targets, and the dart button's counter colour.
#include <gtest/gtest.h>

#include "game_data/global_value.hpp"
#include "menus/btn_dart_ui.hpp"
#include "player/bouncing_bullet.hpp"
#include "runtime/ui/ui_text.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

// Flies hand-built darts frame by frame through a world of plain boxes and damage probes, then
// reads the dart's own fields and the probes' recorded hits.
class DartTest : public DamageWorld {
protected:
    // The object starts inactive and is switched on once its box, wall mask and damage layer are
    // set, so the components wake with finished settings. Init then gives it direction and owner.
    BouncingBullet* dart(rt::Vec2 at, rt::GameObject* owner, rt::Vec2 dir) {
        rt::GameObject* o = engine.createObject("Dart", nullptr, false);
        o->transform().setPosition({at.x, at.y, 0});
        auto* box = o->addComponent<rt::BoxCollider>();
        box->size = {0.3f, 0.16f};
        box->isTrigger = true;
        auto* c = o->addComponent<Controller2D>();
        c->collisionMask = 1u << kGround;
        auto* b = o->addComponent<BouncingBullet>();
        b->damageLayer = 1u << kEnemies;
        o->setActive(true);
        b->Init(dir, owner);
        return b;
    }
};

TEST_F(DartTest, AtAWallTheDartTurnsBackAndKeepsFalling) {
    floor();
    box("Wall", {3, 3}, {1, 6}, kGround, false);
    BouncingBullet* b = dart({1.5f, 4}, nullptr, {1, 0});
    float before = 0;
    // Stops on the frame the direction flips, leaving in `before` the fall speed from just ahead
    // of that frame. The cap of 60 turns a dart that never turns into a failed assert.
    for (int i = 0; i < 60 && b->_direction.x > 0; ++i) {
        before = b->velocity.y;
        frames(1);
    }
    ASSERT_LT(b->_direction.x, 0) << "it reached the wall and turned";
    EXPECT_LT(b->velocity.y, before) << "the wall takes nothing off its fall";
    EXPECT_FLOAT_EQ(b->bouncingForce, 5) << "a wall is not a bounce";
    frames(10);
    // The wall's face is at x = 2.5 and the dart is 0.3 wide, so its centre touches at about 2.35;
    // below 2.3 it has moved away.
    EXPECT_LT(b->transform().position().x, 2.3f) << "flying back from the wall";
}

TEST_F(DartTest, ItHurtsTheFirstEnemyOnceAndIsSpentButPassesWhatCannotBeHurt) {
    floor();
    // Stands between the dart and the foe on the same layer, so a dart spent on it would leave the
    // foe unhurt.
    rt::GameObject* rock = box("Rock", {2, 0.4f}, {0.4f, 0.8f}, kEnemies, true);  // nothing to hurt
    DamageProbe* foe = enemy("Foe", {4, 0.4f});
    rt::GameObject* thrower = engine.createObject("Thrower");
    BouncingBullet* b = dart({0.5f, 0.3f}, thrower, {1, 0});
    frames(90);
    ASSERT_EQ(foe->hits.size(), 1u);
    EXPECT_EQ(foe->hits[0].damage, 1);
    EXPECT_EQ(foe->hits[0].instigator, &b->gameObject()) << "the dart itself, not its thrower";
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(rock->activeSelf());
}

TEST_F(DartTest, TheCounterIsRedExactlyAtTheCap) {
    rt::GameObject* o = engine.createObject("Btn");
    auto* text = o->addComponent<rt::UiText>();
    auto* ui = o->addComponent<BtnDartUI>();
    ui->bulletTxt = text;
    struct Case {
        int darts;
        const char* shown;
        rt::Color colour;
    };
    const int cap = GlobalValue::normalBulletLimited;
    // A null `shown` expects the number itself as text. The case one below the cap pins down where
    // red begins.
    for (const Case& c : {Case{cap, nullptr, rt::Color::red()}, Case{cap - 1, nullptr, rt::Color::white()},
                          Case{0, "0", rt::Color::white()}}) {
        SCOPED_TRACE(c.darts);
        GlobalValue::SetBullets(c.darts);
        frames(1);
        EXPECT_EQ(text->text, c.shown ? c.shown : std::to_string(c.darts));
        EXPECT_EQ(text->color, c.colour);
    }
}

}  // namespace
