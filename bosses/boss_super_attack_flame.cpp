/*
 * Runs a flame pillar as a short chain of timed steps. start hides the effects, disables the
 * collider, moves the pillar to the ground under the player and schedules TurnOn, which lights it
 * and schedules TurnOff. Contacts hurt the player only while the collider is enabled, and
 * hitPlayer keeps it to one hit.
 */
#include "bosses/boss_super_attack_flame.hpp"

#include "contracts/level_controller.hpp"
#include "contracts/player_character.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/assets/settings.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/particles/particle_system.hpp"
#include "runtime/physics/box_collider.hpp"
#include "runtime/physics/physics.hpp"
#include "services/sound_manager.hpp"

void Boss_SuperAttackFlame::describe(rt::ComponentClass<Boss_SuperAttackFlame>& c) {
    c.field("layerGround", &Boss_SuperAttackFlame::layerGround)
        .field("timeOn", &Boss_SuperAttackFlame::timeOn)
        .field("timeOff", &Boss_SuperAttackFlame::timeOff)
        .field("damage", &Boss_SuperAttackFlame::damage)
        .field("beginParticSys", &Boss_SuperAttackFlame::beginParticSys)
        .field("effectChoose", &Boss_SuperAttackFlame::effectChoose)
        .field("FX1", &Boss_SuperAttackFlame::FX1)
        .field("FX2", &Boss_SuperAttackFlame::FX2)
        .field("FX3", &Boss_SuperAttackFlame::FX3)
        .field("ParticlsSys", &Boss_SuperAttackFlame::ParticlsSys)
        .field("hitPlayer", &Boss_SuperAttackFlame::hitPlayer)
        .field("box2D", &Boss_SuperAttackFlame::box2D)
        .field("sound", &Boss_SuperAttackFlame::sound);
    c.op("TurnOn", &Boss_SuperAttackFlame::TurnOn).op("TurnOff", &Boss_SuperAttackFlame::TurnOff);
}

namespace {
void setActive(const rt::Ref<rt::ParticleSystem>& fx, bool on) {
    if (fx) fx->gameObject().setActive(on);
}
}  // namespace

void Boss_SuperAttackFlame::start() {
    // Any value other than Effect2 or Effect3 falls back to FX1. What was set in ParticlsSys
    // beforehand is replaced.
    ParticlsSys = effectChoose == EffectType::Effect2 ? FX2 : effectChoose == EffectType::Effect3 ? FX3 : FX1;
    for (const auto* list : {&FX1, &FX2, &FX3, &ParticlsSys})
        for (const auto& fx : *list) setActive(fx, false);
    if (!box2D) box2D = gameObject().getComponent<rt::BoxCollider>();
    if (box2D) box2D->setEnabled(false);
    PlayerCharacter* player = PlayerCharacter::current();
    auto* physics = engine().system<rt::Physics>();
    if (!player || !physics) return;
    // Starting 1 above the player's position keeps the ray from beginning inside the floor. With a
    // length of 10 it finds ground down to 9 below that position.
    const rt::Vec2 above = player->transform().position().xy() + rt::Vec2{0, 1};
    // With no ground under the player the pillar never ignites.
    if (auto hit = physics->raycast(above, {0, -1}, 10, layerGround)) {
        transform().setPosition({hit->point.x, hit->point.y, transform().position().z});
        invoke("TurnOn", timeOn);
    }
}

void Boss_SuperAttackFlame::TurnOn() {
    if (box2D) box2D->setEnabled(true);
    for (const auto& fx : ParticlsSys) {
        if (!fx) continue;
        setActive(fx, true);
        // Needed besides activation, because TurnOff stops emission and leaves the objects active.
        fx->setEmission(true);
    }
    SoundManager::PlaySfx(sound);
    invoke("TurnOff", timeOff);
}

void Boss_SuperAttackFlame::TurnOff() {
    // Only emission stops, so particles already in the air can live out their time.
    for (const auto& fx : ParticlsSys)
        if (fx) fx->setEmission(false);
    // The warning effect stays on through the burn and goes only here.
    if (beginParticSys) {
        beginParticSys->setEmission(false);
        setActive(beginParticSys, false);
    }
    if (box2D) box2D->setEnabled(false);
}

void Boss_SuperAttackFlame::onTriggerEnter(rt::Collider& other) {
    if (hitPlayer) return;
    // Contacts reach a disabled collider's component too: only a lit pillar burns.
    if (box2D && !box2D->enabled()) return;
    const LevelController* gm = LevelController::current();
    // The level's own player comes first; the current one is the fallback.
    PlayerCharacter* player = gm && gm->levelPlayer() ? gm->levelPlayer() : PlayerCharacter::current();
    if (!player) return;
    const auto hiding = engine().assets().settings().layer("HidingZone");
    // Returns without setting hitPlayer, so a later contact can still burn a player who has left
    // hiding. If the settings have no such layer, nobody counts as hidden.
    if (hiding && player->gameObject().layer() == *hiding) return;
    if (other.gameObject().getComponentInParent<PlayerCharacter>() != player) return;
    player->TakeDamage(damage, rt::Vec2{}, &gameObject(), rt::Vec3{});
    hitPlayer = true;
    if (box2D) box2D->setEnabled(false);
}

RT_REGISTER_COMPONENT(Boss_SuperAttackFlame);
