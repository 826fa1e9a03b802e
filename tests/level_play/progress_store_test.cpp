// The progress store: GlobalValue's keys, defaults and clamping over a real store, its binding
// to the engine, wrong-typed values, persistence across a restart, the two defaults objects
// with the key bindings they give, and the reset and unlock-all buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/engine_setup.hpp"
#include "game_data/default_value.hpp"
#include "game_data/default_value_keyboard.hpp"
#include "game_data/global_value.hpp"
#include "game_data/key_bindings.hpp"
#include "level_play/reset_data.hpp"
#include "runtime/assets/scenes.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/storage/store.hpp"
#include "services/sound_manager.hpp"

namespace {

// Counts warnings in the pending log that hold the key between single quotes. The quotes keep one
// key from matching inside another: 'Scroll' is not found in a message about 'AteScroll-11'.
int countWarningsNaming(rt::Engine& engine, const std::string& key) {
    int n = 0;
    for (const auto& e : engine.log().pending())
        if (e.level == rt::LogLevel::Warning && e.message.find("'" + key + "'") != std::string::npos) ++n;
    return n;
}

// Attaches the engine and puts the run-only values back afterwards, so that no test leaks its
// dart cap or level number into another.
class ProgressFixture : public ::testing::Test {
protected:
    // The body runs once all members exist, so the facade is bound to a finished engine. Derived
    // fixtures pass an assets directory when their tests load scenes.
    explicit ProgressFixture(std::string assetsDir = {})
        : engine(rt::EngineConfig{.assetsDir = std::move(assetsDir), .echoLog = false}) {
        GlobalValue::attach(&engine);
    }
    // The body of a destructor runs before the members are destroyed, so the binding is dropped
    // while the engine is still alive and the saved values can still be read.
    ~ProgressFixture() override {
        GlobalValue::detach();
        GlobalValue::levelPlaying = saved.levelPlaying;
        GlobalValue::normalBulletLimited = saved.normalBulletLimited;
        GlobalValue::Coins = saved.Coins;
    }

    // Creates the object inactive so that both fields are set before activation wakes the
    // component. The coin default can be read right away, but the dart cap reaches GlobalValue
    // only once a frame has run.
    DefaultValue* addDefaults(int defaultCoin = 100, int cap = 6) {
        rt::GameObject* obj = engine.createObject("Defaults", nullptr, false);
        auto* d = obj->addComponent<DefaultValue>();
        d->defaultCoin = defaultCoin;
        d->normalBulletLimited = cap;
        obj->setActive(true);
        return d;
    }

    // The initializers read the globals while the fixture is being built. A derived constructor
    // that changes one, as GlobalValueTest does with the cap, runs later, so the value from before
    // the test is what gets restored.
    struct Saved {
        int levelPlaying = GlobalValue::levelPlaying;
        int normalBulletLimited = GlobalValue::normalBulletLimited;
        std::string Coins = GlobalValue::Coins;
    } saved;
    // Declared after saved, so the globals are copied before the engine is constructed and the
    // engine is destroyed first.
    rt::Engine engine;
    rt::Store& store() { return engine.store(); }
};

class GlobalValueTest : public ProgressFixture {
protected:
    // Pins the cap, since the clamping tests expect exact results: a stored 9 must read as 6. The
    // base fixture has already saved the earlier cap.
    GlobalValueTest() { GlobalValue::normalBulletLimited = 6; }
};

// Covers the order in which the coin count is chosen: the stored value, then the defaults object's
// defaultCoin, then 99999. The last check also shows that reading a missing key logs no warning.
TEST_F(GlobalValueTest, AFreshStoreReadsEveryKeyDefault) {
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    EXPECT_EQ(GlobalValue::Bullets(), 3);
    EXPECT_EQ(GlobalValue::LevelHighest(), 1);
    EXPECT_EQ(GlobalValue::Scroll(), 0);
    EXPECT_EQ(GlobalValue::SavedCoins(), 99999) << "without the game defaults object";
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1));

    DefaultValue* d = addDefaults();
    EXPECT_EQ(GlobalValue::SavedCoins(), 100) << "the defaults object's defaultCoin";
    // No frame runs between this change and the read, so defaultCoin is looked up on each read,
    // unlike the dart cap, which is copied once.
    d->defaultCoin = 250;
    EXPECT_EQ(GlobalValue::SavedCoins(), 250);
    store().setInt("Coins", 7);
    EXPECT_EQ(GlobalValue::SavedCoins(), 7) << "a stored value wins over every default";
    EXPECT_EQ(engine.log().count(rt::LogLevel::Warning), 0);
}

// Separates rules applied on writing from rules applied on reading by checking the raw store and
// the facade after each set.
TEST_F(GlobalValueTest, SetsWriteTheStoreAtOnceWithTheirRules) {
    struct Case {
        const char* key;
        void (*set)(int);
        int (*get)();
        int written;
        int stored;
        int read;
    };
    // Lives are raised to 0 when written, so -4 is stored as 0, and have no upper limit at 1005.
    // Coins may go negative. Bullets are stored as given and clamped to 0..cap only when read: 9
    // stays 9 in the store but reads as 6, and -1 reads as 0.
    const Case cases[] = {
        {"SaveLives", GlobalValue::SetSaveLives, GlobalValue::SaveLives, -4, 0, 0},
        {"SaveLives", GlobalValue::SetSaveLives, GlobalValue::SaveLives, 1005, 1005, 1005},
        {"Coins", GlobalValue::SetSavedCoins, GlobalValue::SavedCoins, -30, -30, -30},
        {"Bullets", GlobalValue::SetBullets, GlobalValue::Bullets, 9, 9, 6},
        {"Bullets", GlobalValue::SetBullets, GlobalValue::Bullets, -1, -1, 0},
        {"Bullets", GlobalValue::SetBullets, GlobalValue::Bullets, 5, 5, 5},
        {"Scroll", GlobalValue::SetScroll, GlobalValue::Scroll, 4, 4, 4},
        {"LevelHighest", GlobalValue::SetLevelHighest, GlobalValue::LevelHighest, 12, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.written));
        c.set(c.written);
        // The fallback 12345 matches no row, so a key that was never written fails here instead of
        // passing by chance.
        EXPECT_EQ(store().getInt(c.key, 12345), c.stored);
        EXPECT_EQ(c.get(), c.read);
        // Setting the value held again costs the file nothing.
        const auto commits = store().commits();
        // In the first row the repeated -4 becomes 0 again, which is what the store already holds,
        // so the comparison has to be made with the clamped value.
        c.set(c.written);
        EXPECT_EQ(store().commits(), commits);
    }
    // A value written past the facade is read at once: nothing is cached.
    store().setInt("SaveLives", 2);
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
}

// The key is taken from GlobalValue::Coins at the time of the call. The fixture puts the old name
// back, since the string is shared by all tests in the process.
TEST_F(GlobalValueTest, TheCoinsKeyIsTheOneNamedByCoins) {
    GlobalValue::Coins = "Gold";
    GlobalValue::SetSavedCoins(55);
    EXPECT_EQ(store().getInt("Gold"), 55);
    EXPECT_FALSE(store().hasKey("Coins"));
}

// The stored 9 never changes here; only the cap does. It reads as 6 under cap 6, as 9 under cap
// 10, and as 0 under a negative cap.
TEST_F(GlobalValueTest, TheDartCapComesFromTheDefaultsObject) {
    store().setInt("Bullets", 9);
    EXPECT_EQ(GlobalValue::Bullets(), 6);
    DefaultValue* d = addDefaults(100, 10);
    EXPECT_EQ(GlobalValue::getDartLimited(), 6) << "handed over before the first frame, not when created";
    engine.frame();
    EXPECT_EQ(GlobalValue::getDartLimited(), 10);
    EXPECT_EQ(GlobalValue::Bullets(), 9);
    d->normalBulletLimited = 2;
    EXPECT_EQ(GlobalValue::Bullets(), 9) << "copied once, not followed";

    GlobalValue::normalBulletLimited = -3;  // bad data must not turn the clamp around
    // A plain minimum with the cap would give -3 here; the lower bound of 0 has to win.
    EXPECT_EQ(GlobalValue::Bullets(), 0);
}

// A scroll key is "AteScroll", the level and the scroll number run together. With no level chosen
// the level is -1, so scroll 2 gives "AteScroll-12".
TEST_F(GlobalValueTest, ScrollKeysJoinLevelAndScrollWithoutSeparators) {
    // The literal keys below are built from this level, so a value leaked from another test would
    // make them wrong; stop at once in that case.
    ASSERT_EQ(GlobalValue::levelPlaying, -1);
    store().setInt("AteScroll-12", 1);
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(2));
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1));

    GlobalValue::SetScrollLevelAte(3);
    EXPECT_EQ(store().getInt("AteScroll-13"), 1);

    GlobalValue::levelPlaying = 5;
    GlobalValue::SetScrollLevelAte(3);
    EXPECT_EQ(store().getInt("AteScroll53"), 1);
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(3));
    // The two-argument form names the level itself and ignores levelPlaying; here both lead to
    // "AteScroll53".
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(5, 3));
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(2)) << "the level -1 scrolls are not this level's";

    // Level 1 scroll 12 and level 11 scroll 2 are the same key.
    GlobalValue::levelPlaying = 1;
    GlobalValue::SetScrollLevelAte(12);
    EXPECT_TRUE(store().hasKey("AteScroll112"));
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(11, 2));

    store().setInt("AteScroll77", 2);
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(7, 7)) << "only 1 means taken";
}

// Neither value is converted: the float 2.5 does not read as 2 darts, and the string "1" does not
// count as a taken scroll.
TEST_F(GlobalValueTest, AWrongTypedValueReadsAsTheDefaultWithOneWarningPerKey) {
    store().setString("SaveLives", "lots");
    store().setFloat("Bullets", 2.5f);
    store().setString("AteScroll-11", "1");
    store().setInt("Scroll", 3);
    // Three rounds of reads must still leave one warning per key, because getters may be called
    // over and over during play.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GlobalValue::SaveLives(), 6);
        EXPECT_EQ(GlobalValue::Bullets(), 3);
        EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1));
        EXPECT_EQ(GlobalValue::Scroll(), 3);
    }
    EXPECT_EQ(countWarningsNaming(engine, "SaveLives"), 1);
    EXPECT_EQ(countWarningsNaming(engine, "Bullets"), 1);
    EXPECT_EQ(countWarningsNaming(engine, "AteScroll-11"), 1);
    // Scroll holds an int, so it is the control: reading a value of the right type reports
    // nothing.
    EXPECT_EQ(countWarningsNaming(engine, "Scroll"), 0);
    EXPECT_TRUE(engine.log().contains("holds a string"));
    EXPECT_TRUE(engine.log().contains("holds a float"));
    EXPECT_EQ(store().getString("SaveLives"), "lots") << "the stored value is left alone";

    // A set of the right type repairs the key.
    GlobalValue::SetSaveLives(2);
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
}

// Uses no fixture, since the fixture would attach an engine. The message goes to stderr because
// there is no engine log to take it.
TEST(GlobalValueBinding, WithoutAnEngineReadsGiveDefaultsAndWritesAreReported) {
    GlobalValue::detach();
    ASSERT_FALSE(GlobalValue::attached());
    testing::internal::CaptureStderr();
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    EXPECT_EQ(GlobalValue::LevelHighest(), 1);
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(4, 4));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "reads log nothing";

    // Fetching the captured text ends the capture, so a new one is started and the write's message
    // is kept apart from the silent reads.
    testing::internal::CaptureStderr();
    GlobalValue::SetSaveLives(3);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("SaveLives"), std::string::npos) << err;
    EXPECT_NE(err.find("no engine is attached"), std::string::npos) << err;
}

// Nests two engine lifetimes to show that there is a single binding, not a stack: when the second
// engine dies the facade is left unbound and does not return to the first.
TEST(GlobalValueBinding, TheBindingEndsWithItsEngineAndFollowsTheLastAttach) {
    {
        rt::Engine first(rt::EngineConfig{.echoLog = false});
        GlobalValue::attach(&first);
        GlobalValue::SetScroll(8);
        {
            rt::Engine second(rt::EngineConfig{.echoLog = false});
            GlobalValue::attach(&second);
            EXPECT_EQ(GlobalValue::Scroll(), 0) << "each engine has its own store";
            GlobalValue::SetScroll(2);
        }
        EXPECT_FALSE(GlobalValue::attached()) << "destroying the attached engine ends the binding";
        // The 2 written while the second engine was attached went to that engine's store, so the
        // first still holds 8.
        EXPECT_EQ(first.store().getInt("Scroll"), 8);
        GlobalValue::attach(&first);
        EXPECT_EQ(GlobalValue::Scroll(), 8) << "attaching again works";
    }
    EXPECT_FALSE(GlobalValue::attached());
    testing::internal::CaptureStderr();
    EXPECT_EQ(GlobalValue::Scroll(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The two inner blocks stand for two runs of the game. The first engine must be destroyed before
// the second opens the same file, so the values can only come from disk.
TEST(ProgressStore, ValuesSurviveARestart) {
    namespace fs = std::filesystem;
    // The clock count in the name keeps a file left by an earlier run from supplying the values.
    const fs::path file = fs::temp_directory_path() /
                          ("progress_restart_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                           ".sqlite");
    // There is no fixture here to restore the level, so it is saved and put back by hand.
    const int savedLevel = GlobalValue::levelPlaying;
    GlobalValue::levelPlaying = 3;
    {
        rt::Engine engine(rt::EngineConfig{.prefsPath = file.string(), .echoLog = false});
        ASSERT_TRUE(engine.store().isPersistent());
        GlobalValue::attach(&engine);
        GlobalValue::SetSaveLives(2);
        GlobalValue::SetSavedCoins(-15);
        GlobalValue::SetBullets(4);
        GlobalValue::SetLevelHighest(7);
        GlobalValue::SetScrollLevelAte(1);
    }
    {
        rt::Engine engine(rt::EngineConfig{.prefsPath = file.string(), .echoLog = false});
        GlobalValue::attach(&engine);
        EXPECT_EQ(GlobalValue::SaveLives(), 2);
        EXPECT_EQ(GlobalValue::SavedCoins(), -15);
        EXPECT_EQ(GlobalValue::Bullets(), 4);
        EXPECT_EQ(GlobalValue::LevelHighest(), 7);
        // SetScrollLevelAte(1) ran with level 3, so the key on disk is "AteScroll31"; naming the
        // level explicitly must find it.
        EXPECT_TRUE(GlobalValue::IsScrollLevelAte(3, 1));
        EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
        GlobalValue::detach();
    }
    GlobalValue::levelPlaying = savedLevel;
    // With an error code the removal does not throw, so a failed cleanup cannot fail the test.
    std::error_code ec;
    fs::remove(file, ec);
}

// ---- the defaults objects and the bindings

class DefaultValueTest : public ProgressFixture {
protected:
    // The scene list must be read before a scene can be loaded by name. EXPECT is used because the
    // ASSERT macros return from the function, which a constructor does not allow.
    DefaultValueTest() : ProgressFixture(std::string(PLATFORMER_TEST_DATA) + "/progress") {
        EXPECT_TRUE(engine.scenes().readList());
    }
    // The key is set while the object is inactive, before the component wakes. If game defaults
    // already exist, the component removes itself during setActive, so hold the result in an
    // rt::Ref when that can happen.
    DefaultValueKeyboard* addKeyboard(rt::Key jump) {
        rt::GameObject* obj = engine.createObject("Keyboard", nullptr, false);
        auto* k = obj->addComponent<DefaultValueKeyboard>();
        k->keyJump = jump;
        obj->setActive(true);
        return k;
    }
};

// The Level scene supplies cap 10 and 40 coins, the Menu scene cap 4 and 250 coins. Seeing 10 and
// 40 after the change proves that the copy neither replaced the first object nor handed over its
// own values.
TEST_F(DefaultValueTest, TheFirstDefaultsObjectLastsTheRunAndLaterCopiesRemoveThemselves) {
    ASSERT_TRUE(engine.scenes().loadNow("Level"));
    engine.frame();
    DefaultValue* first = DefaultValue::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Defaults");
    EXPECT_EQ(GlobalValue::normalBulletLimited, 10);
    EXPECT_EQ(first->defaultCoin, 40);
    EXPECT_TRUE(first->defaultBulletMax);
    EXPECT_EQ(first->livePrice, 25);
    EXPECT_EQ(first->bulletPrice, 5);

    engine.scenes().load("Menu");  // brings a copy with cap 4 and 250 coins
    // The load goes on in the background, so it needs a few frames; they also give the copy time
    // to remove itself.
    engine.runFrames(3);
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
    EXPECT_EQ(engine.find("Hero"), nullptr) << "the level itself is gone";
    EXPECT_EQ(DefaultValue::Instance.get(), first);
    EXPECT_EQ(engine.findObjectsOfType<DefaultValue>().size(), 1u);
    EXPECT_EQ(GlobalValue::normalBulletLimited, 10);
    EXPECT_EQ(GlobalValue::SavedCoins(), 40);
}

// Goes through the three states of currentKeyBindings: no object, the keyboard object alone, and
// the game defaults present. W, Space and Q are different jump keys, so each check shows which
// object answered.
TEST_F(DefaultValueTest, KeyboardDefaultsGiveWayToTheGameDefaults) {
    EXPECT_FALSE(currentKeyBindings().has_value()) << "neither object: no bindings";

    DefaultValueKeyboard* alone = addKeyboard(rt::Key::W);
    EXPECT_EQ(DefaultValueKeyboard::Instance.get(), alone);
    ASSERT_TRUE(currentKeyBindings().has_value());
    EXPECT_EQ(currentKeyBindings()->keyJump, rt::Key::W);

    // The level brings the game defaults; the keyboard object leaves with the old scene.
    ASSERT_TRUE(engine.scenes().loadNow("Level"));
    ASSERT_NE(DefaultValue::Instance.get(), nullptr);
    EXPECT_EQ(DefaultValueKeyboard::Instance.get(), nullptr);
    const std::optional<KeyBindings> keys = currentKeyBindings();
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(keys->keyMoveLeft, rt::Key::A);
    EXPECT_EQ(keys->keyMoveRight, rt::Key::D);
    EXPECT_EQ(keys->keyMoveDown, rt::Key::S);
    EXPECT_EQ(keys->keyJump, rt::Key::Space);
    EXPECT_EQ(keys->keyNormalBullet, rt::Key::F);
    EXPECT_EQ(keys->keyPause, rt::Key::Escape);

    // The Ref is what makes the check possible: it turns empty when its component is destroyed,
    // while a raw pointer would still look set.
    rt::Ref<DefaultValueKeyboard> late = addKeyboard(rt::Key::Q);
    EXPECT_FALSE(late) << "a keyboard object created while the game defaults exist removes itself";
    EXPECT_EQ(DefaultValueKeyboard::Instance.get(), nullptr);
    engine.frame();
    EXPECT_EQ(engine.find("Keyboard"), nullptr);
    EXPECT_EQ(currentKeyBindings()->keyJump, rt::Key::Space);
}

// Creation order matters. A keyboard object made before the game defaults stays alive beside them
// and is only outranked; one made after them removes itself.
TEST_F(DefaultValueTest, BindingsFallBackToTheKeyboardObjectWhenTheDefaultsGo) {
    DefaultValueKeyboard* keyboard = addKeyboard(rt::Key::W);
    DefaultValue* d = addDefaults();
    d->keyJump = rt::Key::Space;
    EXPECT_EQ(currentKeyBindings()->keyJump, rt::Key::Space);
    engine.destroy(&d->gameObject());
    // No frame runs after the destroy, so the game defaults must stop answering at once.
    EXPECT_EQ(currentKeyBindings()->keyJump, rt::Key::W);
    EXPECT_EQ(DefaultValueKeyboard::Instance.get(), keyboard);
}

// ---- the reset buttons

class ResetDataTest : public ProgressFixture {
protected:
    ResetDataTest() : ProgressFixture(std::string(PLATFORMER_TEST_DATA) + "/progress") {
        EXPECT_TRUE(engine.scenes().readList());
    }
    // The frame after loading lets the menu start, which records FirstTimeGameRun and the volumes.
    // The returned pointer dies with the scene, so tests that wait for a reload keep an rt::Ref
    // instead.
    ResetData* openMenu() {
        EXPECT_TRUE(engine.scenes().loadNow("Menu"));
        engine.frame();
        return engine.findObjectOfType<ResetData>();
    }
    // Until the scene has been built again (a background load takes a few frames).
    bool reloaded(const rt::Ref<ResetData>& old) {
        // Stops as soon as the old component is gone, and gives up after ten frames so that a
        // reload that never comes fails the test instead of hanging it.
        for (int i = 0; i < 10 && old; ++i) engine.frame();
        // Both halves are needed: an empty Ref alone would also fit a scene that was unloaded and
        // not built again.
        return !old && engine.findObjectOfType<ResetData>() != nullptr;
    }
};

TEST_F(ResetDataTest, ResetEmptiesTheStoreAndReloadsTheMenuAsAFirstRun) {
    ResetData* buttons = openMenu();
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(store().getInt("FirstTimeGameRun"), 1) << "the menu's first start was recorded";
    GlobalValue::SetSaveLives(1);
    GlobalValue::SetSavedCoins(5);
    GlobalValue::SetScrollLevelAte(2);
    store().setString("Time", "01:02");
    store().setFloat("MusicVolume", 0.3f);
    // Mixes ints, a string and floats, keys written above and keys written by the menu itself, so
    // a reset that removed only some known keys or one type would be caught.
    const char* keys[] = {"SaveLives", "Coins", "AteScroll-12", "Time", "MusicVolume", "SoundVolume", "FirstTimeGameRun"};

    rt::Ref<ResetData> old = buttons;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(buttons->call("Reset"));
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("SoundManager"), std::string::npos)
        << "no click is asked for without a sound manager";
    // Checked before any frame runs, because the reloaded menu writes FirstTimeGameRun and the
    // volumes again.
    for (const char* k : keys) EXPECT_FALSE(store().hasKey(k)) << k;
    EXPECT_EQ(GlobalValue::SaveLives(), 6);

    ASSERT_TRUE(reloaded(old));
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
    EXPECT_EQ(store().getInt("FirstTimeGameRun"), 1);
    // The 0.3 set above is gone and the menu has written its first-run volume, which shows that
    // the start code ran anew.
    EXPECT_FLOAT_EQ(store().getFloat("MusicVolume"), 1.0f);
    EXPECT_FLOAT_EQ(store().getFloat("SoundVolume"), 1.0f);
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 0);
}

// Each level's key is its bare number, "1" to "99". The checks on "0" and "100" fix both ends of
// the range.
TEST_F(ResetDataTest, UnlockAllOpensEveryWorldAndLevel) {
    ResetData* buttons = openMenu();
    ASSERT_NE(buttons, nullptr);
    GlobalValue::SetSaveLives(3);
    rt::Ref<ResetData> old = buttons;
    ASSERT_TRUE(buttons->call("UnlockAll"));
    EXPECT_EQ(store().getInt("WorldReached"), 2147483647);
    EXPECT_EQ(GlobalValue::LevelHighest(), 9999);
    for (int level = 1; level <= 99; ++level) EXPECT_EQ(store().getInt(std::to_string(level)), 10000) << level;
    EXPECT_FALSE(store().hasKey("0"));
    EXPECT_FALSE(store().hasKey("100"));
    EXPECT_EQ(GlobalValue::SaveLives(), 3) << "other progress is kept";
    EXPECT_TRUE(reloaded(old));
}

TEST_F(ResetDataTest, TheButtonsClickThroughTheSoundManager) {
    app::installLayers(engine, app::EngineSetup{});
    ResetData* buttons = openMenu();
    ASSERT_NE(buttons, nullptr);
    rt::GameObject* obj = engine.createObject("Sound", nullptr, false);
    auto* sound = obj->addComponent<SoundManager>();
    sound->Sfx.resize(3);
    // 4410 samples at 44100 Hz in one channel last a tenth of a second.
    sound->soundClick = std::make_shared<rt::AudioClip>("click", 44100, 1, std::vector<float>(4410, 0.1f));
    obj->setActive(true);
    ASSERT_EQ(SoundManager::Instance.get(), sound);

    // Matches the clip and the path of the source that plays it, so other sounds in the menu are
    // not counted.
    auto clicks = [&] {
        int n = 0;
        for (const auto& v : rt::Audio::of(engine).voices())
            if (v.clip == "click" && v.source == sound->soundFx->gameObject().path()) ++n;
        return n;
    };
    ASSERT_EQ(clicks(), 0);
    ASSERT_TRUE(buttons->call("UnlockAll"));
    EXPECT_EQ(clicks(), 1);
    // No frame has run since UnlockAll asked for a reload, so the buttons still exist and the
    // first click is still among the voices, which makes the count 2.
    ASSERT_TRUE(buttons->call("Reset"));
    EXPECT_EQ(clicks(), 2);
}

// The object stands in the engine's starting scene, which the scene list does not name, so there
// is nothing to load again.
TEST_F(ResetDataTest, ASceneOutsideTheListIsNotReloadedButTheStoreIsStillCleared) {
    store().setInt("SaveLives", 2);
    rt::GameObject* obj = engine.createObject("Buttons");
    auto* buttons = obj->addComponent<ResetData>();
    buttons->Reset();
    EXPECT_FALSE(store().hasKey("SaveLives"));
    EXPECT_TRUE(engine.log().contains("not in the scene list")) << "the button names why nothing reloads";
    // A reload would need a few frames to show, so the object is looked for only after five.
    engine.runFrames(5);
    EXPECT_NE(engine.find("Buttons"), nullptr);
}

}  // namespace
