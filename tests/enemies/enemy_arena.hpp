// A small arena for playing the game's own enemy templates against the game's own character:
// a floor with walls at both ends, optional steps, pits and blocks, the sound manager and the
// effect pool of a level, a level play controller in `Playing`, and the player placed where a
// test wants it. The templates come from the game's assets, so a test plays what a level plays.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/engine_setup.hpp"
#include "enemies/enemy.hpp"
#include "level_play/game_manager.hpp"
#include "game_data/global_value.hpp"
#include "player/player.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"

class EnemyArena : public ::testing::Test {
protected:
    static constexpr int kGround = 12;

    EnemyArena() {
        app::EngineSetup setup;
        setup.mute = true;
        app::installLayers(engine, setup);
        engine.instantiate(*engine.assets().loadTemplate("prefabs/Services/SoundManager"));
        engine.instantiate(*engine.assets().loadTemplate("prefabs/Services/Pool"));
        // The controller is made before the player so that it does not take it for the level's
        // own player and hide it for want of a level.
        rt::GameObject* gm = engine.createObject("GameManager", nullptr, false);
        gameManager = gm->addComponent<GameManager>();
        gm->setActive(true);
        // Without a chosen level the controller lays out level 1-1; the arena is built instead.
        if (rt::GameObject* level = engine.find("Level1")) engine.destroy(level);
        frames(1);
    }

    rt::GameObject* solid(const std::string& name, rt::Vec2 center, rt::Vec2 size) {
        rt::GameObject* o = engine.createObject(name);
        o->setLayer(kGround);
        o->transform().setPosition({center.x, center.y, 0});
        o->addComponent<rt::BoxCollider>()->size = size;
        engine.system<rt::Physics>()->syncTransforms();
        return o;
    }
    // Floor with its top at y = 0 from x `from` to `to`, walls beyond both ends.
    void floor(float from = -20, float to = 40) {
        solid("Floor", {(from + to) / 2, -0.5f}, {to - from, 1});
        solid("WallLeft", {from - 0.5f, 3}, {1, 8});
        solid("WallRight", {to + 0.5f, 3}, {1, 8});
    }

    // The game's character standing at (x, y), playing, with darts to throw.
    Player* player(float x, float y = 0.05f) {
        rt::GameObject* o = engine.instantiate(*engine.assets().loadTemplate("prefabs/Characters/Player"),
                                               rt::Vec3{x, y, 0});
        Player* p = o->getComponent<Player>();
        gameManager->Player = p;
        gameManager->State = GameManager::GameState::Playing;
        GlobalValue::SetBullets(50);
        frames(2);
        p->IPlay();
        return p;
    }

    // A copy of an enemy template at (x, y), tuned by `tune` before its first frame.
    template <class T>
    T* spawn(const std::string& prefab, float x, float y = 0.02f, const std::function<void(T&)>& tune = {}) {
        rt::GameObject* t = engine.assets().loadTemplate(prefab);
        // Awake but not started: what `tune` sets is what its start step reads.
        rt::GameObject* o = engine.instantiate(*t, rt::Vec3{x, y, 0});
        T* e = o->getComponent<T>();
        if (tune) tune(*e);
        return e;
    }

    void frames(int n) { engine.runFrames(n); }
    static int framesFor(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }
    float x(const rt::Component* c) const { return c->transform().position().x; }
    float y(const rt::Component* c) const { return c->transform().position().y; }

    int count(const std::string& name) const {
        int n = 0;
        for (rt::GameObject* o : engine.rootObjects())
            if (o->name() == name && o->activeInHierarchy()) ++n;
        return n;
    }

    rt::Engine engine{rt::EngineConfig{.assetsDir = PLATFORMER_SOURCE_ASSETS, .echoLog = false}};
    GameManager* gameManager = nullptr;
};
