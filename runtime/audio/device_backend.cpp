// The sound device through SDL_mixer: every voice is a mixer channel playing a chunk that
// holds the clip already converted to the device format for its pitch. Chunks are cached per
// clip and pitch, because the same effects are played over and over at a few pitches.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "runtime/audio/audio_backend.hpp"
#include "runtime/audio/audio_clip.hpp"

namespace rt {

namespace {

// SDL_mixer has one device and one set of channels per process.
bool gDeviceOpen = false;

// The sound libraries below SDL (ALSA above all) write their own complaints straight to the
// process's error output while a device is looked for: eight raw lines on a machine without
// sound, before our one-line warning says the same. While the device is opened, the error
// output goes nowhere; what went wrong still comes back through SDL's error text.
class QuietErrorOutput {
public:
    QuietErrorOutput() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) ::close(devNull);
#endif
    }
    ~QuietErrorOutput() {
#if defined(__unix__) || defined(__APPLE__)
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }
    QuietErrorOutput(const QuietErrorOutput&) = delete;
    QuietErrorOutput& operator=(const QuietErrorOutput&) = delete;

private:
    int saved_ = -1;
};

constexpr int kFirstChannels = 32;

int mixerVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class DeviceBackend final : public AudioBackend {
public:
    explicit DeviceBackend(const MixFormat& f) : format_(f) {
        Mix_AllocateChannels(kFirstChannels);
        owner_.assign(kFirstChannels, 0);
    }

    ~DeviceBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
    }

    bool isDevice() const override { return true; }
    const MixFormat& format() const override { return format_; }

    VoiceId start(const std::shared_ptr<AudioClip>& clip, float pitch, bool loop, float gain) override {
        if (!clip) return 0;
        Mix_Chunk* chunk = chunkFor(clip, pitch);
        if (!chunk) return 0;
        const int ch = freeChannel();
        // The volume is set before the channel starts so that no buffer is mixed at the old one.
        Mix_Volume(ch, mixerVolume(gain));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
        const VoiceId id = next_++;
        owner_[static_cast<std::size_t>(ch)] = id;
        voices_[id] = {ch, gain, false};
        return id;
    }

    void setGain(VoiceId v, float gain) override {
        if (Voice* voice = find(v)) {
            voice->gain = gain;
            Mix_Volume(voice->channel, mixerVolume(gain));
        }
    }

    void setPaused(VoiceId v, bool p) override {
        if (Voice* voice = find(v)) {
            voice->paused = p;
            if (p) Mix_Pause(voice->channel);
            else Mix_Resume(voice->channel);
        }
    }

    void stop(VoiceId v) override {
        if (Voice* voice = find(v)) {
            Mix_HaltChannel(voice->channel);
            owner_[static_cast<std::size_t>(voice->channel)] = 0;
            voices_.erase(v);
        }
    }

    void stopAll() override {
        Mix_HaltChannel(-1);
        std::fill(owner_.begin(), owner_.end(), 0);
        voices_.clear();
    }

    float gain(VoiceId v) const override {
        auto it = voices_.find(v);
        return it == voices_.end() ? -1.0f : it->second.gain;
    }
    bool paused(VoiceId v) const override {
        auto it = voices_.find(v);
        return it != voices_.end() && it->second.paused;
    }

    void releaseUnused() override {
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            bool sounding = false;
            for (std::size_t ch = 0; ch < owner_.size() && !sounding; ++ch)
                sounding = Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == it->second.chunk;
            if (!sounding && it->second.clip.use_count() == 1) {
                Mix_FreeChunk(it->second.chunk);
                it = chunks_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Voice {
        int channel;
        float gain;
        bool paused;
    };
    struct Entry {
        std::shared_ptr<AudioClip> clip;  // keeps the samples a chunk may point into
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    Voice* find(VoiceId v) {
        auto it = voices_.find(v);
        return it == voices_.end() ? nullptr : &it->second;
    }

    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip, float pitch) {
        // Pitches closer than a thousandth share a chunk; nobody hears the difference.
        const long key = std::max(1L, std::lround(pitch * 1000.0f));
        auto found = chunks_.find({clip.get(), key});
        if (found != chunks_.end()) return found->second.chunk;
        Entry e;
        e.clip = clip;
        const Uint8* bytes = nullptr;
        std::size_t size = 0;
        if (key == 1000 && clip->sampleType() == SampleType::Int16 && clip->sampleRate() == format_.sampleRate &&
            clip->channels() == format_.channels) {
            // Already in the device format: the chunk plays the clip's own samples.
            bytes = reinterpret_cast<const Uint8*>(clip->int16Samples().data());
            size = clip->int16Samples().size() * sizeof(std::int16_t);
        } else {
            e.pcm = renderForOutput(*clip, static_cast<float>(key) / 1000.0f, format_);
            bytes = reinterpret_cast<const Uint8*>(e.pcm.data());
            size = e.pcm.size() * sizeof(std::int16_t);
        }
        if (size == 0) return nullptr;
        // SDL_mixer reads the buffer but takes a non-const pointer; it never writes to it.
        e.chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(bytes), static_cast<Uint32>(size));
        if (!e.chunk) return nullptr;
        Mix_Chunk* chunk = e.chunk;
        chunks_.emplace(std::make_pair(clip.get(), key), std::move(e));
        return chunk;
    }

    int freeChannel() {
        for (std::size_t ch = 0; ch < owner_.size(); ++ch) {
            if (Mix_Playing(static_cast<int>(ch))) continue;
            // A voice whose chunk ran out on the device gives its channel up here.
            if (VoiceId old = owner_[ch]) voices_.erase(old);
            owner_[ch] = 0;
            return static_cast<int>(ch);
        }
        const std::size_t first = owner_.size();
        Mix_AllocateChannels(static_cast<int>(first * 2));
        owner_.resize(first * 2, 0);
        return static_cast<int>(first);
    }

    MixFormat format_;
    std::vector<VoiceId> owner_;  // per channel
    std::unordered_map<VoiceId, Voice> voices_;
    // Moving an Entry keeps its pcm buffer (and so the chunk's pointer) where it is.
    std::map<std::pair<const AudioClip*, long>, Entry> chunks_;
    VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> openDeviceBackend(std::string& error) {
    if (gDeviceOpen) {
        error = "the sound device is already open for another engine";
        return nullptr;
    }
    QuietErrorOutput quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        return nullptr;
    }
    MixFormat format;
    // No changes allowed: SDL converts for the hardware, and our clips stay in one known format.
    if (Mix_OpenAudioDevice(format.sampleRate, AUDIO_S16SYS, format.channels, 1024, nullptr, 0) != 0) {
        error = std::string("the sound device cannot be opened (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gDeviceOpen = true;
    return std::make_unique<DeviceBackend>(format);
}

}  // namespace rt
