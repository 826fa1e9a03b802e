/*
 * Keeps a loop playing and makes it heard by volume alone. CheckSound asks the derived class for
 * the wanted volume and writes it only when it differs.
 */
#include "level_objects/positional_sound.hpp"

#include "player/player.hpp"
#include "runtime/core/game_object.hpp"

void PositionalSound::start() {
    soundScr = gameObject().addComponent<rt::AudioSource>();
    soundScr->clip = movingSound;
    soundScr->pitch = 1;
    soundScr->loop = true;
    soundScr->volume = 0;
    soundScr->play();
    invokeRepeating("CheckSound", 0, kPeriod);
}

bool PositionalSound::playerWithin() const {
    const Player* player = Player::Instance.get();
    if (!player) return false;
    const rt::Vec3 a = transform().position(), b = player->transform().position();
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Comparing squares spares the root: with a distance of 6, offsets 3 and 4 give 25 < 36, so
    // near; exactly 6 away is not.
    return dx * dx + dy * dy < playDistancePlayer * playDistancePlayer;
}

void PositionalSound::CheckSound() {
    if (!soundScr) return;
    const float v = wantedVolume();
    if (soundScr->volume != v) soundScr->setVolume(v);
}

float PlaySoundWhenObjMovingHelper::wantedVolume() {
    const rt::Vec3 p = transform().position();
    const bool moved = p != lastPos;
    // Updated even when the player is far, so each check compares with the one before.
    lastPos = p;
    return moved && playerWithin() ? volume : 0;
}

RT_REGISTER_COMPONENT(PlaySoundWhenPlayerInRange);
RT_REGISTER_COMPONENT(PlaySoundWhenObjMovingHelper);
