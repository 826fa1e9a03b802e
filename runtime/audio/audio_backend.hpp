// Where sound goes: the sound device (SDL_mixer channels) or nowhere (headless runs). The
// Audio system decides what plays and for how long; a back end only makes it audible, so both
// back ends behave alike for everything the game can observe.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/audio/mix_format.hpp"

namespace rt {

class AudioClip;

// Names one sounding voice of a back end; 0 is "none".
using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool isDevice() const = 0;
    virtual const MixFormat& format() const = 0;
    // Starts the clip at once at the given gain (0..1), sped up by pitch, looping when asked.
    // Returns 0 when it cannot sound (the caller still times it).
    virtual VoiceId start(const std::shared_ptr<AudioClip>& clip, float pitch, bool loop, float gain) = 0;
    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void stopAll() = 0;
    // The gain applied to a voice, or -1 when the back end has no such voice.
    virtual float gain(VoiceId voice) const = 0;
    virtual bool paused(VoiceId voice) const = 0;
    // Lets go of converted samples of clips that nobody else holds and that are not sounding.
    virtual void releaseUnused() {}
};

// A back end that sounds nothing but keeps each voice's gain and pause state.
std::unique_ptr<AudioBackend> makeSilentBackend(const MixFormat& format = {});
// The sound device; none (and error set) when it cannot be opened. One at a time per process.
std::unique_ptr<AudioBackend> openDeviceBackend(std::string& error);

}  // namespace rt
