// Music scores (.tune): notes and their lengths, the clip's exact length for a gapless loop,
// voices mixed on their beats, and every kind of mistake reported with its line.
#include "runtime/audio/tune.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace rt {
namespace {

constexpr int kRate = 44100;

bool saysAt(const TuneParseResult& r, const std::string& start, const std::string& part) {
    return std::any_of(r.messages.begin(), r.messages.end(), [&](const std::string& m) {
        return m.rfind(start, 0) == 0 && m.find(part) != std::string::npos;
    });
}

float loudest(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float m = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) m = std::max(m, std::fabs(s[i]));
    return m;
}

TEST(AudioTune, NotesNameTheirPitchAndLengthAndBarsAreForTheReader) {
    const auto r = parseTune("tempo = 90\nvoice = lead\nwave = sine\nnotes = C4 A4:2 | F#3:0.5 Bb2 r:1.5\n", "t.tune");
    EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    EXPECT_EQ(r.tempo, 90);
    ASSERT_EQ(r.voices.size(), 1u);
    EXPECT_EQ(r.voices[0].name, "lead");
    EXPECT_EQ(r.voices[0].sound.wave, SfxWave::Sine);
    const int midi[] = {60, 69, 54, 46, -1};
    const double beats[] = {1, 2, 0.5, 1, 1.5};
    ASSERT_EQ(r.voices[0].notes.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.voices[0].notes[i].midi, midi[i]);
        EXPECT_EQ(r.voices[0].notes[i].beats, beats[i]);
    }
    EXPECT_NEAR(noteFrequency(69), 440.0, 1e-9);
    EXPECT_NEAR(noteFrequency(57), 220.0, 1e-9);
}

TEST(AudioTune, TheClipLastsExactlyItsBeatsAndFadesToSilenceAtTheSeam) {
    // 120 beats a minute: 7 beats are 3.5 s. The lead holds its last note to the very end.
    const auto r = parseTune("voice = lead\nwave = square\nvolume = 0.5\nnotes = C4:3 E4:2 G4:2\n"
                             "voice = bass\nwave = triangle\nnotes = C2:4 G2:3\n",
                             "t.tune");
    ASSERT_TRUE(r.messages.empty()) << r.messages.front();
    const auto s = renderTune(r, kRate);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(3.5 * kRate));
    // Looped, the last samples run into the first: both ends are at rest.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(loudest(s, s.size() - 20, s.size()), 0.02f);
    EXPECT_GT(loudest(s, kRate, 2 * kRate), 0.3f) << "and it sounds in between";
}

TEST(AudioTune, EachNoteSoundsOnItsBeatAndRestsAreSilent) {
    // 60 beats a minute: a beat is a second. Rest, note, rest.
    const auto r = parseTune("tempo = 60\nvoice = v\nattack = 0\nrelease = 0.01\nnotes = r C5 r\n", "t.tune");
    const auto s = renderTune(r, kRate);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(3 * kRate));
    EXPECT_EQ(loudest(s, 0, kRate), 0.0f);
    EXPECT_GT(loudest(s, kRate, kRate + 200), 0.1f) << "the note begins on beat 1";
    EXPECT_EQ(loudest(s, 2 * kRate, 3 * kRate), 0.0f);
}

struct BadCase {
    const char* text;
    const char* where;  // "t.tune:LINE:" or "t.tune:"
    const char* says;
};

TEST(AudioTune, MistakesAreReportedWithTheirLineAndTheTuneStillPlays) {
    const BadCase cases[] = {
        {"tempo = fast\nvoice = v\nnotes = C4\n", "t.tune:1:", "not a tempo of 30..300"},
        {"wave = sine\nvoice = v\nnotes = C4\n", "t.tune:1:", "before the first 'voice ='"},
        {"voice = v\nnotes = C4 H4:2 E4\n", "t.tune:2:", "note 'H4:2' is not a note"},
        {"voice = v\nnotes = C4:zero\n", "t.tune:2:", "the length is not a number of beats"},
        {"voice = v\nduration = 3\nnotes = C4\n", "t.tune:2:", "a note lasts its beats"},
        {"voice = v\n\n# a comment\nwav = sine\nnotes = C4\n", "t.tune:4:", "unknown key"},
        {"voice = v\njust words\nnotes = C4\n", "t.tune:2:", "not a 'key = value' line"},
        {"voice = a\nnotes = C4:4\nvoice = b\nnotes = E4:2\n", "t.tune:", "voice 'b' is 2"},
        {"tempo = 100\n", "t.tune:", "no 'voice =' line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = parseTune(c.text, "t.tune");
        EXPECT_TRUE(saysAt(r, c.where, c.says)) << (r.messages.empty() ? "no message" : r.messages.front());
        EXPECT_FALSE(renderTune(r, kRate).empty());
    }
    // A bad note keeps its place: the note after it still starts on beat 3.
    const auto r = parseTune("tempo = 60\nvoice = v\nattack = 0\nnotes = r H4:2 C5\n", "t.tune");
    const auto s = renderTune(r, kRate);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(4 * kRate));
    EXPECT_EQ(loudest(s, 0, 3 * kRate), 0.0f);
    EXPECT_GT(loudest(s, 3 * kRate, 3 * kRate + 200), 0.1f);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// The game's own music: every tune reads without a remark, its voices are of one length (the
// loop stays in time), and it is heard without clipping.
TEST(AudioTune, TheShippedMusicIsCleanInTimeAndNotClipped) {
    for (const char* name : {"menu", "world1", "world2", "world3"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(PLATFORMER_SOURCE_ASSETS) + "/sounds/music/" + name + ".tune";
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        std::stringstream text;
        text << in.rdbuf();
        const auto tune = parseTune(text.str(), path);
        EXPECT_TRUE(tune.messages.empty()) << tune.messages.front();
        ASSERT_GE(tune.voices.size(), 2u);
        for (const auto& v : tune.voices) EXPECT_EQ(v.beats(), tuneBeats(tune)) << v.name;
        EXPECT_EQ(std::fmod(tuneBeats(tune), 4.0), 0.0) << "whole bars of four";
        const auto s = renderTune(tune, kRate);
        EXPECT_GT(s.size(), static_cast<std::size_t>(10 * kRate)) << "long enough not to grate when looped";
        const float peak = loudest(s, 0, s.size());
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 0.95f);
    }
}

}  // namespace
}  // namespace rt
