// Audio sources over game frames in the silent back end: what plays, for how long, how loud,
// and what is recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/assets.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/core/engine.hpp"

namespace {

// Drives audio sources through whole engine frames with no sound device and checks the outcome
// from three sides: the source's own isPlaying() and time(), the live voices with their gains, and
// the play records drained from the audio system. The tests share a fixture holding one engine
// with a silent audio system installed on it. Lengths are counted in frames of 1/60 s, so a 0.5 s
// clip is expected to last 30 of them. Voices show what sounds now, while records keep what was
// started until they are drained.
constexpr float kStep = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so voices, records and log entries don't carry
// over. The member order matters: audio is installed on engine, so engine has to be declared
// first. Both exist before SetUp() registers the components, which has to happen before a test
// adds an AudioSource.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { rt::registerAudioComponents(); }

    // A clip of exactly `seconds` at the mix rate.
    static std::shared_ptr<rt::AudioClip> clipOf(double seconds, const std::string& name = "tone") {
        // The sample count is seconds times rate, cut to a whole number: 0.5 s gives 22050 samples
        // and 0.25 s gives 11025. A constant level is enough, because the tests read gains and
        // times, not samples.
        return std::make_shared<rt::AudioClip>(name, 44100, 1,
                                               std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.25f));
    }
    // The default argument is evaluated at each call, so sources made without a clip argument
    // don't share one. Passing nullptr gives a source with no clip.
    rt::AudioSource* sourceOn(const std::string& name, std::shared_ptr<rt::AudioClip> c = clipOf(0.5)) {
        auto* s = engine.createObject(name)->addComponent<rt::AudioSource>();
        s->clip = std::move(c);
        return s;
    }
    // Frames until the main clip stops (at most `limit`).
    int framesPlaying(rt::AudioSource& s, int limit = 1000) {
        // The state is checked before each frame, so a source that is already stopped gives 0. The
        // limit keeps a looping source from hanging the test; a result equal to it means the clip
        // was still playing.
        int n = 0;
        while (s.isPlaying() && n < limit) {
            engine.frame();
            ++n;
        }
        return n;
    }
    std::vector<rt::VoiceInfo> voices() { return audio.voices(); }

    rt::Engine engine{rt::EngineConfig{.echoLog = false}};
    rt::Audio& audio = rt::Audio::install(engine, rt::AudioMode::Silent);
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverPitchInRealTime) {
    struct Case {
        float pitch;
        float timeScale;
        int frames;
    };
    // 0.5 s at 60 frames a second; the time scale (a paused game) does not hold sound.
    for (Case c : {Case{1, 1, 30}, Case{2, 1, 15}, Case{0.5f, 1, 60}, Case{1, 0, 30}, Case{1.5f, 2, 20}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
        engine.time().setTimeScale(c.timeScale);
        auto* s = sourceOn("Speaker");
        s->pitch = c.pitch;
        s->play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(framesPlaying(*s), c.frames);
        EXPECT_FLOAT_EQ(s->time(), 0.0f);
        EXPECT_TRUE(voices().empty());
    }
}

TEST_F(AudioSourceTest, TimeRunsWithFramesAndStopEndsIt) {
    auto* s = sourceOn("Speaker");
    s->play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    engine.runFrames(12);
    EXPECT_NEAR(s->time(), 12 * kStep, 1e-5f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(voices().empty());

    // play() starts over from the beginning, replacing the voice rather than adding one.
    s->play();
    // Ten frames in, a voice that merely carried on would have 20 left. The 30 counted below
    // proves the restart.
    engine.runFrames(10);
    s->play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(voices().size(), 1u);
    EXPECT_EQ(framesPlaying(*s), 30);
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndFinishesItsRoundWhenLoopIsSwitchedOff) {
    auto* s = sourceOn("Music");
    s->loop = true;
    s->play();
    // 45 frames are one round of 30 plus 15, so time() has to wrap to 0.25 s instead of reading
    // 0.75 s.
    engine.runFrames(45);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 15 * kStep, 1e-5f);  // second round, a quarter in
    engine.runFrames(600);
    EXPECT_TRUE(s->isPlaying());

    s->loop = false;  // at 645 frames: 15 into a round of 30
    EXPECT_EQ(framesPlaying(*s), 15);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreScaledBySourceVolume) {
    auto* s = sourceOn("Player", clipOf(1.0, "music"));
    s->volume = 0.8f;
    s->loop = true;
    s->play();
    auto jump = clipOf(0.25, "jump");
    // The one-shot's scale multiplies the source volume: 0.5 x 0.8 = 0.4. This one starts before
    // any frame has run and is recorded at frame 0; the next, at the default scale, comes a frame
    // later with 0.8.
    s->playOneShot(jump, 0.5f);
    engine.frame();
    s->playOneShot(jump);
    EXPECT_EQ(voices().size(), 3u);
    EXPECT_TRUE(s->isPlaying());

    auto plays = audio.drainPlays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "music");
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_EQ(plays[1].clip, "jump");
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FALSE(plays[1].loop);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
    EXPECT_EQ(plays[1].frame, 0);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.8f);
    EXPECT_EQ(plays[2].frame, 1);
    for (const auto& v : voices()) {
        if (v.oneShot) {
            // Exact comparison works here because halving 0.8f only changes its exponent and gives
            // exactly 0.4f.
            EXPECT_TRUE(v.gain == 0.4f || v.gain == 0.8f);
        }
    }

    // Restarting the main clip leaves the one-shots sounding; they end on their own.
    s->play();
    EXPECT_EQ(voices().size(), 3u);
    // The first jump has already run one frame, so 14 more complete its 15. The second started a
    // frame later and needs the extra frame below, which leaves just the looping main clip.
    engine.runFrames(14);
    EXPECT_EQ(voices().size(), 2u);  // the first jump (15 frames) is over
    engine.runFrames(1);
    EXPECT_EQ(voices().size(), 1u);
    EXPECT_TRUE(s->isPlaying());

    // stop() ends them all.
    s->playOneShot(jump);
    s->stop();
    EXPECT_TRUE(voices().empty());
}

TEST_F(AudioSourceTest, MuteSilencesButTheClipRunsOn) {
    auto* s = sourceOn("Music");
    s->volume = 0.5f;
    s->play();
    engine.runFrames(10);
    // The setter has to change the live voice without a frame in between, unlike the plain field
    // write further down.
    s->setMute(true);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.0f);  // at once
    EXPECT_TRUE(s->isPlaying());
    engine.runFrames(10);
    EXPECT_NEAR(s->time(), 20 * kStep, 1e-5f);
    s->mute = false;  // a plain field write reaches the output by the end of the frame
    // This is frame 21 of the clip's 30, which leaves the 9 counted below.
    engine.frame();
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.5f);
    EXPECT_EQ(framesPlaying(*s), 9);  // ends where it would have without the mute

    s->mute = true;
    s->play();
    auto plays = audio.drainPlays();
    // A muted play is still recorded. The first record is the audible play at the top of the test,
    // the second the muted one with volume 0.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[1].muted);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.0f);
}

TEST_F(AudioSourceTest, VolumeMasterAndGlobalMuteReachTheOutput) {
    auto* s = sourceOn("Music");
    s->loop = true;
    s->play();
    s->setVolume(0.25f);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.25f);
    s->volume = 0.5f;
    engine.frame();
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.5f);
    // Master volume multiplies the source's own: 0.5 x 0.5 = 0.25, again without waiting for a
    // frame.
    audio.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.25f);
    audio.setMuted(true);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.0f);
    // Started under the global mute, so its record must say muted although the source itself isn't
    // and the mute is lifted right after.
    s->playOneShot(clipOf(0.1, "blip"), 1.0f);
    audio.setMuted(false);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.25f);
    auto plays = audio.drainPlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[1].muted);

    // Out-of-range volumes are heard clamped, with one warning naming the object and field.
    s->volume = 3;
    s->play();
    // The second play() repeats the bad volume to show that the warning isn't logged again.
    s->play();
    EXPECT_FLOAT_EQ(voices().back().gain, 0.5f);  // 1 x master 0.5
    int warnings = 0;
    // find() yields a bool that adds 1 for each matching entry.
    for (const auto& e : engine.log().pending())
        warnings += e.message.find("AudioSource on 'Music', field 'volume'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceTest, LeavingTheWorldStopsTheSound) {
    enum Way { DeactivateObject, DeactivateParent, DisableSource, DestroyObject, DestroySource };
    for (Way way : {DeactivateObject, DeactivateParent, DisableSource, DestroyObject, DestroySource}) {
        SCOPED_TRACE(way);
        rt::GameObject* parent = engine.createObject("Room");
        rt::GameObject* obj = engine.createObject("Radio", &parent->transform());
        auto* s = obj->addComponent<rt::AudioSource>();
        s->clip = clipOf(0.5);
        s->loop = true;
        s->play();
        s->playOneShot(clipOf(0.5, "blip"));
        engine.frame();
        ASSERT_EQ(voices().size(), 2u);
        switch (way) {
            case DeactivateObject: obj->setActive(false); break;
            case DeactivateParent: parent->setActive(false); break;
            case DisableSource: s->setEnabled(false); break;
            case DestroyObject: engine.destroy(obj); break;
            case DestroySource: engine.destroy(s); break;
        }
        // Voices are checked after a full frame, so the test doesn't demand that they vanish
        // during the call itself.
        engine.frame();
        EXPECT_TRUE(voices().empty());
        // After the two destroy cases s points to a component that is gone, so it is read only in
        // the cases that leave it alive.
        if (way == DeactivateObject || way == DeactivateParent || way == DisableSource) {
            EXPECT_FALSE(s->isPlaying());
            // Coming back does not resume it.
            obj->setActive(true);
            parent->setActive(true);
            s->setEnabled(true);
            engine.frame();
            EXPECT_FALSE(s->isPlaying());
        }
        engine.destroy(parent);
        engine.frame();
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtTheFirstActivationOnly) {
    // Created inactive, so the clip and flags are in place before the first activation, which is
    // what triggers playOnAwake. The second activation must add neither sound nor record.
    rt::GameObject* obj = engine.createObject("Ambience", nullptr, false);
    auto* s = obj->addComponent<rt::AudioSource>();
    s->clip = clipOf(0.5, "wind");
    s->playOnAwake = true;
    s->loop = true;
    EXPECT_TRUE(audio.drainPlays().empty());
    obj->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_FALSE(s->isPlaying());
    auto plays = audio.drainPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "wind");
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    auto* s = sourceOn("Music");
    s->play();
    s->playOneShot(clipOf(0.5, "blip"));
    engine.runFrames(10);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    // 100 frames is far longer than the 30-frame clip, so a pause that let time run would have
    // ended both voices. After resuming, 30 - 10 = 20 frames remain.
    engine.runFrames(100);
    EXPECT_NEAR(s->time(), 10 * kStep, 1e-5f);
    ASSERT_EQ(voices().size(), 2u);
    EXPECT_TRUE(voices()[0].paused && voices()[1].paused);
    s->unPause();
    EXPECT_EQ(framesPlaying(*s), 20);
}

TEST_F(AudioSourceTest, PlaysThatCannotHappenSayWhy) {
    rt::GameObject* obj = engine.createObject("Off", nullptr, false);
    auto* s = obj->addComponent<rt::AudioSource>();
    s->clip = clipOf(0.5);
    s->play();
    s->playOneShot(s->clip);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(engine.log().contains("AudioSource on 'Off': play() while the source is inactive, disabled or destroyed"));
    EXPECT_TRUE(engine.log().contains("AudioSource on 'Off': playOneShot() while"));

    auto* empty = sourceOn("Empty", nullptr);
    empty->play();
    empty->playOneShot(nullptr);
    EXPECT_TRUE(engine.log().contains("AudioSource on 'Empty': play() without a clip"));
    EXPECT_TRUE(engine.log().contains("AudioSource on 'Empty': playOneShot() without a clip"));
    // Refused plays leave a log message but no record, for the inactive source as well as the one
    // without a clip.
    EXPECT_TRUE(audio.drainPlays().empty());

    auto* fast = sourceOn("Fast");
    fast->pitch = 0;
    fast->play();
    EXPECT_TRUE(engine.log().contains("AudioSource on 'Fast', field 'pitch'"));
    EXPECT_GT(framesPlaying(*fast), 0);  // slowed down to the least pitch, not stuck forever
}

TEST_F(AudioSourceTest, DrainPlaysHandsEachRecordOnce) {
    rt::GameObject* level = engine.createObject("Level");
    auto* s = engine.createObject("Door", &level->transform())->addComponent<rt::AudioSource>();
    s->clip = clipOf(0.5, "creak");
    s->pitch = 1.25f;
    // Moves the frame counter on, so the record has to carry frame 3 and not a default 0.
    engine.runFrames(3);
    s->play();
    auto plays = audio.drainPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].source, "Level/Door");
    EXPECT_EQ(plays[0].clip, "creak");
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.25f);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
    EXPECT_EQ(plays[0].frame, 3);
    EXPECT_FALSE(plays[0].muted);
    EXPECT_TRUE(audio.drainPlays().empty());
    s->play();
    EXPECT_EQ(audio.drainPlays().size(), 1u);
}

TEST_F(AudioSourceTest, SourcesLoadFromDataAndCallsByName) {
    // A second engine with its own audio system reads the test assets; the fixture's engine takes
    // no part, so records and log are read from data.
    rt::Engine data(rt::EngineConfig{.assetsDir = PLATFORMER_TEST_DATA "/audio", .echoLog = false});
    rt::Audio& dataAudio = rt::Audio::install(data, rt::AudioMode::Silent);
    rt::GameObject* t = data.assets().loadTemplate("prefabs/Speaker");
    ASSERT_TRUE(t);
    EXPECT_TRUE(dataAudio.drainPlays().empty());  // templates never run
    rt::GameObject* copy = data.instantiate(*t);
    // No play() is called here: activating the copy has to start the sound, with clip, volume,
    // pitch and loop taken from the prefab.
    copy->setActive(true);
    auto* s = copy->getComponent<rt::AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.25f);
    auto plays = dataAudio.drainPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "coin");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.5f);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->call("Stop"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->call("Play"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(data.log().pending().empty());
}

TEST_F(AudioSourceTest, ASourceWithoutAnInstalledSystemStillTimesItsSound) {
    rt::Engine bare(rt::EngineConfig{.echoLog = false});
    auto* s = bare.createObject("Speaker")->addComponent<rt::AudioSource>();
    s->clip = clipOf(0.5);
    // With no system installed beforehand, play() has to bring up a silent one itself and log that
    // it did.
    s->play();
    EXPECT_TRUE(bare.log().contains("no sound system was installed"));
    ASSERT_TRUE(bare.system<rt::Audio>());
    EXPECT_EQ(bare.system<rt::Audio>()->mode(), rt::AudioMode::Silent);
    int n = 0;
    // framesPlaying() advances the fixture's engine, which would not move this source, so the
    // frames are counted here on bare.
    while (s->isPlaying() && n < 100) {
        bare.frame();
        ++n;
    }
    EXPECT_EQ(n, 30);
}

}  // namespace
