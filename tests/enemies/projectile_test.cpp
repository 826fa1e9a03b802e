// Fired bullets: what Initialize keeps and gives back, the swept contact test that no fast
// bullet slips through, who counts as a target, obstacle or fellow bullet, the radar lock and
// its loss, and the grenade's fuse and blast.
#include <gtest/gtest.h>

#include "enemies/grenade.hpp"
#include "enemies/simple_projectile.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/circle_collider.hpp"
#include "tests/enemies/damage_fixture.hpp"

namespace {

class ProjectileTest : public DamageWorld {
protected:
    static constexpr int kPlatform = 10;

    // A small bullet at `at` that reports contacts on the enemies', platforms' and ground layers.
    SimpleProjectile* bullet(rt::Vec2 at, rt::GameObject* owner, rt::Vec2 dir, float speed = 0) {
        // The object stays inactive until the collider and the contact mask are set; Initialize
        // comes after activation and sets the bullet going.
        rt::GameObject* o = engine.createObject("Bullet", nullptr, false);
        o->setLayer(kDefault);
        o->transform().setPosition({at.x, at.y, 0});
        auto* c = o->addComponent<rt::BoxCollider>();
        c->size = {0.2f, 0.2f};
        c->isTrigger = true;
        auto* b = o->addComponent<SimpleProjectile>();
        // The trailing 1u adds layer 0 to the three named layers.
        b->LayerCollision = (1u << kEnemies) | (1u << kPlatform) | (1u << kGround) | 1u;
        o->setActive(true);
        b->Initialize(owner, dir, {}, false, false, -1, speed);
        return b;
    }
    rt::GameObject* shooter(const std::string& name) { return engine.createObject(name); }
};

TEST_F(ProjectileTest, InitializeKeepsTheTemplateDamageAndGivesBackItsSpeed) {
    rt::GameObject* gun = shooter("Gun");
    SimpleProjectile* b = bullet({0, 5}, gun, {1, 0});
    EXPECT_EQ(b->Damage, 50) << "a damage of -1 keeps the template's";
    b->Initialize(gun, {1, 0}, {}, false, false, 7, -1);
    EXPECT_EQ(b->Damage, 7);
    struct Step {
        float given, want;
    };
    // A reused copy given one speed and then another still returns to the template's 10.
    for (const Step& s : {Step{15, 15}, Step{0, 10}, Step{15, 15}, Step{20, 20}, Step{0, 10}, Step{-3, 10}}) {
        SCOPED_TRACE(s.given);
        // Zero or less asks for the template's speed: after 15, a given 0 must yield 10 and not
        // the 15 used last.
        b->Initialize(gun, {1, 0}, {}, false, false, -1, s.given);
        EXPECT_FLOAT_EQ(b->Speed, s.want);
    }
}

TEST_F(ProjectileTest, AFastBulletHitsAThinTargetOnItsPathOnceAndEnds) {
    rt::GameObject* gun = shooter("Gun");
    DamageProbe* thin = enemy("Thin", {5, 5});
    // The target covers x 4.975 to 5.025, while the bullet, 0.2 wide, stands at x = 0 and then at
    // x = 10. It overlaps the target at neither place, so only a test of the path between them
    // finds it.
    thin->gameObject().getComponent<rt::BoxCollider>()->size = {0.05f, 1};
    // 600 units a second: ten units a frame, far past the target in one step.
    SimpleProjectile* b = bullet({0, 5}, gun, {1, 0}, 600);
    frames(3);
    ASSERT_EQ(thin->hits.size(), 1u);
    EXPECT_EQ(thin->hits[0].damage, 50);
    EXPECT_EQ(thin->hits[0].instigator, gun) << "the shooter is the instigator";
    EXPECT_TRUE(b->isDestroy);
    EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(ProjectileTest, BulletsOfOneShooterPassEachOtherAndAnotherShootersBulletIsAnObstacle) {
    rt::GameObject* gun = shooter("Gun");
    rt::GameObject* rival = shooter("Rival");
    // Four units apart and closing by two a frame, these bullets meet after two frames; the run
    // below goes far beyond that.
    SimpleProjectile* right = bullet({0, 5}, gun, {1, 0}, 60);
    SimpleProjectile* left = bullet({4, 5}, gun, {-1, 0}, 60);
    frames(150 / 60 + 60);
    EXPECT_FALSE(right->isDestroy);
    EXPECT_FALSE(left->isDestroy);

    // The rival's bullet stands still in the way: ours ends on it, but does not shoot it down.
    SimpleProjectile* ours = bullet({10, 8}, gun, {1, 0}, 60);
    // The speed is tiny rather than zero because zero would bring back the template's speed of 10
    // and the bullet would fly off.
    SimpleProjectile* theirs = bullet({12, 8}, rival, {1, 0}, 0.001f);
    frames(40);
    EXPECT_TRUE(ours->isDestroy);
    EXPECT_FALSE(theirs->isDestroy) << "only a dealer that is not a bullet shoots a bullet down";
    // This hit names no shooter and does not come from a bullet, so it does shoot the bullet down.
    theirs->TakeDamage(1, {}, nullptr, {});
    EXPECT_TRUE(theirs->isDestroy);
}

TEST_F(ProjectileTest, ARadarBulletLocksOnPastPlatformsAndEndsWhenItsTargetGoes) {
    rt::GameObject* gun = shooter("Gun");
    // The ledge lies straight ahead and closer than the mark: after 0.3 s at speed 4 the bullet is
    // at x = 1.2, with the ledge beginning at 1.75. A radar that took the nearest thing in its
    // contact mask would lock on to it.
    box("Ledge", {2, 5}, {0.5f, 0.5f}, kPlatform, false);
    DamageProbe* mark = enemy("Mark", {3, 7});
    SimpleProjectile* b = bullet({0, 5}, gun, {1, 0}, 4);
    // The helper starts bullets without radar, so a second Initialize turns it on and the radar
    // delay counts from here.
    b->Initialize(gun, {1, 0}, {}, false, true, -1, 4);
    // Two frames short of the delay the radar must be off; four more frames go two past it.
    frames(framesFor(Projectile::kRadarDelay) - 2);
    EXPECT_FALSE(b->isUseRadar) << "the radar comes on 0.3 s after Initialize";
    frames(4);
    ASSERT_TRUE(b->isDetect);
    EXPECT_EQ(b->target.get(), &mark->gameObject()) << "the ledge on the Platform layer is passed over";
    frames(10);
    const rt::Vec3 p = b->transform().position();
    EXPECT_GT(p.y, 5.2f) << "it turns toward the mark above";

    engine.destroy(&mark->gameObject());
    frames(2);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "a homing bullet ends with its target";
}

TEST_F(ProjectileTest, AHomingBulletThatReachesItsTargetLetsGoAndEnds) {
    rt::GameObject* gun = shooter("Gun");
    rt::GameObject* marker = engine.createObject("Marker");  // nothing to collide with
    marker->transform().setPosition({1, 6, 0});
    SimpleProjectile* b = bullet({0, 5}, gun, {1, 0}, 6);
    // A long life rules out the timeout as the reason the bullet ends.
    b->timeToLive = 100;
    // The lock is set by hand because the marker has no collider that the radar could find.
    b->isDetect = true;
    b->target = marker;
    // The marker is 1.414 away and each frame covers 0.1. After 14 steps 0.014 is left, within the
    // 0.1 at which the target is forgotten, and the fifteenth step carries the bullet about 0.086
    // past it.
    frames(15);
    EXPECT_FALSE(b->target) << "within 0.1 of its target it forgets it";
    EXPECT_FALSE(b->gameObject().activeSelf()) << "a forgotten target ends the bullet as a lost one does";
    const rt::Vec3 p = b->transform().position();
    // Its last step went on along its last facing (45 degrees up and right), past the marker.
    EXPECT_GT(p.x, 1.01f);
    EXPECT_GT(p.y, 6.01f);
    EXPECT_NEAR(p.x - 1, p.y - 6, 1e-4f);
}

class GrenadeTest : public ProjectileTest {
protected:
    Grenade* grenade(rt::Vec2 at) {
        rt::GameObject* o = engine.createObject("Grenade");
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<rt::CircleCollider>()->radius = 0.15f;
        o->addComponent<rt::Body>();
        auto* g = o->addComponent<Grenade>();
        g->collisionLayer = 1u << kEnemies;
        g->radius = 2;
        // Physics is brought up to date at once, so a grenade used before the next frame is
        // already known at its place.
        engine.system<rt::Physics>()->syncTransforms();
        return g;
    }
};

TEST_F(GrenadeTest, TheFuseStartsOnlyOnTheGroundAndTheBlastHitsEachColliderInReach) {
    GameManager* gm = gameManager();
    // The fuse looks at the controller's ground mask, which leaves out the Platform layer the
    // shelf is on.
    gm->groundLayer = 1u << kGround;
    floor();
    box("Shelf", {10, 2}, {2, 0.4f}, kPlatform, false);  // not ground
    DamageProbe* twoBoxes = enemy("TwoBoxes", {1, 0.5f});
    // The blast counts colliders and not objects, so a second collider on the same probe must
    // bring a second hit.
    auto* second = twoBoxes->gameObject().addComponent<rt::CircleCollider>();
    second->radius = 0.3f;
    second->isTrigger = true;
    // Five and a half units or more from the blast near x = 0, this probe is well outside the
    // radius of 2.
    DamageProbe* far = enemy("Far", {6, 0.5f});

    Grenade* onShelf = grenade({10, 3});
    Grenade* g = grenade({0, 1.5f});
    frames(framesFor(0.7f));
    EXPECT_TRUE(g->isBlowingUp) << "landed on the ground";
    EXPECT_FALSE(onShelf->isBlowingUp) << "a shelf that is not ground lights nothing";
    EXPECT_TRUE(twoBoxes->hits.empty()) << "the fuse burns half a second first";
    // 0.6 s outlasts the half-second fuse even if the grenade touched down only at the end of the
    // previous wait.
    frames(framesFor(0.6f));
    ASSERT_EQ(twoBoxes->hits.size(), 2u) << "two colliders in reach: two hits";
    EXPECT_EQ(twoBoxes->hits[0].damage, 100);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_FALSE(onShelf->isBlowingUp);
}

TEST_F(GrenadeTest, ABlowImmediatelyGrenadeGoesOffInsideInit) {
    DamageProbe* near = enemy("Near", {0, 5});
    Grenade* g = grenade({0.5f, 5});
    rt::Ref<rt::GameObject> object = &g->gameObject();
    g->Init(0, 30, 1, true);
    // No frame runs between Init and this check, so the blast and its damage of 30 happen inside
    // the call itself.
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_EQ(near->hits[0].damage, 30);
    EXPECT_EQ(near->hits[0].instigator, &g->gameObject());
    EXPECT_FALSE(object) << "the grenade is spent";
}

}  // namespace
