// The player's dart throw: the checks on the player's side; the stock, the rate and the launch
// are RangeAttack's.
#include "player/player.hpp"
#include "player/range_attack.hpp"
#include "services/sound_manager.hpp"

bool Player::RangeAttack(bool /*power*/) {
    if (!isPlaying || !allowRangeAttack || !rangeAttack) return false;
    if (!rangeAttack->Fire(false)) return false;
    if (anim) anim->setTrigger("range_attack");
    SoundManager::PlaySfx(rangeVocalSound, rangeVocalSoundVolume);
    return true;
}
