/*
 * Aims the SmartProjectileAttack at the player on each shot and returns its answer, so a shot
 * refused during reloading counts as not fired.
 */
#include "enemies/timed_arrow_launcher.hpp"

#include "contracts/player_character.hpp"

void TimedArrowLauncher::awake() {
    if (!launcher) launcher = gameObject().getComponent<SmartProjectileAttack>();
}

bool TimedArrowLauncher::Fire(PlayerCharacter& player) {
    if (!launcher) {
        warnOnce("field 'launcher': no SmartProjectileAttack; it does not shoot");
        return false;
    }
    if (launcher->shootingTarget != SmartProjectileAttack::ShootingTarget::DetectedTarget)
        warnOnce("its SmartProjectileAttack aims at its fixed target, not at the player (field 'shootingTarget')");
    // The launcher reads its angle a frame after Shoot, so it is left alone while a shot is under
    // way.
    if (arcAngle > 0 && launcher->isAvailable) {
        const bool right = player.transform().position().x > launcher->transform().position().x;
        launcher->shootingType = SmartProjectileAttack::ShootingType::FixedAngle;
        // Angles run from 0 on the right to 180 on the left: an arcAngle of 60 stays 60 or becomes
        // 120.
        launcher->fixedAngle = right ? arcAngle : 180 - arcAngle;
    }
    return launcher->Shoot(&player.gameObject());
}

void TimedArrowLauncher::checkFields(std::vector<std::string>& problems) const {
    TimedTurret::checkFields(problems);
    if (!launcher && !gameObject().getComponent<SmartProjectileAttack>())
        problems.push_back("field 'launcher': none, and no SmartProjectileAttack on its object; it does not shoot");
}

RT_REGISTER_COMPONENT(TimedArrowLauncher);
