// The sound device back end: SDL's dummy driver stands in for a sound card, and a driver that
// does not exist stands in for a machine without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/engine.hpp"

namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        if (old_) setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

std::shared_ptr<rt::AudioClip> tone(double seconds, const std::string& name) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 0.3f : -0.3f;
    return std::make_shared<rt::AudioClip>(name, 44100, 1, std::move(s));
}

int framesPlaying(rt::Engine& engine, rt::AudioSource& s) {
    int n = 0;
    while (s.isPlaying() && n < 1000) {
        engine.frame();
        ++n;
    }
    return n;
}

// On a machine without a sound card the system's sound library (ALSA) prints its own error
// lines while the device is looked for; the program's output shows only its own warning.
TEST(AudioDevice, LookingForAMissingCardPrintsNothingOfTheSoundLibraries) {
    DriverOverride driver("alsa");
    rt::registerAudioComponents();
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    testing::internal::CaptureStderr();
    rt::Audio& audio = rt::Audio::install(engine, rt::AudioMode::Device);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    if (audio.mode() == rt::AudioMode::Silent) {
        EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1);
    }
}

TEST(AudioDevice, NoSoundCardFallsBackToSilentWithOneWarning) {
    DriverOverride driver("no_such_driver");
    rt::registerAudioComponents();
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    rt::Audio& audio = rt::Audio::install(engine, rt::AudioMode::Device);
    EXPECT_EQ(audio.mode(), rt::AudioMode::Silent);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1);
    EXPECT_TRUE(engine.log().contains("sound: "));

    // The game goes on: sources time and record their plays as ever.
    auto* s = engine.createObject("Speaker")->addComponent<rt::AudioSource>();
    s->clip = tone(0.5, "beep");
    s->play();
    engine.runFrames(29);
    EXPECT_TRUE(s->isPlaying());
    engine.frame();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.drainPlays().size(), 1u);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 1);
}

TEST(AudioDevice, TheDeviceTimesRecordsAndMixesLikeTheSilentOne) {
    DriverOverride driver("dummy");
    rt::registerAudioComponents();
    rt::Engine engine(rt::EngineConfig{.echoLog = false});
    rt::Audio& audio = rt::Audio::install(engine, rt::AudioMode::Device);
    if (audio.mode() != rt::AudioMode::Device)
        GTEST_SKIP() << "SDL has no dummy audio driver here: " << engine.log().pending().back().message;

    // A second engine cannot take the device as well: it runs silent.
    {
        rt::Engine other(rt::EngineConfig{.echoLog = false});
        EXPECT_EQ(rt::Audio::install(other, rt::AudioMode::Device).mode(), rt::AudioMode::Silent);
        EXPECT_TRUE(other.log().contains("already open"));
    }

    auto* music = engine.createObject("Music")->addComponent<rt::AudioSource>();
    music->clip = tone(0.5, "theme");
    music->loop = true;
    music->volume = 0.5f;
    music->play();
    auto* fx = engine.createObject("Fx")->addComponent<rt::AudioSource>();
    fx->clip = tone(0.5, "step");
    fx->pitch = 2;
    fx->play();
    // More voices than the mixer starts with: the channels grow.
    auto blip = tone(0.25, "blip");
    for (int i = 0; i < 40; ++i) fx->playOneShot(blip, 0.5f);
    EXPECT_EQ(audio.voices().size(), 42u);
    for (const auto& v : audio.voices()) EXPECT_GE(v.gain, 0.0f) << v.clip << " has no channel";

    music->setMute(true);
    EXPECT_FLOAT_EQ(audio.voices()[0].gain, 0.0f);
    engine.runFrames(14);
    EXPECT_TRUE(fx->isPlaying());
    engine.frame();
    EXPECT_FALSE(fx->isPlaying());  // 0.5 s at pitch 2, by frames as in the silent back end
    EXPECT_EQ(audio.voices().size(), 1u);  // the blips (15 frames) are over too
    EXPECT_TRUE(music->isPlaying());
    music->pause();
    music->unPause();
    music->setMute(false);
    EXPECT_FLOAT_EQ(audio.voices()[0].gain, 0.5f);
    EXPECT_EQ(audio.drainPlays().size(), 42u);

    // Converted clips nobody holds any more are let go at a scene change; what plays stays.
    blip.reset();
    audio.sceneUnloaded(engine);
    engine.runFrames(5);
    EXPECT_TRUE(music->isPlaying());
    fx->play();
    EXPECT_GE(audio.voices().back().gain, 0.0f);

    // Switching to silent keeps the timing of what plays.
    rt::Audio::install(engine, rt::AudioMode::Silent);
    EXPECT_EQ(audio.mode(), rt::AudioMode::Silent);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(framesPlaying(engine, *fx), 15);
}

}  // namespace
