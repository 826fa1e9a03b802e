// Sound effects and music for the whole run: one manager, created with the first scene that
// has one and kept across scene loads; later copies remove themselves. Gameplay code, windows
// and menus reach it through the static operations, which act on Instance.
//
// Every one-shot goes through soundFx, whose own volume is the effect volume, and is scaled by
// that volume once more: a one-shot asked for at volume v sounds at v x (effect volume)^2.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class SoundManager : public rt::Component {
public:
    // The numbered effects of sfxSounds that the game plays through playSfx (0-2 are not used).
    static constexpr int kSfxWin = 3;
    static constexpr int kSfxCelebration = 4;
    static constexpr int kSfxCongratulations = 5;
    static constexpr int kSfxAfterDeath = 6;
    struct NumberedEffect {
        int index;
        const char* playedAt;
    };
    static constexpr NumberedEffect kNumberedEffects[] = {
        {kSfxWin, "when the player reaches the level end"},
        {kSfxCelebration, "for each burst of the win celebration"},
        {kSfxCongratulations, "for the win window's congratulation letters"},
        {kSfxAfterDeath, "shortly after the player dies"},
    };

    // The live manager; reads as none once it is destroyed.
    static rt::Ref<SoundManager> Instance;

    // Numbered effect clips for playSfx and music tracks for playMusicTrack (0 the menu music,
    // 1 the in-level music).
    std::vector<std::shared_ptr<rt::AudioClip>> sfxSounds;
    std::vector<std::shared_ptr<rt::AudioClip>> musicClips;
    // Sources for playSfx, scaled together by setSoundVolume. Slot 2 is taken by soundFx.
    std::vector<rt::Ref<rt::AudioSource>> Sfx;
    // Background music (menu and level tracks): the one the music setting, muting and
    // stopping act on.
    rt::Ref<rt::AudioSource> Music;
    std::shared_ptr<rt::AudioClip> soundClick;
    std::shared_ptr<rt::AudioClip> soundGamefinish;
    std::shared_ptr<rt::AudioClip> soundGameover;
    // Short cut-in tracks (look points, dialogs) that play while Music is muted.
    rt::Ref<rt::AudioSource> musicAudio;
    // Made by the manager itself when it is created; plays every one-shot.
    rt::Ref<rt::AudioSource> soundFx;

    // ---- static operations (on Instance)
    static void PlaySfx(const std::shared_ptr<rt::AudioClip>& clip);
    static void PlaySfx(const std::shared_ptr<rt::AudioClip>& clip, float volume);
    // One of the clips at random; nothing for an empty list or without a manager.
    static void PlaySfx(const std::vector<std::shared_ptr<rt::AudioClip>>& clips);
    static void PlaySfx(const std::vector<std::shared_ptr<rt::AudioClip>>& clips, float volume);
    // A cut-in track on musicAudio, replacing the one playing; nothing without a manager.
    static void PlayMusic(const std::shared_ptr<rt::AudioClip>& clip, bool loop);
    // The volume is not applied to a music source.
    static void PlayMusic(const std::shared_ptr<rt::AudioClip>& clip, float volume);
    static void Click();
    // Volume of musicAudio.
    static float MusicVolume();
    static void MusicVolume(float volume);
    // Volume of soundFx (the effect volume).
    static float SoundVolume();
    static void SoundVolume(float volume);
    // Restarts the cut-in track from its beginning.
    static void ResetMusic();

    // ---- instance operations
    // On musicAudio: becomes its clip and starts (replacing). On any other source: played once
    // over what plays there, at volume scale SoundVolume.
    void PlaySound(const std::shared_ptr<rt::AudioClip>& clip, rt::AudioSource* audioOut);
    // As above, at volume scale SoundVolume x volume (ignored on musicAudio).
    void PlaySound(const std::shared_ptr<rt::AudioClip>& clip, rt::AudioSource* audioOut, float volume);
    // sfxSounds[sfx] becomes the clip of Sfx[Sf] and starts there (a restart, not an overlap).
    void playSfx(int sfx, int Sf);
    void playMusic(bool play);
    void playMusicTrack(int Ac);
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    // Mutes or unmutes Music; the track keeps running.
    void PauseMusic(bool isPause);

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<SoundManager>& c) {
        c.field("sfxSounds", &SoundManager::sfxSounds)
            .field("musicClips", &SoundManager::musicClips)
            .field("Sfx", &SoundManager::Sfx)
            .field("Music", &SoundManager::Music)
            .field("soundClick", &SoundManager::soundClick)
            .field("soundGamefinish", &SoundManager::soundGamefinish)
            .field("soundGameover", &SoundManager::soundGameover)
            .field("musicAudio", &SoundManager::musicAudio)
            .field("soundFx", &SoundManager::soundFx);
        c.op("playSfx", &SoundManager::playSfx)
            .op("playMusic", &SoundManager::playMusic)
            .op("playMusicTrack", &SoundManager::playMusicTrack)
            .op("setSoundVolume", &SoundManager::setSoundVolume)
            .op("setMusicVolume", &SoundManager::setMusicVolume)
            .op("PauseMusic", &SoundManager::PauseMusic)
            // Buttons and scripts bind these by name; they act on Instance like the static ones.
            .op("Click", &SoundManager::clickByName)
            .op("ResetMusic", &SoundManager::resetMusicByName);
    }

private:
    static constexpr std::size_t kSoundFxSlot = 2;

    rt::Routine readStoredVolumes();
    void clickByName() { Click(); }
    void resetMusicByName() { ResetMusic(); }
    // The effect volume as a one-shot scale.
    float effectVolume() const;
    // Names the field in a warning given once per message, so that a sound asked for every
    // frame does not flood the log.
    void warnOnce(const std::string& message);
    // The operations that need a manager say so (once until one exists again).
    static SoundManager* need(const char* operation);

    std::set<std::string> warned_;
};
