// The sound manager over the silent back end: one-shot volumes, numbered effects, the two
// music sources, the stored volumes, the one-per-run rule and calls without a manager; and the
// looping positional sound object.
#include "services/sound_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/engine_setup.hpp"
#include "runtime/assets/assets.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "game_data/game_handler.hpp"
#include "game_data/global_value.hpp"
#include "services/sound_3d_object.hpp"
#include "services/world_music.hpp"

namespace {

// Exercises SoundManager on an engine with the game's layers installed and checks what arrives at
// the audio side. drainPlays() gives the plays requested since the last drain, voices() what is
// sounding now, and the AudioSource fields the state in between. Most tests get their manager from
// spawn() or ready(), which instantiate the test prefab; the static calls then reach it through
// SoundManager::Instance. Stored volumes arrive only a tenth of a second after the start, so
// frames have to pass before levels mean anything. kDt is the length of one frame, used to turn
// frame counts into playing times.
constexpr float kDt = 1.0f / 60.0f;

using Clip = std::shared_ptr<rt::AudioClip>;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        app::installLayers(engine, app::EngineSetup{});
        // Fetched after installLayers, which sets up the engine's layers, and valid as long as the
        // engine is.
        audio = &rt::Audio::of(engine);
    }

    // A clip of one constant level with seconds * 44100 samples, so 0.1 s makes 4410. The name is
    // what plays and voices are recognised by. The default of 5 s outlasts the frames these tests
    // run, so such a clip does not end by itself.
    static Clip clip(const std::string& name, double seconds = 5) {
        return std::make_shared<rt::AudioClip>(name, 44100, 1,
                                               std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f));
    }
    // The manager of the test data: Sfx0..2, Music and the cut-in source CutIn as children.
    SoundManager* spawn() {
        // Call this only while no manager is alive: for a second one instantiate returns null, and
        // getComponent is called on its result.
        rt::GameObject* t = engine.assets().loadTemplate("prefabs/SoundManager");
        EXPECT_NE(t, nullptr);
        return engine.instantiate(*t)->getComponent<SoundManager>();
    }
    // A manager past its start, with every volume at 1.
    SoundManager* ready() {
        // Stored before the manager exists, since it reads them itself after its start; without
        // them both volumes would come out as 0. The ten frames below are 0.167 s and carry it
        // past the wait of 0.1 s.
        engine.store().setFloat("SoundVolume", 1);
        engine.store().setFloat("MusicVolume", 1);
        SoundManager* sm = spawn();
        engine.runFrames(10);
        return sm;
    }
    // A voice names its source by object path, so this compares paths; two sources with the same
    // path would be mixed up.
    std::vector<rt::VoiceInfo> voicesOf(const rt::AudioSource& s) const {
        std::vector<rt::VoiceInfo> out;
        for (const auto& v : audio->voices())
            if (v.source == s.gameObject().path()) out.push_back(v);
        return out;
    }

    rt::Engine engine{rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/player", .echoLog = false}};
    rt::Audio* audio = nullptr;
};

// The effect volume counts twice: at 0.5 a plain clip is heard at 0.5 * 0.5 = 0.25, and one
// requested at 0.8 at 0.8 * 0.25 = 0.2. At 0.8 a plain clip comes out at 0.64. With the effect
// volume at 1 the request is heard unchanged.
TEST_F(SoundManagerTest, OneShotsSoundAtTheRequestedVolumeTimesTheEffectVolumeSquared) {
    SoundManager* sm = ready();
    sm->soundClick = clip("click", 0.1);
    const Clip beep = clip("beep", 0.1);
    struct Case {
        const char* name;
        float effectVolume;
        std::function<void()> play;
        float heard;
    };
    const Case cases[] = {
        {"clip", 0.5f, [&] { SoundManager::PlaySfx(beep); }, 0.25f},
        {"clip at 0.8", 0.5f, [&] { SoundManager::PlaySfx(beep, 0.8f); }, 0.2f},
        {"list at 0.8", 0.5f, [&] { SoundManager::PlaySfx(std::vector<Clip>{beep}, 0.8f); }, 0.2f},
        {"list", 0.8f, [&] { SoundManager::PlaySfx(std::vector<Clip>{beep}); }, 0.64f},
        {"click", 0.8f, [&] { SoundManager::Click(); }, 0.64f},
        {"clip at 0.5, full effect volume", 1, [&] { SoundManager::PlaySfx(beep, 0.5f); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sm->setSoundVolume(c.effectVolume);
        EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), c.effectVolume);
        // Empties the record so that exactly the play below is counted.
        audio->drainPlays();
        c.play();
        auto plays = audio->drainPlays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_TRUE(plays[0].oneShot);
        EXPECT_EQ(plays[0].source, sm->soundFx->gameObject().path());
        EXPECT_NEAR(plays[0].volume, c.heard, 1e-6f);
    }
    // One-shots overlap on soundFx.
    engine.runFrames(10);
    // The frames before this outlast the 0.1 s clips of the table. soundFx has to be silent here,
    // or the two voices counted below could be left over from the cases.
    ASSERT_TRUE(voicesOf(*sm->soundFx).empty());
    SoundManager::PlaySfx(beep);
    SoundManager::PlaySfx(beep);
    EXPECT_EQ(voicesOf(*sm->soundFx).size(), 2u);
}

TEST_F(SoundManagerTest, AListPicksEachOfItsClipsAndAnEmptyListOrNoClipPlaysNothing) {
    SoundManager* sm = ready();
    // Warnings logged during setup are no concern here, so the count is compared with this one and
    // not with 0.
    const int warningsBefore = engine.log().count(rt::LogLevel::Warning);
    const std::vector<Clip> clips{clip("a", 0.1), clip("b", 0.1), clip("c", 0.1)};
    audio->drainPlays();
    std::set<std::string> heard;
    // With three equally likely clips, 60 draws leave one of them out less than once in a billion
    // runs.
    for (int i = 0; i < 60; ++i) SoundManager::PlaySfx(clips, 1.0f);
    for (const auto& p : audio->drainPlays()) heard.insert(p.clip);
    EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));

    SoundManager::PlaySfx(std::vector<Clip>{});
    SoundManager::PlaySfx(std::vector<Clip>{}, 0.5f);
    SoundManager::PlaySfx(Clip{});
    SoundManager::PlayMusic(Clip{}, true);
    sm->PlaySound(nullptr, sm->Music);
    engine.frame();
    EXPECT_TRUE(audio->drainPlays().empty());
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), warningsBefore);
}

TEST_F(SoundManagerTest, NumberedEffectsRestartTheirSourceInsteadOfOverlapping) {
    SoundManager* sm = ready();
    sm->sfxSounds = {clip("s0"), clip("s1"), clip("s2"), clip("win")};
    rt::AudioSource& out = *sm->Sfx[0];
    // The first number picks the clip from sfxSounds, the second the source from Sfx: here "win"
    // on source 0.
    sm->playSfx(3, 0);
    engine.runFrames(30);
    EXPECT_NEAR(out.time(), 30 * kDt, 1e-4f);
    sm->playSfx(3, 0);
    // The clip lasts 5 s and was half a second in, so it was still sounding. One voice at time 0
    // therefore means a restart; an overlapping play would give two.
    auto voices = voicesOf(out);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "win");
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_FLOAT_EQ(out.time(), 0);
    sm->playSfx(1, 0);
    voices = voicesOf(out);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "s1");

    // Indices outside the lists are reported with the field and change nothing.
    sm->playSfx(9, 0);
    // The clip number is valid this time and the source number is not, so each list's own check is
    // reached.
    sm->playSfx(0, 7);
    EXPECT_TRUE(engine.log().contains("field 'sfxSounds' has no entry 9"));
    EXPECT_TRUE(engine.log().contains("field 'Sfx' has no audio source at 7"));
    EXPECT_EQ(voicesOf(out)[0].clip, "s1");
}

TEST_F(SoundManagerTest, CutInMusicReplacesWhatPlaysOnItsSource) {
    SoundManager* sm = ready();
    rt::AudioSource& cut = *sm->musicAudio;
    // The second argument chooses the overload: a bool says whether to loop, a float is a
    // requested volume.
    SoundManager::PlayMusic(clip("boss"), true);
    EXPECT_TRUE(cut.loop);
    engine.runFrames(20);
    SoundManager::PlayMusic(clip("dialog"), false);
    auto voices = voicesOf(cut);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "dialog");
    EXPECT_FALSE(voices[0].loop);

    // The volume is not applied to a music source.
    SoundManager::MusicVolume(0.4f);
    audio->drainPlays();
    // Asks for 0.1, yet the source is heard at the 0.4 set as music volume just above.
    SoundManager::PlayMusic(clip("theme"), 0.1f);
    auto plays = audio->drainPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.4f);
    EXPECT_EQ(voicesOf(cut).size(), 1u);

    engine.runFrames(15);
    // Starts the cut-in track over from 0 and leaves it playing; it does not stop it.
    SoundManager::ResetMusic();
    EXPECT_FLOAT_EQ(cut.time(), 0);
    EXPECT_TRUE(cut.isPlaying());
    // The background music is another source, left alone.
    EXPECT_FALSE(sm->Music->isPlaying());
}

TEST_F(SoundManagerTest, PausingTheMusicMutesItAndTheTrackRunsOn) {
    SoundManager* sm = ready();
    sm->musicClips = {clip("menu"), clip("level")};
    sm->playMusicTrack(1);
    engine.runFrames(30);
    sm->PauseMusic(true);
    auto voices = voicesOf(*sm->Music);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "level");
    // The voice is still there at gain 0. Muting keeps the track's place moving: 30 frames before
    // and 30 during the pause add up to one second, the position found after it.
    EXPECT_FLOAT_EQ(voices[0].gain, 0);
    engine.runFrames(30);
    EXPECT_NEAR(sm->Music->time(), 60 * kDt, 1e-4f);
    sm->PauseMusic(false);
    voices = voicesOf(*sm->Music);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_GT(voices[0].gain, 0);
    EXPECT_NEAR(voices[0].position, 60 * kDt, 1e-4f);

    // Unlike PauseMusic, this really stops the source, so switching it on again begins at 0.
    sm->playMusic(false);
    EXPECT_FALSE(sm->Music->isPlaying());
    sm->playMusic(true);
    EXPECT_TRUE(sm->Music->isPlaying());
    EXPECT_FLOAT_EQ(sm->Music->time(), 0);
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsPlayingAcrossScenes) {
    SoundManager* first = ready();
    first->musicClips = {clip("menu")};
    first->playMusicTrack(0);
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_TRUE(first->gameObject().keepAcrossScenes());

    // The manager is marked to be kept, so its object and its playing voice have to outlive the
    // scene.
    engine.unloadScene();
    engine.frame();
    ASSERT_EQ(SoundManager::Instance.get(), first);
    // A copy from a template is gone before the copy is even handed back.
    EXPECT_EQ(engine.instantiate(*engine.assets().loadTemplate("prefabs/SoundManager")), nullptr);
    // Built in place, it can be seen to get its own effect source in slot 2 all the same.
    rt::GameObject* secondObject = engine.createObject("Second", nullptr, false);
    // Added while the object is off, so the manager does its startup inside setActive(true). By
    // the time that call returns, the object is already marked destroyed.
    SoundManager* second = secondObject->addComponent<SoundManager>();
    secondObject->setActive(true);
    EXPECT_TRUE(secondObject->isDestroyed());
    // These reads come before the next frame, while the destroyed object can still be looked at.
    // raw() compares the bare pointers, as the source behind them belongs to that object.
    ASSERT_EQ(second->Sfx.size(), 3u);
    EXPECT_NE(second->soundFx.raw(), nullptr);
    EXPECT_EQ(second->Sfx[2].raw(), second->soundFx.raw());
    engine.runFrames(10);
    EXPECT_EQ(engine.findObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_TRUE(first->Music->isPlaying());
    // Never restarted: one frame after the scene change and ten more.
    EXPECT_NEAR(first->Music->time(), 11 * kDt, 1e-4f);

    // Destroying the live one leaves no manager.
    engine.destroy(&first->gameObject());
    engine.frame();
    EXPECT_FALSE(SoundManager::Instance);
}

TEST_F(SoundManagerTest, StoredVolumesAreReadATenthOfASecondOfGameTimeAfterStart) {
    struct Case {
        bool stored;
        float music, sound;
    };
    // The second case stores nothing and expects 0 for both, so an absent volume means silence and
    // not full volume. Each case has an engine of its own, apart from the fixture's.
    for (Case c : {Case{true, 0.3f, 0.6f}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.stored ? "stored" : "absent");
        rt::Engine e{rt::EngineConfig{.assetsDir = std::string(PLATFORMER_TEST_DATA) + "/player", .echoLog = false}};
        app::installLayers(e, app::EngineSetup{});
        if (c.stored) {
            e.store().setFloat("MusicVolume", c.music);
            e.store().setFloat("SoundVolume", c.sound);
        }
        SoundManager* sm = e.instantiate(*e.assets().loadTemplate("prefabs/SoundManager"))->getComponent<SoundManager>();
        // A paused game holds the wait.
        e.time().setTimeScale(0);
        // Twenty frames are a third of a second, well past the wait, but at time scale 0 no game
        // time passes and the volume stays at 1.
        e.runFrames(20);
        EXPECT_FLOAT_EQ(sm->Music->volume, 1);
        e.time().setTimeScale(1);
        // Five frames are 0.083 s, just short of the tenth; two more make 0.117 s and the stored
        // volumes are in.
        e.runFrames(5);
        EXPECT_FLOAT_EQ(sm->Music->volume, 1);
        e.runFrames(2);
        EXPECT_FLOAT_EQ(sm->Music->volume, c.music);
        for (const auto& s : sm->Sfx) EXPECT_FLOAT_EQ(s->volume, c.sound);
        EXPECT_FLOAT_EQ(sm->soundFx->volume, c.sound);
        // The cut-in source keeps its own volume.
        EXPECT_FLOAT_EQ(sm->musicAudio->volume, 1);
    }
}

TEST_F(SoundManagerTest, AManagerWithTooFewEffectSourcesSaysSoAndStillHasItsOwn) {
    // The object is active, so the manager starts up as soon as it is added, with its lists still
    // empty.
    SoundManager* sm = engine.createObject("Bare")->addComponent<SoundManager>();
    EXPECT_TRUE(engine.log().contains("field 'Sfx': needs at least 3 entries, has 0"));
    ASSERT_EQ(sm->Sfx.size(), 3u);
    // The list was filled up to three entries: slots 0 and 1 stay empty, and slot 2 holds the
    // source the manager made for itself.
    EXPECT_FALSE(sm->Sfx[0]);
    EXPECT_EQ(sm->Sfx[2].get(), sm->soundFx.get());
    // Has to get past the two empty slots to reach soundFx.
    sm->setSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(sm->soundFx->volume, 0.5f);
    // No music sources in its data: reported, not a crash.
    sm->PauseMusic(true);
    sm->playMusicTrack(0);
    SoundManager::ResetMusic();
    EXPECT_TRUE(engine.log().contains("field 'Music' is empty"));
    EXPECT_TRUE(engine.log().contains("field 'musicAudio' is empty"));
}

TEST_F(SoundManagerTest, WithoutAManagerPlaysDoNothingAndTheSingleClipOnesSaySoOnce) {
    SoundManager* sm = ready();
    engine.destroy(&sm->gameObject());
    engine.frame();
    ASSERT_FALSE(SoundManager::Instance);
    const Clip beep = clip("beep", 0.1);

    // Without a manager there is no engine at hand: the running one's log is told.
    const int warningsBefore = engine.log().count(rt::LogLevel::Warning);
    // The list and music calls say nothing without a manager, so the warning count stays put; the
    // single-clip calls further down are the ones that report.
    SoundManager::PlaySfx(std::vector<Clip>{beep});
    SoundManager::PlayMusic(beep, true);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), warningsBefore);

    SoundManager::PlaySfx(beep);
    SoundManager::PlaySfx(beep, 0.5f);
    // Click shares the report of the two PlaySfx calls: three calls, one warning.
    SoundManager::Click();
    EXPECT_TRUE(engine.log().contains("SoundManager.PlaySfx: there is no SoundManager"));
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), warningsBefore + 1) << "said once, not per call";
    engine.frame();
    EXPECT_TRUE(audio->drainPlays().empty());

    // A new manager clears the report, so that a later absence is told again.
    SoundManager* again = spawn();
    EXPECT_EQ(SoundManager::Instance.get(), again);
}

TEST_F(SoundManagerTest, ASound3DObjectLoopsItsClipOnItsOwnSource) {
    rt::GameObject* o = engine.createObject("Waterfall", nullptr, false);
    auto* src = o->addComponent<rt::AudioSource>();
    // Looping is a setting of the source, made here by the test; Sound3DObject brings the clip.
    src->loop = true;
    auto* s3d = o->addComponent<Sound3DObject>();
    s3d->loop3DSound = clip("water", 0.5);
    o->setActive(true);
    // 45 frames are 0.75 s, longer than the 0.5 s clip, so a voice still sounding has to have
    // looped.
    engine.runFrames(45);
    EXPECT_EQ(s3d->ascr.get(), src);
    auto voices = voicesOf(*src);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "water");
    EXPECT_TRUE(src->isPlaying());

    // Without a source the object says so instead of failing.
    engine.createObject("Mute")->addComponent<Sound3DObject>()->loop3DSound = clip("hum");
    engine.frame();
    EXPECT_TRUE(engine.log().contains("Sound3DObject on 'Mute': the object has no AudioSource"));
}

}  // namespace

namespace {

// A level's music: the chosen world's track, looped on the music source at the stored music
// volume, muted while music is switched off, and left running into the next level of the world.
TEST_F(SoundManagerTest, ALevelPlaysItsWorldsTrackAtTheMusicVolumeAndMutesWhileMusicIsOff) {
    // The music volume is 0.4 and not the 1 that ready() stores, so the gain below can be traced
    // to the store. Both are set before spawn() for the manager to read.
    engine.store().setFloat("SoundVolume", 1);
    engine.store().setFloat("MusicVolume", 0.4f);
    SoundManager* sm = spawn();
    sm->Music->loop = true;
    // The menu comes first, so a world's number is also its track's place in the list: worldN 2
    // picks "world2".
    sm->musicClips = {clip("menu"), clip("world1"), clip("world2"), clip("world3")};
    auto* handler = engine.createObject("Handler")->addComponent<GameHandler>();
    // Set before the WorldMusic is created, which takes its track from this number.
    handler->worldN = 2;
    auto* music = engine.createObject("Music")->addComponent<WorldMusic>();
    engine.runFrames(10);
    EXPECT_EQ(music->track, 2);
    auto voices = voicesOf(*sm->Music);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "world2");
    EXPECT_TRUE(sm->Music->loop);
    EXPECT_NEAR(voices[0].gain, 0.4f, 1e-5f);

    // Changed without telling anyone: one frame is enough for the level's music to notice and
    // mute. The flag is static and outlives this test, so it is switched back on below.
    GlobalValue::isMusic = false;
    engine.frame();
    EXPECT_FLOAT_EQ(voicesOf(*sm->Music)[0].gain, 0);
    GlobalValue::isMusic = true;
    engine.frame();
    EXPECT_NEAR(voicesOf(*sm->Music)[0].gain, 0.4f, 1e-5f);

    // The next level of the same world: the track runs on instead of starting over.
    const float before = sm->Music->time();
    // The old level's music object goes while its track keeps playing on the manager's source,
    // which belongs to neither level.
    engine.destroy(&music->gameObject());
    engine.createObject("Music")->addComponent<WorldMusic>();
    engine.runFrames(2);
    // A track started over would be at most two frames in, so a time beyond the earlier one shows
    // that it ran on.
    EXPECT_GT(sm->Music->time(), before);
    engine.destroy(&handler->gameObject());
    engine.frame();
}

}  // namespace
