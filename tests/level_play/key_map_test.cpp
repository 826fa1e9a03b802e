// The keys in force for the six bound actions: the defaults (the bindings object's key, the
// arrows and the pad), the player's stored choice, which outlives the run, and bad stored data.
#include "game_data/key_map.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "game_data/default_value.hpp"
#include "game_data/default_value_keyboard.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/input/input.hpp"
#include "runtime/storage/store.hpp"

namespace {

using rt::Key;
using Keys = std::vector<Key>;

// Copies the range that keys() gives into a vector, so that a whole list, order included, can be
// compared with EXPECT_EQ. The map is asked again on each call, so a rebinding made in between
// shows.
Keys keysOf(KeyAction a) {
    const auto k = currentKeyMap().keys(a);
    return Keys(k.begin(), k.end());
}

// The defaults object is absent until a test calls addDefaults(), so a test can look at the
// bindings both without and with it.
class KeyMapTest : public ::testing::Test {
protected:
    KeyMapTest() : engine(rt::EngineConfig{.echoLog = false}) {}
    ~KeyMapTest() override {
        // The object is destroyed and one more frame run while the engine member still exists;
        // tests that never added the defaults skip the first step.
        if (defaults) engine.destroy(&defaults->gameObject());
        engine.frame();
    }
    // The game scene's defaults: A, D, S, Space, X, Escape.
    DefaultValue* addDefaults() {
        defaults = engine.createObject("Defaults")->addComponent<DefaultValue>();
        defaults->keyMoveLeft = Key::A;
        defaults->keyMoveRight = Key::D;
        defaults->keyMoveDown = Key::S;
        defaults->keyJump = Key::Space;
        defaults->keyNormalBullet = Key::X;
        defaults->keyPause = Key::Escape;
        return defaults;
    }
    // Sends the press and then begins the input frame in which it counts. No release is sent, so a
    // tapped key stays down during later taps.
    void tap(Key k) {
        engine.input().keyDown(k);
        engine.input().beginFrame();
    }

    rt::Engine engine;
    DefaultValue* defaults = nullptr;
};

// The expected lists are ordered: withDefaults is the bound key followed by exactly the entries of
// withoutObject.
struct DefaultCase {
    KeyAction action;
    Keys withDefaults;
    Keys withoutObject;
};

TEST_F(KeyMapTest, EachActionAnswersToItsBoundKeyItsArrowAndThePad) {
    const DefaultCase cases[] = {
        {KeyAction::MoveLeft, {Key::A, Key::LeftArrow, Key::PadDpadLeft, Key::PadStickLeft},
         {Key::LeftArrow, Key::PadDpadLeft, Key::PadStickLeft}},
        {KeyAction::MoveRight, {Key::D, Key::RightArrow, Key::PadDpadRight, Key::PadStickRight},
         {Key::RightArrow, Key::PadDpadRight, Key::PadStickRight}},
        {KeyAction::MoveDown, {Key::S, Key::DownArrow, Key::PadDpadDown, Key::PadStickDown},
         {Key::DownArrow, Key::PadDpadDown, Key::PadStickDown}},
        {KeyAction::Jump, {Key::Space, Key::UpArrow, Key::PadA}, {Key::UpArrow, Key::PadA}},
        {KeyAction::NormalBullet, {Key::X, Key::PadX}, {Key::PadX}},
        {KeyAction::Pause, {Key::Escape, Key::PadStart}, {Key::PadStart}},
    };
    // This pass has to come before addDefaults(), since it checks the keys in force while no
    // bindings object exists.
    for (const auto& c : cases) EXPECT_EQ(keysOf(c.action), c.withoutObject) << KeyMap::fieldName(c.action);
    addDefaults();
    for (const auto& c : cases) EXPECT_EQ(keysOf(c.action), c.withDefaults) << KeyMap::fieldName(c.action);

    // A bound key that is also a built-in one is listed once; a changed field is seen at once.
    defaults->keyJump = Key::UpArrow;
    // Simply putting the bound key in front would give UpArrow, UpArrow, PadA.
    EXPECT_EQ(keysOf(KeyAction::Jump), (Keys{Key::UpArrow, Key::PadA}));
    // A key name the data got wrong loads as none (the loader reports it): the arrow and the
    // pad still jump.
    defaults->keyJump = Key::None;
    EXPECT_EQ(keysOf(KeyAction::Jump), (Keys{Key::UpArrow, Key::PadA}));
}

TEST_F(KeyMapTest, AStoredChoiceReplacesTheDefaultsAndDrivesTheAction) {
    addDefaults();
    // A choice replaces the whole list, so the arrow and PadA go along with Space.
    ASSERT_TRUE(rebindKeys(engine, KeyAction::Jump, Keys{Key::Z, Key::PadB}));
    // The choice is stored as key names in the given order, joined by one space.
    EXPECT_EQ(engine.store().getString("KeyBinding.keyJump"), "Z PadB");
    EXPECT_EQ(keysOf(KeyAction::Jump), (Keys{Key::Z, Key::PadB}));

    tap(Key::Z);
    EXPECT_TRUE(currentKeyMap().pressed(engine.input(), KeyAction::Jump));
    tap(Key::Space);
    // Z is still held here but was not pressed in this frame, so the check also shows that
    // pressed() does not count a held key.
    EXPECT_FALSE(currentKeyMap().pressed(engine.input(), KeyAction::Jump)) << "the old key no longer jumps";

    // Several actions may share a key (P pauses and throws).
    ASSERT_TRUE(rebindKeysByName(engine, "keyPause", "P"));
    // Names may be parted by a comma as well as by spaces: "P, X" is read as P and X.
    ASSERT_TRUE(rebindKeysByName(engine, "keyNormalBullet", "P, X"));
    EXPECT_EQ(keysOf(KeyAction::Pause), (Keys{Key::P}));
    EXPECT_EQ(keysOf(KeyAction::NormalBullet), (Keys{Key::P, Key::X}));

    resetKeyBinding(engine, KeyAction::Jump);
    // A reset removes the stored entry instead of writing the default keys into it.
    EXPECT_FALSE(engine.store().hasKey("KeyBinding.keyJump"));
    EXPECT_EQ(keysOf(KeyAction::Jump), (Keys{Key::Space, Key::UpArrow, Key::PadA}));
}

TEST_F(KeyMapTest, AChoiceThatWouldLeaveNoKeyOrNamesUnknownKeysChangesNothing) {
    addDefaults();
    EXPECT_FALSE(rebindKeys(engine, KeyAction::Jump, Keys{}));
    // A list holding nothing but None counts as empty.
    EXPECT_FALSE(rebindKeys(engine, KeyAction::Jump, Keys{Key::None}));
    // One unknown name refuses the whole choice; the valid Z beside it is not taken either.
    EXPECT_FALSE(rebindKeysByName(engine, "keyJump", "Z Banana"));
    EXPECT_TRUE(engine.log().contains("\"Banana\"")) << "the unknown key is named";
    EXPECT_FALSE(rebindKeysByName(engine, "keyFly", "Z"));
    EXPECT_TRUE(engine.log().contains("\"keyFly\""));
    // Both the store and the keys in force are checked, as a refused choice must leave neither
    // changed.
    EXPECT_FALSE(engine.store().hasKey("KeyBinding.keyJump"));
    EXPECT_EQ(keysOf(KeyAction::Jump), (Keys{Key::Space, Key::UpArrow, Key::PadA}));
}

struct StoredCase {
    const char* what;
    std::string text;  // empty with asInt: an integer is stored instead
    bool asInt;
    const char* logged;
};

TEST_F(KeyMapTest, BadStoredBindingsAreReportedByNameAndTheDefaultsKept) {
    const StoredCase cases[] = {
        {"an unknown key among good ones", "Z Banana", false, "stored key binding \"KeyBinding.keyJump\": unknown key \"Banana\"; the default keys are kept (Space UpArrow PadA)"},
        {"no key at all", " , ", false, "stored key binding \"KeyBinding.keyJump\" names no key"},
        {"a number", "", true, "stored key binding \"KeyBinding.keyJump\" is not a list of key names"},
    };
    addDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the type matters here: the entry exists but holds no text.
        if (c.asInt) engine.store().setInt("KeyBinding.keyJump", 7);
        else engine.store().setString("KeyBinding.keyJump", c.text);
        // The store was written directly, not through rebindKeys(), so the key map has to be told
        // to read it again.
        keyBindingsChanged();  // as at the next start, which reads the store again
        EXPECT_EQ(keysOf(KeyAction::Jump), (Keys{Key::Space, Key::UpArrow, Key::PadA}));
        // The log is not emptied between cases, but the three fragments differ, so a message from
        // an earlier case cannot satisfy a later one.
        EXPECT_TRUE(engine.log().contains(c.logged)) << engine.log().count(rt::LogLevel::Warning);
        EXPECT_EQ(keysOf(KeyAction::MoveLeft).front(), Key::A) << "the other bindings are untouched";
    }
}

TEST(KeyMapStored, TheChoiceOutlivesTheRun) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("key_map_test_" + std::to_string(::getpid()) + ".sqlite")).string();
    std::filesystem::remove(path);
    {
        // The enclosing block ends this engine before the second one opens the same file.
        rt::Engine run1(rt::EngineConfig{.prefsPath = path, .echoLog = false});
        run1.createObject("Keys")->addComponent<DefaultValueKeyboard>()->keyJump = Key::Space;
        ASSERT_TRUE(rebindKeysByName(run1, "keyJump", "Z"));
    }
    {
        rt::Engine run2(rt::EngineConfig{.prefsPath = path, .echoLog = false});
        run2.createObject("Keys")->addComponent<DefaultValueKeyboard>()->keyJump = Key::Space;
        // Space is the default in this run too, so getting Z alone shows that the stored choice
        // was read back and won.
        EXPECT_EQ(keysOf(KeyAction::Jump), (Keys{Key::Z}));
    }
    std::filesystem::remove(path);
    // SQLite may leave these write-ahead log files beside the database; removing a file that does
    // not exist is no error.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

}  // namespace
