// The silent back end of headless runs and tests.
#include <unordered_map>

#include "runtime/audio/audio_backend.hpp"

namespace rt {

namespace {

// Voices here are only records in a table. start() takes the gain, ignores the clip and its two
// unnamed arguments, and the record then stays until stop() or stopAll() removes it. Setters given
// an id that is not in the table do nothing.
class SilentBackend final : public AudioBackend {
public:
    explicit SilentBackend(const MixFormat& f) : format_(f) {}
    bool isDevice() const override { return false; }
    const MixFormat& format() const override { return format_; }
    VoiceId start(const std::shared_ptr<AudioClip>&, float, bool, float gain) override {
        // Ids count up from 1, and stopAll() leaves the counter alone, so an id kept from a
        // stopped voice does not come to mean a newer one.
        VoiceId id = next_++;
        voices_[id] = {gain, false};
        return id;
    }
    void setGain(VoiceId v, float gain) override {
        if (auto it = voices_.find(v); it != voices_.end()) it->second.gain = gain;
    }
    void setPaused(VoiceId v, bool p) override {
        if (auto it = voices_.find(v); it != voices_.end()) it->second.paused = p;
    }
    void stop(VoiceId v) override { voices_.erase(v); }
    void stopAll() override { voices_.clear(); }
    float gain(VoiceId v) const override {
        auto it = voices_.find(v);
        // -1 marks an unknown id, which a voice with gain 0 must not be mistaken for.
        return it == voices_.end() ? -1.0f : it->second.gain;
    }
    bool paused(VoiceId v) const override {
        auto it = voices_.find(v);
        return it != voices_.end() && it->second.paused;
    }

private:
    struct Voice {
        float gain;
        bool paused;
    };
    MixFormat format_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend(const MixFormat& format) {
    return std::make_unique<SilentBackend>(format);
}

}  // namespace rt
