/*
 * Stores decoded samples in one of two vectors, chosen by the constructor used, and reads them
 * back on a common scale. Both constructors keep whole frames only, so frames_ times channels_
 * equals the size of the filled vector, which sample() relies on for its index.
 */
#include "runtime/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// Keeps the frame count from dividing by zero.
int validChannels(int c) { return c < 1 ? 1 : c; }
}  // namespace

// frames_ must stay declared before the vectors: members initialise in that order, and the size
// has to be read before the move. Seven stereo samples give 3 frames and keep 6.
AudioClip::AudioClip(std::string n, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name(std::move(n)),
      sampleRate_(sampleRate),
      channels_(validChannels(channels)),
      type_(SampleType::Int16),
      frames_(samples.size() / static_cast<std::size_t>(validChannels(channels))),
      int16_(std::move(samples)) {
    // A trailing partial frame cannot be played; drop it so that every frame is whole.
    int16_.resize(frames_ * static_cast<std::size_t>(channels_));
}

AudioClip::AudioClip(std::string n, int sampleRate, int channels, std::vector<float> samples)
    : name(std::move(n)),
      sampleRate_(sampleRate),
      channels_(validChannels(channels)),
      type_(SampleType::Float32),
      frames_(samples.size() / static_cast<std::size_t>(validChannels(channels))),
      float_(std::move(samples)) {
    float_.resize(frames_ * static_cast<std::size_t>(channels_));
}

float AudioClip::sample(std::size_t frame, int channel) const {
    if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    // -32768 maps to exactly -1, 32767 to just under 1.
    if (type_ == SampleType::Int16) return static_cast<float>(int16_[i]) / 32768.0f;
    return float_[i];
}

float AudioClip::peak() const {
    float p = 0.0f;
    if (type_ == SampleType::Int16) {
        for (std::int16_t s : int16_) p = std::max(p, std::abs(static_cast<float>(s)) / 32768.0f);
    } else {
        for (float s : float_) p = std::max(p, std::abs(s));
    }
    return p;
}

}  // namespace rt
