/*
 * Keeps a list of voices and decides from it, not from the output, when each clip ends. A source's
 * play request is recorded, then becomes a voice that starts the clip in the back end and keeps
 * the returned id; id 0 means timed but not heard. endOfFrame advances positions, wraps loops,
 * drops finished voices and then sends changed gains to the output. Voices point to their sources
 * without owning them, so componentDestroyed must remove them before a source goes away.
 */
#include "runtime/audio/audio.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/assets/assets.hpp"
#include "runtime/audio/audio_backend.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/audio/clip_loader.hpp"

namespace rt {

namespace {
// As the engine's own time comparisons: summed steps round (30 steps of 1/60 make 0.5 s).
constexpr double kTimeSlack = 1e-7;
// Records nobody drains (a normal game run) must not grow without end.
constexpr std::size_t kMaxRecords = 10000;
}  // namespace

Audio::Audio(Engine& engine, AudioMode mode) : engine_(engine) { openBackend(mode); }

Audio::~Audio() {
    if (backend_) backend_->stopAll();
}

// After a fallback mode() reads Silent, so asking for Device again makes another attempt to open
// the device. The clip loader is registered only on the first install; it looks up the current mix
// format at each load.
Audio& Audio::install(Engine& engine, AudioMode mode) {
    if (Audio* existing = engine.system<Audio>()) {
        if (existing->mode() != mode) existing->openBackend(mode);
        return *existing;
    }
    std::unique_ptr<Audio> audio(new Audio(engine, mode));
    Audio& ref = *audio;
    engine.addSystem(std::move(audio));
    engine.assets().registerLoader<AudioClip>(
        std::function<std::shared_ptr<AudioClip>(Engine&, const std::string&, std::string&)>(loadAudioClip));
    return ref;
}

Audio& Audio::of(Engine& engine) {
    if (Audio* a = engine.system<Audio>()) return *a;
    engine.log().info("no sound system was installed; sound runs silent");
    return install(engine, AudioMode::Silent);
}

void Audio::openBackend(AudioMode mode) {
    if (backend_) {
        // The voices keep their timing; the new output does not pick them up.
        backend_->stopAll();
        for (Voice& v : voices_) v.id = 0;
    }
    // The old back end goes first because only one device can be open per process. From here until
    // the last line backend_ may be null; afterwards it is set, which the other methods rely on.
    backend_.reset();
    if (mode == AudioMode::Device) {
        std::string error;
        backend_ = openDeviceBackend(error);
        if (!backend_) engine_.log().warning("sound: " + error + "; the game runs without sound");
    }
    if (!backend_) backend_ = makeSilentBackend();
}

AudioMode Audio::mode() const { return backend_->isDevice() ? AudioMode::Device : AudioMode::Silent; }
const MixFormat& Audio::mixFormat() const { return backend_->format(); }

void Audio::setMuted(bool muted) {
    muted_ = muted;
    for (Voice& v : voices_) applyGain(v);
}

void Audio::setMasterVolume(float volume) {
    // A value that is not finite counts as full volume, since clamp would let NaN through into
    // every gain.
    master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    for (Voice& v : voices_) applyGain(v);
}

std::vector<PlayRecord> Audio::drainPlays() {
    std::vector<PlayRecord> out = std::move(plays_);
    // A moved-from vector has no promised content; clearing it makes the next batch start empty.
    plays_.clear();
    return out;
}

std::vector<VoiceInfo> Audio::voices() const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_) {
        VoiceInfo i;
        i.clip = v.clip->name;
        i.source = v.source ? v.source->gameObject().path() : std::string();
        i.oneShot = v.oneShot;
        i.loop = v.loop;
        i.paused = v.paused;
        i.position = v.position;
        // The back end answers -1 for a voice it does not know; that is reported as 0.
        i.gain = v.id ? std::max(0.0f, backend_->gain(v.id)) : 0.0f;
        out.push_back(std::move(i));
    }
    return out;
}

void Audio::stopAll() {
    backend_->stopAll();
    voices_.clear();
}

float Audio::gainOf(const Voice& v) const {
    if (muted_ || !v.source || v.source->mute) return 0.0f;
    return std::clamp(v.source->heardVolume() * v.scale * master_, 0.0f, 1.0f);
}

// v.gain caches what was last sent, so calling this for every voice each frame reaches the back
// end only on a change.
void Audio::applyGain(Voice& v) {
    const float g = gainOf(v);
    if (g == v.gain) return;
    v.gain = g;
    if (v.id) backend_->setGain(v.id, g);
}

void Audio::record(const AudioSource& s, const AudioClip& clip, float scale, float pitch, bool loop, bool oneShot) {
    PlayRecord r;
    r.clip = clip.name;
    r.source = s.gameObject().path();
    r.muted = muted_ || s.mute;
    // The master volume is left out and nothing is clamped here: volume 0.5 at scale 3 is recorded
    // as 1.5, though the voice's gain stops at 1.
    r.volume = r.muted ? 0.0f : s.heardVolume() * scale;
    r.pitch = pitch;
    r.loop = loop;
    r.oneShot = oneShot;
    r.frame = engine_.time().frameCount();
    if (plays_.size() >= kMaxRecords) {
        if (!warnedRecords_)
            engine_.log().warning("sound: play records are not being read; the oldest are dropped");
        warnedRecords_ = true;
        // Dropping half at once keeps the costly shift of the vector rare: at 10000 records the
        // oldest 5000 go, and the next 5000 plays fit without another erase.
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    }
    plays_.push_back(std::move(r));
}

// Callers must rule out clips of zero length, because endOfFrame divides by the length when it
// wraps a loop. The returned reference is good only until voices_ next changes.
Audio::Voice& Audio::startVoice(const AudioSource& s, const std::shared_ptr<AudioClip>& clip, float pitch, float scale,
                                bool loop, bool oneShot) {
    Voice v;
    v.source = &s;
    v.clip = clip;
    v.length = clip->exactLength();
    v.pitch = pitch;
    v.scale = scale;
    v.loop = loop;
    v.oneShot = oneShot;
    // The source, scale and clip must be set before this, as gainOf reads the voice. Passing the
    // same gain to start keeps the cache and the output in step.
    v.gain = gainOf(v);
    v.id = backend_->start(clip, pitch, loop, v.gain);
    v.sounding = loop;
    voices_.push_back(std::move(v));
    return voices_.back();
}

// Stopping at the first match is enough: playMain calls this before it adds a voice, so a source
// has at most one main voice.
void Audio::stopMain(const AudioSource& s) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
        if (it->source == &s && !it->oneShot) {
            if (it->id) backend_->stop(it->id);
            voices_.erase(it);
            return;
        }
}

// The old main clip stops and the play is recorded even when the new clip is empty; only the voice
// is left out.
void Audio::playMain(const AudioSource& s, const std::shared_ptr<AudioClip>& clip, float pitch) {
    stopMain(s);
    record(s, *clip, 1.0f, pitch, s.loop, false);
    if (clip->exactLength() <= 0) return;
    startVoice(s, clip, pitch, 1.0f, s.loop, false);
}

void Audio::playOneShot(const AudioSource& s, const std::shared_ptr<AudioClip>& clip, float scale, float pitch) {
    record(s, *clip, scale, pitch, false, true);
    if (clip->exactLength() <= 0) return;
    startVoice(s, clip, pitch, scale, false, true);
}

void Audio::stopSource(const AudioSource& s) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) {
                                     if (v.source != &s) return false;
                                     if (v.id) backend_->stop(v.id);
                                     return true;
                                 }),
                  voices_.end());
}

// Acts on the voices that exist now; one started later begins unpaused. Paused voices keep their
// position because endOfFrame skips them.
void Audio::pauseSource(const AudioSource& s, bool paused) {
    for (Voice& v : voices_)
        if (v.source == &s && v.paused != paused) {
            v.paused = paused;
            if (v.id) backend_->setPaused(v.id, paused);
        }
}

const Audio::Voice* Audio::mainVoice(const AudioSource& s) const {
    for (const Voice& v : voices_)
        if (v.source == &s && !v.oneShot) return &v;
    return nullptr;
}

void Audio::refreshSource(const AudioSource& s) {
    for (Voice& v : voices_)
        if (v.source == &s) applyGain(v);
}

void Audio::endOfFrame(Engine& engine) {
    const double dt = engine.time().unscaledDeltaTime();
    for (Voice& v : voices_) {
        if (v.paused || !v.source) continue;
        // A main clip follows its source's loop flag while it plays.
        if (!v.oneShot) v.loop = v.source->loop;
        // At pitch 2 a clip of 1 s ends after 30 frames of 1/60 s.
        v.position += dt * v.pitch;
        if (v.position + kTimeSlack < v.length) continue;
        if (!v.loop) {
            // Only marked here, because erasing would break the running loop; the pass below stops
            // the output and removes the voice.
            v.source = nullptr;  // finished
            continue;
        }
        // The overshoot carries into the next round: 0.52 s in a 0.5 s loop goes on from 0.02 s.
        v.position = std::fmod(v.position, v.length);
        // A sum that rounded to just under the length passes the end test through the slack, but
        // fmod leaves it unchanged. Without this reset it would count as a second round on the
        // next frame.
        if (v.position + kTimeSlack >= v.length) v.position = 0;
        if (!v.sounding) {
            // Started as a single play and switched to looping: the output ran out, start it over.
            if (v.id) backend_->stop(v.id);
            v.id = backend_->start(v.clip, v.pitch, true, v.gain);
            v.sounding = true;
        }
    }
    // Must run before the gains are applied, so that finished voices are stopped rather than
    // turned down.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) {
                                     if (v.source) return false;
                                     if (v.id) backend_->stop(v.id);
                                     return true;
                                 }),
                  voices_.end());
    // Volumes and mutes written straight into the fields reach the output here.
    for (Voice& v : voices_) applyGain(v);
}

// Called for components of other types too; the cast gives null for those.
void Audio::componentDestroyed(Component& c) {
    const auto* s = dynamic_cast<const AudioSource*>(&c);
    if (s) stopSource(*s);
}

void Audio::sceneUnloaded(Engine&) { backend_->releaseUnused(); }

}  // namespace rt
