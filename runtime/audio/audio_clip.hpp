// A sound clip: PCM samples (mono or stereo, 16-bit or float) at a sample rate, loaded from a
// .wav file or rendered from a .sfx description. Clips are shared assets; sources play them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/assets/asset.hpp"

namespace rt {

enum class SampleType { Int16, Float32 };

class AudioClip : public Asset {
public:
    // Samples are interleaved frame by frame (left, right, left, ...).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // Shown in logs and play records: the file name without folder and extension.
    std::string name;

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    SampleType sampleType() const { return type_; }
    std::size_t frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(exactLength()); }
    double exactLength() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }

    // One sample as -1..1, whatever the storage.
    float sample(std::size_t frame, int channel) const;
    // The loudest sample magnitude (0 for a silent clip).
    float peak() const;

    // The stored data: only the vector of the clip's sample type is filled.
    const std::vector<std::int16_t>& int16Samples() const { return int16_; }
    const std::vector<float>& floatSamples() const { return float_; }

private:
    int sampleRate_;
    int channels_;
    SampleType type_;
    std::size_t frames_;
    std::vector<std::int16_t> int16_;
    std::vector<float> float_;
};

}  // namespace rt
