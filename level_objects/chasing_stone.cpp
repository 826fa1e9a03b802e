/*
 * Moves the stone frame by frame, either towards the player's current position or along a
 * direction fixed beforehand. Init may set that direction and the homing switch; start aims at the
 * player only if no direction is set, and draws the speed at random. Once homing ends, update
 * falls through to straight flight.
 */
#include "level_objects/chasing_stone.hpp"

#include "level_objects/trap_player.hpp"
#include "contracts/player_character.hpp"
#include "runtime/time/time.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/math/mathf.hpp"
#include "services/sound_manager.hpp"

namespace {

// Unit vector between two points: (0, 0) to (3, 4) has length 5 and gives (0.6, 0.8). Coinciding
// points give zero instead of a division by zero.
rt::Vec2 unitFromTo(rt::Vec2 from, rt::Vec2 to) {
    const rt::Vec2 d = to - from;
    const float len = d.length();
    return len > 0 ? d * (1 / len) : rt::Vec2{};
}

}  // namespace

// The vertical offset comes first. Without a player the direction is left as it was.
void ChasingStone::Init(float YOffset, float XOffset, bool _isUseRadar) {
    if (PlayerCharacter* p = traps::levelPlayer()) {
        const rt::Vec3 at = p->transform().position();
        direction = unitFromTo(transform().position().xy(), {at.x + XOffset, at.y + YOffset});
    }
    isUseRadar = _isUseRadar;
}

void ChasingStone::start() {
    player = traps::levelPlayer();
    // A zero direction counts as not aimed yet, so an aim from Init survives.
    if (direction == rt::Vec2{} && player)
        direction = unitFromTo(transform().position().xy(), player->transform().position().xy());
    speed = random().range(speedMin, speedMax);
}

void ChasingStone::update() {
    const float dt = time().deltaTime();
    if (isChasingPlayer && isUseRadar && player) {
        const rt::Vec3 here = transform().position();
        const rt::Vec2 target = player->transform().position().xy();
        // At speed 3 and a frame of 0.02 seconds the step is 0.06; moveTowards stops at the target
        // rather than overshooting.
        const rt::Vec2 next = rt::Vec2::moveTowards(here.xy(), target, speed * dt);
        transform().setPosition({next.x, next.y, here.z});
        if ((target - next).length() < kReachedPlayer) isChasingPlayer = false;
        return;
    }
    const rt::Vec2 step = direction * (speed * dt);
    if (step != rt::Vec2{}) transform().translate(transform().transformDirection({step.x, step.y, 0}));
}

void ChasingStone::TakeDamage(int, rt::Vec2, rt::GameObject*, rt::Vec3) {
    if (ExplosionFx) engine().instantiate(*ExplosionFx, transform().position(), rt::Quat::identity());
    SoundManager::PlaySfx(destroySound, kDestroyVolume);
    gameObject().setActive(false);
}

void ChasingStone::describe(rt::ComponentClass<ChasingStone>& c) {
    c.field("player", &ChasingStone::player)
        .field("speedMin", &ChasingStone::speedMin)
        .field("speedMax", &ChasingStone::speedMax)
        .field("speed", &ChasingStone::speed)
        .field("direction", &ChasingStone::direction)
        .field("ExplosionFx", &ChasingStone::ExplosionFx)
        .field("destroySound", &ChasingStone::destroySound)
        .field("isUseRadar", &ChasingStone::isUseRadar)
        .field("isChasingPlayer", &ChasingStone::isChasingPlayer);
    // The op takes only a damage number, so it goes through hitByName, which fills in the other
    // arguments.
    c.op("Init", &ChasingStone::Init).op("TakeDamage", &ChasingStone::hitByName);
}

RT_REGISTER_COMPONENT(ChasingStone);
