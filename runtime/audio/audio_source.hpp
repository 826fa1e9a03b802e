// A component that plays sound clips from its object: one main clip (play, stop, pause, loop)
// and any number of overlapping one-shots. Sound is 2D: spatialBlend is kept for the data but
// does not change the loudness. Timing follows game frames (see audio.hpp).
#pragma once
#include <memory>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

namespace rt {

class Audio;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;          // 0..1; changes take effect at once while playing
    float pitch = 1;           // speed and pitch together; read when a clip starts
    bool loop = false;         // may be switched while the main clip plays
    bool mute = false;         // silences without stopping: the clip's time runs on
    bool playOnAwake = false;  // plays the clip when the source is enabled the first time
    float spatialBlend = 0;

    // Starts the main clip from the beginning, replacing what this source was playing (its
    // one-shots go on). Refused, with a warning, while the source is not active and enabled.
    void play();
    // Stops the main clip and every one-shot of this source.
    void stop();
    // Holds the main clip and the one-shots where they are; unPause goes on from there.
    void pause();
    void unPause();
    // Plays a clip once over whatever this source plays, at volumeScale x volume.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // The main clip is playing (not paused, not finished).
    bool isPlaying() const;
    // Seconds into the main clip (it runs on while muted; 0 when stopped). Hides
    // Component::time(): reach the clock through engine().time().
    float time() const;

    // The same as writing the fields, but applied to the output at once rather than at the
    // end of the frame.
    void setVolume(float v);
    void setMute(bool m);

    static void describe(ComponentClass<AudioSource>& c);

    void onEnable() override;
    void onDisable() override;

    // volume within 0..1, as it is heard.
    float heardVolume() const;

private:
    Audio& audio();
    bool canPlay(const char* what);
    float checkedPitch();
    void checkVolume();

    Audio* audio_ = nullptr;
    bool enabledBefore_ = false;
    bool warnedPitch_ = false;
    bool warnedVolume_ = false;
};

// Registers the audio component classes with the runtime; safe to call more than once.
void registerAudioComponents();

}  // namespace rt
