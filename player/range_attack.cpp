/*
 * Turns a throw request into a flying dart in two stages. Fire decides and settles the cost at
 * once: the stock lives in GlobalValue, the rate limit in nextFire. A routine then waits out
 * fireDelay, and launch works out direction and start point before taking a dart from the pool.
 * Position, facing and wall sliding are read at launch, not at the press, so a player who turns
 * during the delay throws the other way.
 */
#include "player/range_attack.hpp"

#include "game_data/default_value.hpp"
#include "contracts/level_controller.hpp"
#include "game_data/global_value.hpp"
#include "game_data/level_map_type.hpp"
#include "player/bouncing_bullet.hpp"
#include "player/player.hpp"
#include "movement/controller_2d.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/physics.hpp"
#include "runtime/log/log.hpp"
#include "services/sound_manager.hpp"
#include "services/spawn_system_helper.hpp"

namespace {
const std::string kNoDart = "field 'bouncingBullet': none; no dart is thrown";
const std::string kNotADart = "field 'bouncingBullet': the template has no BouncingBullet; the dart does not fly";
}  // namespace

void RangeAttack::checkFields(std::vector<std::string>& problems) const {
    if (!bouncingBullet) {
        problems.push_back(kNoDart);
    } else if (!bouncingBullet->getComponent<BouncingBullet>()) {
        problems.push_back(kNotADart);
    }
}

// Either singleton may be absent, which counts as "no"; with neither present darts are counted.
bool RangeAttack::unlimitedDarts() {
    if (DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax) return true;
    return LevelMapType::Instance && LevelMapType::Instance->playerUnlimitedBullet;
}

bool RangeAttack::Fire(bool /*power*/) {
    const bool limited = !unlimitedDarts();
    const LevelController* level = LevelController::current();
    const bool hideGUI = level && level->hideGUI;
    // Stands before the rate check, so a throw refused for lack of darts starts no cooldown. A
    // hidden interface lifts this check but not the decrement below.
    if (limited && GlobalValue::Bullets() <= 0 && !hideGUI) return false;

    const float now = static_cast<float>(time().time());
    // The comparison is strict: with fireRate 0.5 a throw at 10.0 s sets nextFire to 10.5, and a
    // call at exactly 10.5 is still refused. Even at fireRate 0 a second call at the same game
    // time fails.
    if (!(now > nextFire)) return false;
    nextFire = now + fireRate;

    // With the interface hidden (recording trailers) the stock may run below zero; the store
    // keeps what it is given.
    if (limited) GlobalValue::SetBullets(GlobalValue::Bullets() - 1);
    startRoutine(launchCo(), "launchCo");
    return true;
}

rt::Routine RangeAttack::launchCo() {
    if (fireDelay > 0) co_await rt::waitSeconds(fireDelay);
    launch();
}

void RangeAttack::launch() {
    rt::Vec2 direction{transform().localScale().x > 0 ? 1.0f : -1.0f, 0};
    const Player* player = gameObject().getComponent<Player>();
    const bool sliding = player && player->wallSliding;
    // One "or": inverseDirection and sliding together turn the dart once, not back again.
    if (inverseDirection || sliding) direction.x = -direction.x;

    const rt::Vec3 from = FirePoint ? FirePoint->transform().position() : transform().position();
    rt::Vec2 position{from.x, from.y};
    if (sliding) position.x = transform().position().x;

    if (!bouncingBullet) {
        log().warning("RangeAttack on '" + gameObject().path() + "', " + kNoDart);
        return;
    }
    // Standing flush against a wall, the fire point lies inside it, and a dart started there
    // would fly on through the wall: it leaves from the body instead and turns at the wall.
    if (!sliding && firePointBlocked(position)) position.x = transform().position().x;
    rt::GameObject* dart = SpawnSystemHelper::GetNextObject(bouncingBullet.get(), true, position);
    if (!dart) return;
    if (auto* bullet = dart->getComponent<BouncingBullet>()) {
        bullet->Init(direction, &gameObject());
    } else {
        log().warning("RangeAttack on '" + gameObject().path() + "', " + kNotADart);
    }
    SoundManager::PlaySfx(soundAttack);
}

// Needs a non-null bouncingBullet, which launch has checked. The line runs level at the fire
// point's height, using the dart's own collision mask.
bool RangeAttack::firePointBlocked(rt::Vec2 firePoint) const {
    const auto* controller = bouncingBullet->getComponent<Controller2D>();
    auto* physics = engine().system<rt::Physics>();
    if (!controller || !physics || controller->collisionMask == 0) return false;
    const rt::Vec2 body{transform().position().x, firePoint.y};
    return physics->linecast(body, firePoint, rt::QueryFilter(controller->collisionMask, false)).has_value();
}

RT_REGISTER_COMPONENT(RangeAttack);
