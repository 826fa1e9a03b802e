#include "enemies/timed_turret.hpp"

#include <algorithm>

#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "services/sound_manager.hpp"

void TimedTurret::update() {
    const float now = static_cast<float>(time().time());
    if (now < nextTime) return;
    PlayerCharacter* player = PlayerCharacter::current();
    bool near = false;
    if (player && player->isPlaying) {
        const rt::Vec3 d = player->transform().position() - transform().position();
        near = d.x * d.x + d.y * d.y <= range * range;
    }
    if (!near) {
        isAwake = false;
        nextTime = now + kSleepCheck;
        return;
    }
    if (!isAwake) {
        isAwake = true;
        nextTime = now + firstDelay;
        // A first delay of 0 fires on this very look.
        if (firstDelay > 0) return;
    }
    if (Fire(*player)) SoundManager::PlaySfx(fireSound, fireSoundVolume);
    // The rhythm is kept from the first shot on, whatever frame each shot lands in; a period of
    // 0 would fire every frame, which no turret wants: one frame at the least.
    nextTime = std::max(nextTime + std::max(period, 0.0f), now + static_cast<float>(time().step()) * 0.5f);
}

void TimedTurret::checkFields(std::vector<std::string>& problems) const {
    if (!(period > 0)) problems.push_back("field 'period' must be above 0; the turret fires every frame");
    if (!(range > 0)) problems.push_back("field 'range' must be above 0; the turret never fires");
    if (!(firstDelay >= 0)) problems.push_back("field 'firstDelay' must not be below 0; 0 is used");
}

void TimedTurret::warnOnce(const std::string& message) {
    if (warned_) return;
    warned_ = true;
    log().warning(typeName() + " on '" + gameObject().path() + "': " + message);
}
