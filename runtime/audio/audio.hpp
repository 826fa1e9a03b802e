// The sound system of an engine. It plays clips for audio sources and times every voice by
// game frames — the real-time step of each frame, whatever the time scale — and not by the
// sound card, so that a headless run hears "the same" sounds at the same frames every time.
// It holds the global mute (the program's --mute) and the master volume, and records every
// play so that tests and the scenario runner's `sounds` command can see what was heard.
//
//   rt::Audio::install(engine, rt::AudioMode::Device);   // falls back to silent without a device
//   source->clip = engine.assets().load<rt::AudioClip>("sounds/Jump.sfx");
//   source->play();
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/audio_backend.hpp"
#include "runtime/audio/mix_format.hpp"
#include "runtime/core/engine.hpp"

namespace rt {

class AudioClip;
class AudioSource;

enum class AudioMode { Device, Silent };

// One play as it was asked for.
struct PlayRecord {
    std::string clip;    // the clip's name
    std::string source;  // path of the source's object
    float volume = 0;    // source volume x one-shot scale; 0 while muted
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;  // the source or the whole game was muted (volume reads 0)
    std::int64_t frame = 0;
};

// One voice sounding now (or paused), as the output has it.
struct VoiceInfo {
    std::string clip;
    std::string source;
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    double position = 0;  // seconds into the clip
    float gain = 0;       // what the output applies: volume x scale x master, 0 when muted
};

class Audio final : public EngineSystem {
public:
    // Installs the engine's sound system, or switches the installed one to this mode (voices
    // already sounding go on silently). Device mode falls back to silent, with one warning in
    // the log, when no sound device can be opened. Registers the clip loader (.wav, .sfx).
    static Audio& install(Engine& engine, AudioMode mode);
    // The installed system; a silent one is installed (with a note in the log) when there is none.
    static Audio& of(Engine& engine);
    ~Audio() override;

    // Silent after a fallback even when Device was asked for.
    AudioMode mode() const;
    const MixFormat& mixFormat() const;

    void setMuted(bool muted);
    bool muted() const { return muted_; }
    void setMasterVolume(float volume);  // 0..1
    float masterVolume() const { return master_; }

    // The plays since the last call, oldest first.
    std::vector<PlayRecord> drainPlays();
    std::vector<VoiceInfo> voices() const;
    void stopAll();

    void endOfFrame(Engine& engine) override;
    void componentDestroyed(Component& c) override;
    void sceneUnloaded(Engine& engine) override;

private:
    friend class AudioSource;
    struct Voice {
        VoiceId id = 0;  // in the back end; 0 when it could not sound
        const AudioSource* source = nullptr;
        std::shared_ptr<AudioClip> clip;
        double length = 0;
        double position = 0;
        float pitch = 1;
        float scale = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        bool sounding = false;  // the back end loops it (false: it runs out on its own)
        float gain = 0;
    };

    Audio(Engine& engine, AudioMode mode);
    void openBackend(AudioMode mode);

    // ---- for AudioSource
    void playMain(const AudioSource& s, const std::shared_ptr<AudioClip>& clip, float pitch);
    void playOneShot(const AudioSource& s, const std::shared_ptr<AudioClip>& clip, float scale, float pitch);
    void stopMain(const AudioSource& s);
    void stopSource(const AudioSource& s);
    void pauseSource(const AudioSource& s, bool paused);
    const Voice* mainVoice(const AudioSource& s) const;
    void refreshSource(const AudioSource& s);

    Voice& startVoice(const AudioSource& s, const std::shared_ptr<AudioClip>& clip, float pitch, float scale,
                      bool loop, bool oneShot);
    void record(const AudioSource& s, const AudioClip& clip, float scale, float pitch, bool loop, bool oneShot);
    float gainOf(const Voice& v) const;
    void applyGain(Voice& v);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<PlayRecord> plays_;
    bool warnedRecords_ = false;
    bool muted_ = false;
    float master_ = 1;
};

}  // namespace rt
