// The clock of an arrow launcher: each shot asks the SmartProjectileAttack beside it to aim at
// the player where the player stands at that moment (the launcher must aim at a detected
// target), so a player who keeps moving is missed and one who stops is hit. With `arcAngle`
// set, the launcher searches the launch speed at that angle above the horizontal, turned to the
// player's side: a high arc is slow enough to read and dodge, where a flat one is not.
#pragma once
#include "enemies/smart_projectile_attack.hpp"
#include "enemies/timed_turret.hpp"

class TimedArrowLauncher : public TimedTurret {
public:
    // The launcher; the one on the same object when not set.
    rt::Ref<SmartProjectileAttack> launcher;
    // Degrees above the horizontal, toward the player; 0 leaves the launcher's own aiming.
    float arcAngle = 60;

    void awake() override;
    void checkFields(std::vector<std::string>& problems) const override;

    static void describe(rt::ComponentClass<TimedArrowLauncher>& c) {
        c.inherit<TimedTurret>();
        c.field("launcher", &TimedArrowLauncher::launcher).field("arcAngle", &TimedArrowLauncher::arcAngle);
    }

protected:
    bool Fire(PlayerCharacter& player) override;
};
