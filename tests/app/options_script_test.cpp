// Command-line options and the parsing of scripts.
#include <gtest/gtest.h>

#include "app/options.hpp"
#include "app/script.hpp"

namespace {

// An empty result means the options were refused, and err then holds the message.
std::optional<app::Options> parse(std::vector<std::string> args, std::string& err) {
    return app::parseOptions(args, err);
}

TEST(Options, EveryOptionIsRead) {
    std::string err;
    auto o = parse({"--headless", "--scene", "GameScene", "--world", "1", "--level", "2", "--frames", "30",
                    "--script", "s.txt", "--seed", "7", "--prefs", "p.db", "--assets", "a", "--fixed-dt", "0.02",
                    "--record", "r.txt", "--window", "800x600", "--mute", "--show-fps", "--fullscreen", "--dev"},
                   err);
    // Fatal, because the lines below read through the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "GameScene");
    EXPECT_EQ(*o->world, 1);
    EXPECT_EQ(*o->level, 2);
    EXPECT_EQ(*o->frames, 30);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_DOUBLE_EQ(o->fixedDt, 0.02);
    EXPECT_EQ(o->windowWidth, 800);
    EXPECT_EQ(o->windowHeight, 600);
    EXPECT_TRUE(o->mute && o->showFps && o->fullscreen && o->dev);
    // Without the option a run has no developer shortcuts.
    auto plain = parse({"--headless"}, err);
    ASSERT_TRUE(plain) << err;
    EXPECT_FALSE(plain->dev);
    EXPECT_NE(app::usage().find("--dev"), std::string::npos);
}

TEST(Options, BadOptionsGiveOneLine) {
    // Some rows differ only in what is left out. World 0 comes with a level, so that its range is
    // refused and not the missing partner, which is the row after it. An empty value counts as
    // none, and the option that follows it must not be taken in its place.
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--bogus"}, "unknown option"},     {{"--frames"}, "needs a value"},
        {{"--frames", "x"}, "--frames"},     {{"--world", "0", "--level", "1"}, "--world"},
        {{"--world", "1"}, "go together"},   {{"--window", "800"}, "WIDTHxHEIGHT"},
        {{"--fixed-dt", "0"}, "--fixed-dt"}, {{"--seed", "-1"}, "--seed"},
        {{"--script", ""}, "--script needs a value"}, {{"--assets", "", "--headless"}, "--assets needs a value"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that a message from the case before cannot pass for this one's.
        std::string err;
        EXPECT_FALSE(parse(c.args, err));
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

TEST(Options, WindowSizesBeyondAFrameBufferAreRefusedLikeZero) {
    // A size the frame buffer cannot be allocated for (headless too) gets the same one-line
    // message as a size too small, before anything is allocated.
    std::string zero;
    // This message is the pattern for the sizes below.
    ASSERT_FALSE(parse({"--window", "0x0"}, zero));
    // 8193 is one above the largest side, which the last line of this test shows to be accepted.
    // 65536 x 65536 is 2 to the 32nd and would wrap to 0 in 32-bit arithmetic, and 99999999999
    // does not fit a 32-bit integer at all.
    for (std::vector<std::string> args : {std::vector<std::string>{"--window", "100000x100000"},
                                          {"--window", "65536x65536", "--headless"},
                                          {"--window", "8193x600"},
                                          {"--window", "800x99999999999"}}) {
        std::string err;
        EXPECT_FALSE(parse(args, err)) << args[1];
        // Compared only up to "got", after which the messages may differ in the value they quote.
        EXPECT_EQ(err.substr(0, err.find("got")), zero.substr(0, zero.find("got"))) << err;
    }
    std::string err;
    EXPECT_TRUE(parse({"--window", "8192x8192"}, err)) << err;
}

TEST(Script, MalformedLinesAreReportedWithFileAndLine) {
    auto s = app::parseScript(
        "wait 3\n"
        "press Space # jump\n"
        "press Spacebar\n"
        "wait -1\n"
        "frobnicate\n"
        "click 10\n"
        "pointer sideways 1 2\n"
        "set Player Player speed [1, 2]\n"
        "\n# only a comment\n"
        "quit\n",
        "t.script");
    ASSERT_EQ(s.errors.size(), 5u);
    EXPECT_EQ(s.errors[0], "t.script:3: unknown key name \"Spacebar\"");
    EXPECT_NE(s.errors[1].find("t.script:4:"), std::string::npos);
    EXPECT_EQ(s.errors[2], "t.script:5: unknown command \"frobnicate\"");
    EXPECT_NE(s.errors[3].find("click X Y"), std::string::npos);
    EXPECT_NE(s.errors[4].find("pointer down|move|up"), std::string::npos);
    // A faulty line leaves no command behind, and neither do the blank line and the comment, so
    // wait, press, set and quit remain and set is at index 2.
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[2].verb, "set");
    // The value is kept as one text, with the space inside its brackets, and not split into words
    // like the names before it.
    EXPECT_EQ(s.commands[2].rest, "[1, 2]");
    EXPECT_EQ(s.commands[3].verb, "quit");
}

}  // namespace
