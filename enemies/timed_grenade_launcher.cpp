/*
 * Lobs a copy of the grenade template at the spot where the player stands when it fires. Fire
 * makes the copy at the muzzle, sets its fuse and blast, then gives its body the velocity that
 * LobVelocity solves for the chosen flight time.
 */
#include "enemies/timed_grenade_launcher.hpp"

#include "contracts/player_character.hpp"
#include "enemies/grenade.hpp"
#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/body.hpp"
#include "runtime/physics/physics.hpp"

namespace {
// A flight shorter than this would need an absurd launch speed.
constexpr float kShortestFlight = 0.1f;
}  // namespace

rt::Vec2 TimedGrenadeLauncher::LobVelocity(rt::Vec2 from, rt::Vec2 to, float seconds, rt::Vec2 gravity) {
    // to = from + v t + g t² / 2, solved for v.
    const float t = seconds > kShortestFlight ? seconds : kShortestFlight;
    // From (0, 0) to (6, 0) in 1.2 s under gravity (0, -9.81) this gives (5, 5.886). The floor on
    // t keeps a flight time of 0 or less from dividing by zero or reversing the throw.
    return (to - from) * (1.0f / t) - gravity * (0.5f * t);
}

bool TimedGrenadeLauncher::Fire(PlayerCharacter& player) {
    if (!grenade || !grenade->getComponent<Grenade>()) {
        warnOnce("field 'grenade': no template with a Grenade; it lobs nothing");
        return false;
    }
    const rt::Vec3 m = (muzzle ? muzzle->transform() : transform()).position();
    rt::GameObject* copy = engine().instantiate(*grenade, m, rt::Quat{});
    if (!copy) return false;
    if (auto* g = copy->getComponent<Grenade>()) g->Init(fuse, blastDamage, blastRadius, false);
    if (auto* body = copy->getComponent<rt::Body>()) {
        rt::Vec2 gravity{0, -9.81f};
        if (auto* physics = engine().system<rt::Physics>()) gravity = physics->gravity();
        const rt::Vec3 p = player.transform().position();
        // Gravity is scaled as the body's own fall is; with the unscaled value a grenade with
        // another scale would land short or long.
        body->velocity = LobVelocity({m.x, m.y}, {p.x, p.y}, flightTime, gravity * body->gravityScale);
    }
    return true;
}

void TimedGrenadeLauncher::checkFields(std::vector<std::string>& problems) const {
    TimedTurret::checkFields(problems);
    if (!grenade) problems.push_back("field 'grenade': none; it lobs nothing");
    if (!(flightTime > 0)) problems.push_back("field 'flightTime' must be above 0; 0.1 is used");
}

RT_REGISTER_COMPONENT(TimedGrenadeLauncher);
