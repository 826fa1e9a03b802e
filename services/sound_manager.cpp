/*
 * Sounds take two routes here. The static play operations look up Instance and hand a clip and a
 * source to PlaySound, which makes it a one-shot or, on musicAudio, the current track; the
 * instance operations drive the numbered sources in Sfx and the separate Music source directly.
 * The routes meet in soundFx, which awake creates and also puts into Sfx, so setSoundVolume
 * reaches the one-shots too. awake has to come before start, whose routine waits briefly and then
 * applies the stored volumes.
 */
#include "services/sound_manager.hpp"

#include "runtime/log/log.hpp"


#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/storage/store.hpp"

rt::Ref<SoundManager> SoundManager::Instance;

namespace {

// Seconds of game time the manager waits before reading the stored volumes, so that a menu
// writing the first-run defaults in its own start is read too.
constexpr float kReadVolumesDelay = 0.1f;

// Set once a call that needs a manager found none; a new manager clears it, so that a later
// absence is reported again.
bool missingReported = false;

}  // namespace

// Callers must test the result for null. One flag serves all operations: after a missing manager
// was reported for PlaySfx, a Click without one stays silent.
SoundManager* SoundManager::need(const char* operation) {
    if (SoundManager* sm = Instance.get()) return sm;
    if (!missingReported) {
        missingReported = true;
        // Without a manager there is no engine at hand: the running engine's log hears of it.
        rt::Log::current().warning(std::string("SoundManager.") + operation +
                                   ": there is no SoundManager in the game; the call does nothing (further calls are "
                                   "not reported)");
    }
    return nullptr;
}

// ---- static operations

void SoundManager::PlaySfx(const std::shared_ptr<rt::AudioClip>& clip) {
    if (SoundManager* sm = need("PlaySfx")) sm->PlaySound(clip, sm->soundFx);
}

void SoundManager::PlaySfx(const std::shared_ptr<rt::AudioClip>& clip, float volume) {
    if (SoundManager* sm = need("PlaySfx")) sm->PlaySound(clip, sm->soundFx, volume);
}

// Reads Instance directly instead of through need, so a missing manager is not reported here.
void SoundManager::PlaySfx(const std::vector<std::shared_ptr<rt::AudioClip>>& clips) {
    SoundManager* sm = Instance.get();
    if (!sm || clips.empty()) return;
    // The pick is used as an index unchecked, so this relies on range leaving out its upper bound:
    // three clips give 0, 1 or 2.
    const int pick = sm->random().range(0, static_cast<int>(clips.size()));
    sm->PlaySound(clips[static_cast<std::size_t>(pick)], sm->soundFx);
}

void SoundManager::PlaySfx(const std::vector<std::shared_ptr<rt::AudioClip>>& clips, float volume) {
    SoundManager* sm = Instance.get();
    if (!sm || clips.empty()) return;
    const int pick = sm->random().range(0, static_cast<int>(clips.size()));
    sm->PlaySound(clips[static_cast<std::size_t>(pick)], sm->soundFx, volume);
}

void SoundManager::PlayMusic(const std::shared_ptr<rt::AudioClip>& clip, bool loop) {
    SoundManager* sm = Instance.get();
    if (!sm) return;
    // Set before the clip starts. The flag stays on the source, so a later call of the volume
    // overload, which does not touch it, plays with the same looping.
    if (sm->musicAudio) sm->musicAudio->loop = loop;
    sm->PlaySound(clip, sm->musicAudio);
}

// The type of the second argument picks the overload: true sets looping, 0.5f comes here, and a
// plain 0.5 or 1 is ambiguous and does not compile.
void SoundManager::PlayMusic(const std::shared_ptr<rt::AudioClip>& clip, float volume) {
    if (SoundManager* sm = need("PlayMusic")) sm->PlaySound(clip, sm->musicAudio, volume);
}

void SoundManager::Click() {
    if (SoundManager* sm = need("Click")) sm->PlaySound(sm->soundClick, sm->soundFx, 1.0f);
}

float SoundManager::MusicVolume() {
    SoundManager* sm = need("MusicVolume");
    // A result of 0 can mean silence, no manager or an empty musicAudio.
    return sm && sm->musicAudio ? sm->musicAudio->volume : 0.0f;
}

void SoundManager::MusicVolume(float volume) {
    SoundManager* sm = need("MusicVolume");
    if (!sm) return;
    if (sm->musicAudio) sm->musicAudio->setVolume(volume);
    else sm->warnOnce("field 'musicAudio' is empty; the cut-in music volume is not set");
}

float SoundManager::SoundVolume() {
    SoundManager* sm = need("SoundVolume");
    return sm ? sm->effectVolume() : 0.0f;
}

void SoundManager::SoundVolume(float volume) {
    if (SoundManager* sm = need("SoundVolume"); sm && sm->soundFx) sm->soundFx->setVolume(volume);
}

void SoundManager::ResetMusic() {
    SoundManager* sm = need("ResetMusic");
    if (!sm) return;
    if (!sm->musicAudio) {
        sm->warnOnce("field 'musicAudio' is empty; ResetMusic does nothing");
        return;
    }
    sm->musicAudio->stop();
    sm->musicAudio->play();
}

// ---- instance operations

float SoundManager::effectVolume() const { return soundFx ? soundFx->volume : 0.0f; }

void SoundManager::PlaySound(const std::shared_ptr<rt::AudioClip>& clip, rt::AudioSource* audioOut) {
    PlaySound(clip, audioOut, 1.0f);
}

void SoundManager::PlaySound(const std::shared_ptr<rt::AudioClip>& clip, rt::AudioSource* audioOut, float volume) {
    // Has to come before the source check, whose warning reads the clip's name. An empty clip is
    // dropped without a message.
    if (!clip) return;
    if (!audioOut) {
        warnOnce("PlaySound was given no audio source (an empty 'musicAudio' or 'soundFx'?); '" + clip->name +
                 "' is not played");
        return;
    }
    if (audioOut == musicAudio.get()) {
        audioOut->clip = clip;
        audioOut->play();
        return;
    }
    // With an effect volume of 0.5 and a volume of 0.8 the scale passed is 0.4; soundFx, itself at
    // 0.5, then sounds at 0.2.
    audioOut->playOneShot(clip, effectVolume() * volume);
}

void SoundManager::playSfx(int sfx, int Sf) {
    // The sign is tested before the cast, since -1 as std::size_t would be a huge number.
    if (sfx < 0 || static_cast<std::size_t>(sfx) >= sfxSounds.size()) {
        warnOnce("playSfx: field 'sfxSounds' has no entry " + std::to_string(sfx) + " (it has " +
                 std::to_string(sfxSounds.size()) + ")");
        return;
    }
    if (Sf < 0 || static_cast<std::size_t>(Sf) >= Sfx.size() || !Sfx[static_cast<std::size_t>(Sf)]) {
        warnOnce("playSfx: field 'Sfx' has no audio source at " + std::to_string(Sf));
        return;
    }
    rt::AudioSource& out = *Sfx[static_cast<std::size_t>(Sf)];
    out.clip = sfxSounds[static_cast<std::size_t>(sfx)];
    if (out.clip) out.play();
    else warnOnce("playSfx: field 'sfxSounds' entry " + std::to_string(sfx) + " is empty");
}

void SoundManager::playMusic(bool play) {
    if (!Music) {
        warnOnce("field 'Music' is empty; playMusic does nothing");
        return;
    }
    if (play) Music->play();
    else Music->stop();
}

void SoundManager::playMusicTrack(int Ac) {
    if (Ac < 0 || static_cast<std::size_t>(Ac) >= musicClips.size()) {
        warnOnce("playMusicTrack: field 'musicClips' has no track " + std::to_string(Ac) + " (it has " +
                 std::to_string(musicClips.size()) + ")");
        return;
    }
    if (!Music) {
        warnOnce("field 'Music' is empty; playMusicTrack does nothing");
        return;
    }
    Music->clip = musicClips[static_cast<std::size_t>(Ac)];
    if (Music->clip) Music->play();
}

void SoundManager::setSoundVolume(float volume) {
    // Slot 2 is soundFx, so this sets the effect volume as well: after 0.5, a one-shot asked for
    // at 1 sounds at 0.25.
    for (auto& s : Sfx)
        if (s) s->setVolume(volume);
}

void SoundManager::setMusicVolume(float volume) {
    if (Music) Music->setVolume(volume);
    else warnOnce("field 'Music' is empty; the music volume is not set");
}

void SoundManager::PauseMusic(bool isPause) {
    if (Music) Music->setMute(isPause);
    else warnOnce("field 'Music' is empty; PauseMusic does nothing");
}

// ---- lifecycle

void SoundManager::awake() {
    if (!Instance) {
        Instance = this;
        missingReported = false;
        engine().keepAcrossScenes(&gameObject());
    } else {
        // The manager of an earlier scene goes on playing; this copy came with a later scene.
        engine().destroy(&gameObject());
    }

    soundFx = gameObject().addComponent<rt::AudioSource>();
    // The slot is 2, so three entries are needed. A list of one grows to three and slot 1 stays
    // empty, which playSfx and setSoundVolume both check for.
    if (Sfx.size() <= kSoundFxSlot) {
        log().warning("SoundManager on '" + gameObject().path() + "', field 'Sfx': needs at least " +
                      std::to_string(kSoundFxSlot + 1) + " entries, has " + std::to_string(Sfx.size()) +
                      "; the missing ones are left empty");
        Sfx.resize(kSoundFxSlot + 1);
    }
    // Replaces whatever source the level data put in this slot.
    Sfx[kSoundFxSlot] = soundFx;
}

void SoundManager::start() { startRoutine(readStoredVolumes(), "readStoredVolumes"); }

rt::Routine SoundManager::readStoredVolumes() {
    co_await rt::waitSeconds(kReadVolumesDelay);
    // Sets Music only; musicAudio keeps its own volume. A missing key falls back to 0, which is
    // silence.
    if (Music) Music->setVolume(engine().store().getFloat("MusicVolume", 0));
    else warnOnce("field 'Music' is empty; the stored music volume is not applied");
    // Reaches soundFx through its slot in Sfx, which awake has filled by now.
    setSoundVolume(engine().store().getFloat("SoundVolume", 0));
}

void SoundManager::onDestroy() {
    // The comparison keeps a later copy from clearing the reference to the first manager when it
    // is destroyed.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::warnOnce(const std::string& message) {
    // insert reports false for a text already in the set. Texts that differ in an index count
    // separately, so entries 7 and 8 each get one warning.
    if (!warned_.insert(message).second) return;
    log().warning("SoundManager on '" + gameObject().path() + "': " + message);
}

RT_REGISTER_COMPONENT(SoundManager);
