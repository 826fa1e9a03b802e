#include "runtime/audio/mix_format.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/audio/audio_clip.hpp"

namespace rt {

std::vector<std::int16_t> renderForOutput(const AudioClip& clip, float pitch, const MixFormat& format) {
    const std::size_t frames = clip.frames();
    if (frames == 0 || pitch <= 0 || format.sampleRate <= 0 || format.channels <= 0) return {};
    const int outChannels = format.channels;
    const int inChannels = clip.channels();
    // Source frames consumed per output frame.
    const double step = static_cast<double>(clip.sampleRate()) * pitch / format.sampleRate;
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / step - 1e-9));
    std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(outChannels));

    // Which source channels feed each output channel: the same one when both have it; a mono
    // source feeds all; a source with more channels than the output is folded (averaged).
    auto value = [&](std::size_t frame, int outCh) {
        if (inChannels == 1) return clip.sample(frame, 0);
        if (inChannels <= outChannels) return clip.sample(frame, outCh % inChannels);
        float sum = 0;
        int count = 0;
        for (int c = outCh; c < inChannels; c += outChannels, ++count) sum += clip.sample(frame, c);
        return count ? sum / static_cast<float>(count) : 0.0f;
    };

    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * step;
        const auto i0 = std::min(static_cast<std::size_t>(pos), frames - 1);
        const std::size_t i1 = std::min(i0 + 1, frames - 1);
        const auto frac = static_cast<float>(pos - static_cast<double>(i0));
        for (int c = 0; c < outChannels; ++c) {
            const float a = value(i0, c), b = value(i1, c);
            const float v = std::clamp(a + (b - a) * frac, -1.0f, 1.0f);
            out[i * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
    }
    return out;
}

}  // namespace rt
