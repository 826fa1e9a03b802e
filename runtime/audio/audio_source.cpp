/*
 * Checks a source's fields and requests, then hands them to the Audio system, which holds the
 * voices; the source itself keeps no playback state. The play calls pass through canPlay,
 * checkVolume and checkedPitch first. The link to the system is made on the first accepted play,
 * so a null audio_ means this source has nothing to stop, pause or report.
 */
#include "runtime/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "runtime/audio/audio.hpp"
#include "runtime/core/engine.hpp"

namespace rt {

namespace {
// Beyond these a clip is either inaudible or a click; data asking for them is a mistake.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 20.0f;
}  // namespace

void AudioSource::describe(ComponentClass<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend);
    c.op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause);
}

void registerAudioComponents() {
    static std::once_flag once;
    // Registration runs once even when several threads call at the same time.
    std::call_once(once, [] { registerComponent<AudioSource>("AudioSource"); });
}

// Looks the system up on first use and keeps the pointer; Audio::of installs a silent system when
// there is none.
Audio& AudioSource::audio() {
    // The system lives as long as the engine, which outlives its components.
    if (!audio_) audio_ = &Audio::of(engine());
    return *audio_;
}

float AudioSource::heardVolume() const { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

bool AudioSource::canPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    log().warning(std::string("AudioSource on '") + gameObject().path() + "': " + what +
                  " while the source is inactive, disabled or destroyed; nothing plays");
    return false;
}

// The field keeps its value; only the returned pitch is corrected. 50 plays at 20, -1 at 0.05 and
// NaN at 1. NaN differs from everything, so it warns too, and each source warns once.
float AudioSource::checkedPitch() {
    const float p = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    if (p != pitch && !warnedPitch_) {
        warnedPitch_ = true;
        log().warning("AudioSource on '" + gameObject().path() + "', field 'pitch': " + std::to_string(pitch) +
                      " is outside 0.05..20; playing at " + std::to_string(p));
    }
    return p;
}

void AudioSource::checkVolume() {
    if (heardVolume() != volume && !warnedVolume_) {
        warnedVolume_ = true;
        log().warning("AudioSource on '" + gameObject().path() + "', field 'volume': " + std::to_string(volume) +
                      " is outside 0..1; playing at " + std::to_string(heardVolume()));
    }
}

// A refused call leaves whatever is playing untouched.
void AudioSource::play() {
    if (!canPlay("play()")) return;
    if (!clip) {
        // Replacing what played with nothing is still a stop of the main clip.
        audio().stopMain(*this);
        log().warning("AudioSource on '" + gameObject().path() + "': play() without a clip");
        return;
    }
    checkVolume();
    audio().playMain(*this, clip, checkedPitch());
}

void AudioSource::stop() {
    if (audio_) audio_->stopSource(*this);
}

void AudioSource::pause() {
    if (audio_) audio_->pauseSource(*this, true);
}

void AudioSource::unPause() {
    if (audio_) audio_->pauseSource(*this, false);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!canPlay("playOneShot()")) return;
    if (!oneShot) {
        log().warning("AudioSource on '" + gameObject().path() + "': playOneShot() without a clip");
        return;
    }
    checkVolume();
    // There is no upper limit here, since the mixer clamps the final gain. A scale that is
    // negative or not finite plays at 0, yet the voice is still timed.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    audio().playOneShot(*this, oneShot, scale, checkedPitch());
}

// Finished voices leave the list at the end of a frame, so finding none means stopped or finished.
// One-shots do not count.
bool AudioSource::isPlaying() const {
    if (!audio_) return false;
    const auto* v = audio_->mainVoice(*this);
    return v && !v->paused;
}

// For a looping clip this starts again from 0 each round; while paused it stands still.
float AudioSource::time() const {
    if (!audio_) return 0.0f;
    const auto* v = audio_->mainVoice(*this);
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (audio_) audio_->refreshSource(*this);
}

void AudioSource::setMute(bool m) {
    mute = m;
    if (audio_) audio_->refreshSource(*this);
}

// The first enabling is used up even when playOnAwake is off or play() finds no clip, so enabling
// the source again later starts nothing by itself.
void AudioSource::onEnable() {
    const bool first = !enabledBefore_;
    enabledBefore_ = true;
    if (first && playOnAwake) play();
}

// One-shots end here as well, and enabling the source again does not resume them.
void AudioSource::onDisable() { stop(); }

}  // namespace rt
