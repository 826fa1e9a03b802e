// Synthesised effects: what a .sfx file renders to, and how its mistakes are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/assets/assets.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/sfx.hpp"
#include "runtime/core/engine.hpp"

namespace {

// Turns short .sfx texts into samples and measures the sound itself, by zero crossings for pitch,
// peaks for the envelope and the share of positive samples for the duty cycle, instead of
// comparing with stored recordings. The helper render parses, expects no complaints and
// synthesises at this one rate, so a sample index divided by it is a time in seconds. The tests of
// mistakes call the parser directly and look at its messages and at the values it kept. The last
// one goes the whole way, from files through the engine's loader to the clip and the log.
constexpr int kRate = 44100;

// The message after the check is evaluated only when the check fails, so front() is not called on
// an empty list. EXPECT is used because ASSERT cannot return from a function that has a result.
std::vector<float> render(const std::string& text) {
    auto parsed = rt::parseSfx(text, "test.sfx");
    EXPECT_TRUE(parsed.messages.empty()) << parsed.messages.front();
    return rt::renderSfx(parsed.params, kRate);
}

// Sign changes between samples a and b (exclusive), counting only clear crossings.
int crossings(const std::vector<float>& s, std::size_t a, std::size_t b) {
    int n = 0;
    // Zero counts as positive, so a wave passing through an exact zero is counted once: -0.1, 0,
    // 0.1 is one crossing. An end beyond the samples is cut to their number.
    for (std::size_t i = a + 1; i < b && i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

// Needs at least one sample, since the sum is divided by their number.
float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(AudioSfx, EveryWaveRendersItsDurationAsSound) {
    for (const char* wave : {"square", "sine", "triangle", "saw", "noise"}) {
        SCOPED_TRACE(wave);
        auto s = render(std::string("wave = ") + wave + "\nduration = 0.3\nvolume = 0.8\nsustain = 1\n");
        ASSERT_EQ(s.size(), static_cast<std::size_t>(0.3 * kRate));
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        // The small allowance covers float rounding at full volume.
        EXPECT_LE(peak, 0.8f + 1e-5f);
        EXPECT_GT(peak, 0.6f);
        // The peak alone could come from a single spike; the mean level shows that the sound
        // lasts. A triangle or saw at 0.8 has about 0.46, so the bound is a loose one.
        EXPECT_GT(rms(s), 0.15f);
    }
}

TEST(AudioSfx, FrequencyGlideAndArpeggioSetThePitch) {
    // 441 Hz crosses zero 882 times a second.
    auto steady = render("wave = sine\nfrequency = 441\nduration = 1\nattack = 0\nrelease = 0\nsustain = 1\n");
    EXPECT_NEAR(crossings(steady, 0, kRate), 882, 2);

    // A glide from 200 to 800 Hz: four times the crossings at the end than at the start.
    auto glide = render("wave = sine\nfrequency = 200\nfrequencyEnd = 800\nduration = 1\nattack = 0\nrelease = 0\nsustain = 1\n");
    // Compares the first and the last tenth of a second. The pitch already moves within these
    // windows, so the ratio comes out somewhat below four, hence the bounds of three and five.
    const int start = crossings(glide, 0, kRate / 10), end = crossings(glide, kRate * 9 / 10, kRate);
    EXPECT_GT(end, start * 3);
    EXPECT_LT(end, start * 5);

    // An arpeggio of an octave: the second note runs twice as fast as the first.
    auto arp = render("wave = sine\nfrequency = 300\narpeggio = 0, 12\narpeggioStep = 0.5\nduration = 1\n"
                      "attack = 0\nrelease = 0\nsustain = 1\n");
    // Half a second at 300 Hz is 150 cycles of two crossings each. Twelve semitones up double the
    // pitch, so the second half has 600.
    EXPECT_NEAR(crossings(arp, 0, kRate / 2), 300, 2);
    EXPECT_NEAR(crossings(arp, kRate / 2, kRate), 600, 2);

    // Vibrato wobbles the pitch around the frequency: more spread between short windows.
    auto vib = render("wave = sine\nfrequency = 400\nvibratoRate = 5\nvibratoDepth = 0.5\nduration = 1\n"
                      "attack = 0\nrelease = 0\nsustain = 1\n");
    // At 5 Hz one wobble lasts 0.2 s. The windows are its first quarter (0 to 0.05 s), where the
    // pitch is above 400 Hz, and its third (0.1 to 0.15 s), where it is below. A steady tone would
    // give about 40 crossings in both.
    const int fast = crossings(vib, 0, kRate / 20), slow = crossings(vib, kRate / 10, kRate * 3 / 20);
    EXPECT_GT(fast, slow + 20);
}

TEST(AudioSfx, DutyCycleShapesTheSquare) {
    for (float duty : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(duty);
        auto s = render("wave = square\nfrequency = 441\nduration = 1\nattack = 0\nrelease = 0\nsustain = 1\n"
                        "dutyCycle = " + std::to_string(duty) + "\n");
        int high = 0;
        // The comparison adds 0 or 1, so high is the number of samples in the upper part of the
        // wave.
        for (float v : s) high += v > 0;
        EXPECT_NEAR(static_cast<double>(high) / static_cast<double>(s.size()), duty, 0.01);
    }
}

TEST(AudioSfx, EnvelopeRisesHoldsAndFades) {
    auto s = render("wave = square\nduration = 1\nattack = 0.1\ndecay = 0.1\nsustain = 0.5\nrelease = 0.2\nvolume = 1\n");
    // The absolute value of a square wave is its envelope, so the loudest sample in a short window
    // reads the level. The window runs forward from t and has to end within the clip.
    auto level = [&](double t) {  // loudest sample in 5 ms around t
        float m = 0;
        for (auto i = static_cast<std::size_t>(t * kRate); i < static_cast<std::size_t>((t + 0.005) * kRate); ++i)
            m = std::max(m, std::abs(s[i]));
        return m;
    };
    EXPECT_LT(std::abs(s.front()), 0.01f);
    // The window ends at 0.055 s, where the rise has reached 0.55, so the margin has to be more
    // than 0.05.
    EXPECT_NEAR(level(0.05), 0.5f, 0.06f);   // half way up
    EXPECT_NEAR(level(0.1), 1.0f, 0.06f);    // the top
    // Attack and decay are over at 0.2 s and the release starts at 0.8 s, so 0.5 s lies well
    // inside the held part.
    EXPECT_NEAR(level(0.5), 0.5f, 0.01f);    // sustained
    // The release falls from 0.5 to nothing between 0.8 and 1.0 s, and half of 0.5 is left at its
    // middle.
    EXPECT_NEAR(level(0.9), 0.25f, 0.03f);   // half way down the release
    EXPECT_LT(std::abs(s.back()), 0.01f);

    // Phases longer than the clip shrink to fit: it still rises and falls within its length.
    auto squeezed = render("wave = square\nduration = 0.1\nattack = 1\ndecay = 0\nrelease = 1\nvolume = 1\n");
    ASSERT_EQ(squeezed.size(), static_cast<std::size_t>(0.1 * kRate));
    EXPECT_LT(std::abs(squeezed.front()), 0.01f);
    // Attack and release ask for 1 s each in a clip of 0.1 s. Shrunk alike they get 0.05 s each,
    // which puts the loudest point in the middle.
    EXPECT_GT(std::abs(squeezed[squeezed.size() / 2]), 0.6f);
    EXPECT_LT(std::abs(squeezed.back()), 0.01f);
}

TEST(AudioSfx, NoiseDependsOnlyOnItsSeed) {
    auto a = render("wave = noise\nseed = 5\n");
    auto b = render("wave = noise\nseed = 5\n");
    auto c = render("wave = noise\nseed = 6\n");
    // Compares sample by sample: equal seeds have to repeat the noise exactly, not just sound
    // alike.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(AudioSfx, BadValuesNameFileLineAndKeyAndKeepTheDefault) {
    // The untouched defaults, which the checks below compare with. The lambdas refer to it, so it
    // has to outlive the list of cases.
    const rt::SfxParams d;
    struct Case {
        const char* line;
        const char* key;     // expected in the message as key 'k' (empty: a line without a key)
        const char* remedy;  // what the message says happens instead
        std::function<bool(const rt::SfxParams&)> check;
    };
    // Keys are case-sensitive: Frequency is reported with a hint and its value is not used. For
    // frequencyEnd, 0 stands for no glide, so a bad value falls back to a steady pitch.
    const std::vector<Case> cases = {
        {"duration = -0.5", "duration", "using the default 0.2", [&](auto& p) { return p.duration == d.duration; }},
        {"duration = 0", "duration", "using the default 0.2", [&](auto& p) { return p.duration == d.duration; }},
        {"volume = 1.5", "volume", "using the default 0.5", [&](auto& p) { return p.volume == d.volume; }},
        {"frequency = 440hz", "frequency", "not a number; using the default 440",
         [&](auto& p) { return p.frequency == d.frequency; }},
        {"frequencyEnd = 5", "frequencyEnd", "using no glide", [&](auto& p) { return p.frequencyEnd == 0; }},
        {"wave = sawtooth", "wave", "using the default square", [&](auto& p) { return p.wave == rt::SfxWave::Square; }},
        {"seed = -4", "seed", "using the default 1", [&](auto& p) { return p.seed == 1; }},
        {"seed = 2.5", "seed", "using the default 1", [&](auto& p) { return p.seed == 1; }},
        {"arpeggio = 0 4 x", "arpeggio", "using no arpeggio", [&](auto& p) { return p.arpeggio.empty(); }},
        {"dutyCycle =", "dutyCycle", "no value; using the default 0.5", [&](auto& p) { return p.dutyCycle == 0.5f; }},
        {"sustain = nan", "sustain", "not a number", [&](auto& p) { return p.sustain == d.sustain; }},
        {"Frequency = 300", "Frequency", "did you mean 'frequency'", [&](auto& p) { return p.frequency == d.frequency; }},
        {"loudness = 3", "loudness", "unknown key", [](auto&) { return true; }},
        {"just some words", "", "not a 'key = value' line; ignored", [](auto&) { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line is the third, after a comment and a good value that must survive.
        auto r = rt::parseSfx(std::string("# effect\nrelease = 0.3\n") + c.line + "\n", "sounds/oops.sfx");
        // One bad line gives exactly one message, so the comment and the good line before it must
        // not cause any.
        ASSERT_EQ(r.messages.size(), 1u);
        const std::string& m = r.messages.front();
        EXPECT_EQ(m.rfind("sounds/oops.sfx:3: ", 0), 0u) << m;
        // An empty key marks the line that has none, where the message has no key to name.
        if (*c.key) {
            EXPECT_NE(m.find(std::string("key '") + c.key + "'"), std::string::npos) << m;
        }
        EXPECT_NE(m.find(c.remedy), std::string::npos) << m;
        EXPECT_TRUE(c.check(r.params));
        EXPECT_FLOAT_EQ(r.params.release, 0.3f);
    }
}

TEST(AudioSfx, LaterLineWinsAndEitherWayIsReported) {
    auto r = rt::parseSfx("volume = 0.2\nvolume = 0.9\nfrequency = 300 # a comment after the value\n", "x.sfx");
    // The repeated key is reported at its second line and points back to the first. The comment
    // after the frequency is cut off without a message.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("x.sfx:2: key 'volume': set twice (first on line 1)"), std::string::npos);
    EXPECT_FLOAT_EQ(r.params.volume, 0.9f);
    EXPECT_FLOAT_EQ(r.params.frequency, 300.0f);
}

TEST(AudioSfx, LoaderRendersFilesAndReportsMistakesInTheLog) {
    rt::Engine engine(rt::EngineConfig{.assetsDir = PLATFORMER_TEST_DATA "/audio", .echoLog = false});
    rt::Audio::install(engine, rt::AudioMode::Silent);

    auto coin = engine.assets().load<rt::AudioClip>("sounds/coin.sfx");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(coin->path(), "sounds/coin.sfx");
    // The effect stays mono, unlike WAV files, which are converted to the mixer's channels on
    // loading. Only the rate follows the mixer.
    EXPECT_EQ(coin->channels(), 1);
    EXPECT_EQ(coin->sampleRate(), engine.system<rt::Audio>()->mixFormat().sampleRate);
    EXPECT_NEAR(coin->length(), 0.25f, 1e-4f);
    EXPECT_NEAR(coin->peak(), 0.4f, 0.01f);
    EXPECT_EQ(engine.assets().load<rt::AudioClip>("sounds/coin.sfx"), coin);  // cached
    EXPECT_TRUE(engine.log().pending().empty());

    auto bad = engine.assets().load<rt::AudioClip>("sounds/bad_values.sfx");
    ASSERT_TRUE(bad) << "mistakes in a .sfx change the sound, they never drop it";
    // The bad duration in the file is replaced by the default, so the length shows which value was
    // used.
    EXPECT_NEAR(bad->length(), 0.2f, 1e-4f);  // the default duration
    EXPECT_GT(bad->peak(), 0.2f);
    EXPECT_TRUE(engine.log().contains("sounds/bad_values.sfx:2: key 'wave': unknown wave 'sawtooth'"));
    EXPECT_TRUE(engine.log().contains("sounds/bad_values.sfx:3: key 'duration'"));
    EXPECT_TRUE(engine.log().contains("sounds/bad_values.sfx:5: key 'loudness': unknown key"));
    // The three messages above are all the errors there are; the good file loaded before added
    // none.
    EXPECT_EQ(engine.log().count(rt::LogLevel::Error), 3);
}

}  // namespace
