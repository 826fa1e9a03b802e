#include "services/world_music.hpp"

#include <algorithm>

#include "game_data/game_handler.hpp"
#include "game_data/global_value.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/log/log.hpp"
#include "services/sound_manager.hpp"

void WorldMusic::start() {
    const GameHandler* handler = GameHandler::instnace.get();
    track = std::max(1, handler ? handler->worldN : 1);
    SoundManager* sm = SoundManager::Instance.get();
    if (!sm) {
        log().warning("WorldMusic on '" + gameObject().path() + "': no SoundManager in the game; the level plays without music");
        return;
    }
    // The same world's music already playing (the next level of the world) runs on.
    rt::AudioSource* music = sm->Music.get();
    const bool same = music && music->isPlaying() && static_cast<std::size_t>(track) < sm->musicClips.size() &&
                      music->clip == sm->musicClips[static_cast<std::size_t>(track)];
    if (!same) sm->playMusicTrack(track);
    muted = !GlobalValue::isMusic;
    if (muted) sm->PauseMusic(true);
}

void WorldMusic::update() {
    // A flag read, no store access: cheap enough each frame, and only a change acts.
    const bool off = !GlobalValue::isMusic;
    if (off == muted) return;
    muted = off;
    if (SoundManager* sm = SoundManager::Instance.get()) sm->PauseMusic(off);
}

RT_REGISTER_COMPONENT(WorldMusic);
