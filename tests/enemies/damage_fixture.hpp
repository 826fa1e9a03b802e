// A small world for damage tests: a floor, the test character standing on it and playing, a
// level play controller (without a level: its game over still runs), and a damageable probe
// that records every hit it takes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/engine_setup.hpp"
#include "contracts/ican_take_damage.hpp"
#include "enemies/simple_projectile.hpp"
#include "level_play/game_manager.hpp"
#include "player/player.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "services/spawn_system_helper.hpp"

// Records the hits it takes.
class DamageProbe : public rt::Component, public ICanTakeDamage {
public:
    struct Hit {
        int damage;
        rt::Vec2 force;
        rt::GameObject* instigator;
        double time;
    };
    std::vector<Hit> hits;
    void TakeDamage(int damage, rt::Vec2 force, rt::GameObject* instigator, rt::Vec3) override {
        hits.push_back({damage, force, instigator, time().time()});
    }
    static void describe(rt::ComponentClass<DamageProbe>&) {}
};

class DamageWorld : public ::testing::Test {
protected:
    static constexpr int kDefault = 0;
    static constexpr int kEnemies = 9;
    static constexpr int kGround = 12;

    DamageWorld() { app::installLayers(engine, app::EngineSetup{}); }

    rt::GameObject* box(const std::string& name, rt::Vec2 center, rt::Vec2 size, int layer, bool trigger) {
        rt::GameObject* o = engine.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition({center.x, center.y, 0});
        auto* c = o->addComponent<rt::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        engine.system<rt::Physics>()->syncTransforms();
        return o;
    }
    // The floor's top is at y = 0.
    void floor() { box("Floor", {0, -0.5f}, {60, 1}, kGround, false); }

    // The level play controller of a scene without a level, made before the player so that it
    // finds it.
    GameManager* gameManager() {
        rt::GameObject* o = engine.createObject("GameManager", nullptr, false);
        GameManager* gm = o->addComponent<GameManager>();
        o->setActive(true);
        return gm;
    }

    // The test character standing at x, playing, drawn by a sprite renderer whose material
    // float "_Cutoff" blinks.
    Player* player(float x = 0) {
        rt::GameObject* t = engine.assets().loadTemplate("prefabs/Player");
        rt::GameObject* o = engine.instantiate(*t, rt::Vec3{x, 0.51f, 0});
        Player* p = o->getComponent<Player>();
        auto* sprite = o->addComponent<rt::SpriteRenderer>();
        p->playerMesh = sprite;
        p->imageCharacterSprite = sprite;
        engine.runFrames(3);
        p->IPlay();
        if (GameManager::Instance) GameManager::Instance->Player = p;
        return p;
    }

    DamageProbe* enemy(const std::string& name, rt::Vec2 at) {
        rt::GameObject* o = box(name, at, {0.8f, 0.8f}, kEnemies, true);
        return o->addComponent<DamageProbe>();
    }

    // An effect pool holding `copies` copies of template `t`, ready after one frame.
    void pool(rt::GameObject* t, int copies) {
        rt::GameObject* o = engine.createObject("Pool", nullptr, false);
        auto* p = o->addComponent<SpawnSystemHelper>();
        p->objectsToPreload = {t};
        p->objectsToPreloadTimes = {copies};
        o->setActive(true);
        frames(1);
    }
    // The bullets alive in the world.
    std::vector<SimpleProjectile*> flying() {
        std::vector<SimpleProjectile*> out;
        for (rt::Component* c : engine.findComponents("SimpleProjectile")) out.push_back(static_cast<SimpleProjectile*>(c));
        return out;
    }

    void frames(int n) { engine.runFrames(n); }
    int framesFor(float seconds) const { return static_cast<int>(seconds * 60 + 0.5f); }

    rt::Engine engine{rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/player", .echoLog = false}};
};
