/*
 * Shuts a boss arena once and starts its boss. The trigger lets through only a player who is
 * playing, then hands over to Close, which can also be called directly; both test isClosed.
 */
#include "bosses/boss_gate.hpp"

#include "contracts/player_character.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/physics/collider.hpp"
#include "services/sound_manager.hpp"

void BossGate::checkFields(std::vector<std::string>& problems) const {
    if (!boss) problems.push_back("field 'boss': no boss to start; the gate would shut the player in with nobody");
}

void BossGate::onTriggerEnter(rt::Collider& other) {
    if (isClosed) return;
    // Searches the parents too, so a collider on a child of the player counts.
    const PlayerCharacter* player = other.gameObject().getComponentInParent<PlayerCharacter>();
    if (!player || !player->isPlaying) return;
    Close();
}

void BossGate::Close() {
    if (isClosed) return;
    // Set before the boss is looked at, so a gate without one still closes only once.
    isClosed = true;
    for (const auto& g : gates)
        if (g) g->setActive(true);
    SoundManager::PlaySfx(sound);
    if (!boss) {
        log().warning("BossGate on '" + gameObject().path() + "', field 'boss': no boss to start");
        return;
    }
    if (boss->sendMessage(message) == 0)
        log().warning("BossGate on '" + gameObject().path() + "': nothing on '" + boss->path() + "' answers \"" +
                      message + "\"");
}

RT_REGISTER_COMPONENT(BossGate);
