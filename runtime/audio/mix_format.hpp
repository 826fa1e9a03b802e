// The format that sound is mixed in: 16-bit samples at one rate and channel count. Clips from
// .wav files are converted to it when loaded; the output converts each clip to it for a pitch.
#pragma once
#include <cstdint>
#include <vector>

namespace rt {

class AudioClip;

struct MixFormat {
    int sampleRate = 44100;
    int channels = 2;
};

// The clip as 16-bit interleaved samples in that format, sped up by the pitch (2: an octave up
// and half as long). Resampled by linear interpolation; mono is copied to every channel and
// extra source channels are folded into the ones the output has.
std::vector<std::int16_t> renderForOutput(const AudioClip& clip, float pitch, const MixFormat& format);

}  // namespace rt
