// The attacking enemy kinds, each played from its own template against the game's character in
// the arena: its attack reaches and hurts the player, darts hurt it, and it dies by its own death
// and drops its coin. The paratrooper comes down under its canopy first; the swimmer keeps to its
// water.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/enemy_bomber_attack.hpp"
#include "enemies/enemy_call_minion.hpp"
#include "enemies/smart_enemy_grounded.hpp"
#include "tests/enemies/enemy_arena.hpp"

namespace {

constexpr int kWater = 4;

struct Kind {
    const char* name;
    const char* prefab;
    float x, y;     // where it is placed
    float playerX;  // where the player stands, still
    float seconds;  // how long its attack may take to land
    bool inWater;
};

class AttackKinds : public EnemyArena, public ::testing::WithParamInterface<Kind> {
protected:
    // The ground a level names, on which grenades light their fuses.
    AttackKinds() { gameManager->groundLayer = (1u << kGround) | (1u << 10); }
    // A water area: a trigger box on the "Water" layer, its top at `top`.
    void water(float from, float to, float top) {
        rt::GameObject* o = engine.createObject("Water");
        o->setLayer(kWater);
        o->transform().setPosition({(from + to) / 2, top / 2, 0});
        auto* c = o->addComponent<rt::BoxCollider>();
        c->size = {to - from, top};
        c->isTrigger = true;
        engine.system<rt::Physics>()->syncTransforms();
    }
    // Frames until the player has lost a heart, at most `seconds`; whether it did.
    bool hurtWithin(Player* p, float seconds) {
        const int hearts = p->Health;
        for (int i = 0; i < framesFor(seconds); ++i) {
            frames(1);
            if (p->Health < hearts) return true;
        }
        return false;
    }
};

const Kind kKinds[] = {
    {"Shooter", "prefabs/Enemies/Shooter", 0, 0.02f, 4, 6, false},
    {"Thrower", "prefabs/Enemies/Thrower", 0, 0.02f, 3, 6, false},
    {"Caller", "prefabs/Enemies/Caller", 0, 0.02f, 4, 14, false},
    {"Bomber", "prefabs/Enemies/Bomber", 0, 0.02f, 4, 6, false},
    {"Paratrooper", "prefabs/Enemies/Paratrooper", 0, 6, 1.2f, 12, false},
    {"Flyer", "prefabs/Enemies/Flyer", 0, 1.2f, 4, 8, false},
    {"Swimmer", "prefabs/Enemies/Swimmer", 2, 1, 6, 8, true},
};

TEST_P(AttackKinds, ItsAttackReachesAndHurtsAPlayerStandingInItsView) {
    const Kind& k = GetParam();
    {
        floor();
        if (k.inWater) water(-2, 12, 4);
        Player* p = player(k.playerX);
        p->Frozen(true);
        spawn<SmartEnemyGrounded>(k.prefab, k.x, k.y);
        EXPECT_TRUE(hurtWithin(p, k.seconds)) << "its attack hurt the player";
    }
}

TEST_P(AttackKinds, DartsHurtItAndItsDeathDropsItsCoin) {
    const Kind& k = GetParam();
    {
        floor();
        if (k.inWater) water(-2, 12, 4);
        Player* p = player(-6);
        // Held still and harmless at the darts' height, so that every dart is aimed alike.
        SmartEnemyGrounded* e = spawn<SmartEnemyGrounded>(k.prefab, 0, k.inWater ? 0.3f : 0.02f, [](SmartEnemyGrounded& s) {
            s.hitBehavior = HITBEHAVIOR::NONE;
            s.walkSpeed = 0;
            s.runSpeed = 0;
            s.startBehavior = STARTBEHAVIOR::NONE;
            s.attackType = ATTACKTYPE::NONE;
        });
        frames(2);
        const int health = e->maxHealth;
        rt::Ref<rt::GameObject> body = &e->gameObject();
        for (int dart = 1; dart <= health && body; ++dart) {
            SCOPED_TRACE(dart);
            p->transform().setPosition({-3, 0.05f, 0});
            frames(1);
            ASSERT_TRUE(p->RangeAttack(false));
            for (int i = 0; i < 90 && body && e->currentHealth > health - dart; ++i) frames(1);
            if (body) {
                EXPECT_EQ(e->currentHealth, health - dart);
            }
            frames(framesFor(0.6f));
        }
        EXPECT_TRUE(!body || e->isDead);
        EXPECT_EQ(count("Coin"), 1) << "it drops its coin";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AttackKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A melee kind walks up to a player standing ahead and stops where its eye first meets the
// player; its jab must reach from there, or it stands jabbing the air for ever.
struct MeleeKind {
    const char* name;
    const char* prefab;
};

class MeleeKinds : public EnemyArena, public ::testing::WithParamInterface<MeleeKind> {};

const MeleeKind kMeleeKinds[] = {
    {"Walker", "prefabs/Enemies/Walker"},
    {"Paratrooper", "prefabs/Enemies/Paratrooper"},
};

TEST_P(MeleeKinds, ItsJabReachesThePlayerItWalkedUpTo) {
    const MeleeKind& k = GetParam();
    floor();
    Player* p = player(4);
    p->Frozen(true);
    spawn<SmartEnemyGrounded>(k.prefab, 0, 0.02f);
    const int hearts = p->Health;
    for (int i = 0; i < framesFor(8) && p->Health == hearts; ++i) frames(1);
    EXPECT_LT(p->Health, hearts) << "it came up to the player and its jab landed";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeleeKinds, ::testing::ValuesIn(kMeleeKinds),
                         [](const ::testing::TestParamInfo<MeleeKind>& info) { return std::string(info.param.name); });

}  // namespace
