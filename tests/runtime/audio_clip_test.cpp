// Sound clips from WAV files, and the conversion of a clip for the output at a pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "runtime/assets/assets.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/mix_format.hpp"
#include "runtime/core/engine.hpp"

namespace fs = std::filesystem;

namespace {

// Builds WAV files byte by byte, writes them to a temporary folder and loads them through the
// asset system, to check that sound ones arrive in the mixer's format and broken ones are refused
// with their path in the message. The byte helpers append little-endian numbers, as WAV requires,
// whatever the byte order of the machine. The fixture owns both folder and engine, and a file has
// to be written before it is loaded. The last test needs neither: it hands clips made in memory
// straight to renderForOutput and compares frame counts and values.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Low byte first: 0x1234 is appended as 0x34, 0x12.
void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// A WAV file of a sine at `amplitude`, in any of the layouts games ship: 8/16-bit integer or
// 32-bit float (format tag 3), mono or stereo.
std::string wavBytes(int rate, int channels, int bits, bool isFloat, double seconds, double amplitude) {
    // The product is truncated: 0.1 s at 11025 Hz is 1102 frames, not 1102.5. Zero seconds gives a
    // valid header with no samples, which the silence case relies on.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * 440.0 * i / rate);
        // Channels are interleaved, and all of them get the same value.
        for (int c = 0; c < channels; ++c) {
            if (isFloat) {
                float f = static_cast<float>(v);
                std::uint32_t u;
                // Copies the bit pattern of the float; a cast to an integer would convert the
                // value instead.
                std::memcpy(&u, &f, 4);
                put32(data, u);
            } else if (bits == 16) {
                // Going through the signed type keeps the two's complement pattern: -0.5 rounds to
                // -16384 and is stored as 0xC000.
                put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
            } else {
                // WAV stores 8-bit samples unsigned, with silence at 128, so 0.5 becomes 192.
                data.push_back(static_cast<char>(static_cast<std::uint8_t>(std::lround(128 + v * 127))));
            }
        }
    }
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    std::string w = "RIFF";
    // The RIFF size leaves out its own 8 bytes: a header of 44 bytes less 8 is 36, plus the
    // samples.
    put32(w, static_cast<std::uint32_t>(36 + data.size()));
    w += "WAVEfmt ";
    put32(w, 16);
    put16(w, isFloat ? 3 : 1);
    put16(w, static_cast<std::uint16_t>(channels));
    put32(w, static_cast<std::uint32_t>(rate));
    put32(w, static_cast<std::uint32_t>(rate) * blockAlign);
    put16(w, blockAlign);
    put16(w, static_cast<std::uint16_t>(bits));
    w += "data";
    put32(w, static_cast<std::uint32_t>(data.size()));
    return w + data;
}

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps the tests of this fixture from writing into one
        // another's folder.
        dir_ = fs::temp_directory_path() / ("audio_clip_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "sounds");
        engine_ = std::make_unique<rt::Engine>(rt::EngineConfig{.assetsDir = dir_.string(), .echoLog = false});
        // Silent mode needs no sound card but still has a mix format, which the tests ask for.
        rt::Audio::install(*engine_, rt::AudioMode::Silent);
    }
    void TearDown() override {
        // The engine goes first, while the folder it was given as its assets still exists.
        engine_.reset();
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps line-end bytes in the samples from being translated on some platforms.
        // The stream closes on return, so the file is complete before the test loads it.
        std::ofstream out(dir_ / "sounds" / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    rt::Engine& engine() { return *engine_; }

    fs::path dir_;
    std::unique_ptr<rt::Engine> engine_;
};

TEST_F(AudioClipFiles, TinyWavFilesLoadInTheMixFormat) {
    struct Case {
        const char* file;
        int rate, channels, bits;
        bool isFloat;
    };
    const Case cases[] = {
        {"mono16.wav", 22050, 1, 16, false},
        {"stereo16.wav", 48000, 2, 16, false},
        {"mono8.wav", 11025, 1, 8, false},
        {"float.wav", 44100, 2, 32, true},
    };
    // Asked of the mixer rather than written as numbers, so the test still holds if the format
    // changes.
    const rt::MixFormat mix = engine().system<rt::Audio>()->mixFormat();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, wavBytes(c.rate, c.channels, c.bits, c.isFloat, 0.1, 0.5));
        auto clip = engine().assets().load<rt::AudioClip>(std::string("sounds/") + c.file);
        // back() on an empty list is undefined, hence the check before the message is fetched.
        ASSERT_TRUE(clip) << (engine().log().pending().empty() ? "" : engine().log().pending().back().message);
        EXPECT_EQ(clip->name, fs::path(c.file).stem().string());
        EXPECT_EQ(clip->sampleRate(), mix.sampleRate);
        EXPECT_EQ(clip->channels(), mix.channels);
        EXPECT_EQ(clip->sampleType(), rt::SampleType::Int16);
        EXPECT_NEAR(clip->length(), 0.1f, 0.002f);
        // The margin leaves room for resampling and for the coarse steps of 8-bit samples.
        EXPECT_NEAR(clip->peak(), 0.5f, 0.03f);
        // Both channels carry the tone.
        float right = 0;
        for (std::size_t f = 0; f < clip->frames(); ++f) right = std::max(right, std::abs(clip->sample(f, 1)));
        EXPECT_NEAR(right, 0.5f, 0.03f);
    }
    EXPECT_TRUE(engine().log().pending().empty());
}

TEST_F(AudioClipFiles, BrokenFilesAreReportedByNameAndNotLoaded) {
    const std::string good = wavBytes(22050, 1, 16, false, 0.05, 0.5);
    std::string badFormat = good;
    // The tag starts at byte 20: 12 bytes of RIFF header, then 8 of chunk name and size. The cuts
    // below follow the same layout, as 36 is where the format chunk ends.
    badFormat[20] = 0x55;  // a format tag (MP3 in a WAV wrapper) that is not PCM
    struct Case {
        const char* file;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"text.wav", "this is not a sound"},
        {"empty.wav", ""},
        {"header_only.wav", good.substr(0, 12)},
        {"no_data_chunk.wav", good.substr(0, 36)},
        {"odd_format.wav", badFormat},
        {"silence.wav", wavBytes(22050, 1, 16, false, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.bytes);
        const std::string path = std::string("sounds/") + c.file;
        std::string error;
        EXPECT_FALSE(engine().assets().load(typeid(rt::AudioClip), path, error));
        // rfind with position 0 matches only at the start, so this checks that the message begins
        // with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    }
    // Through the typed load the error reaches the log.
    EXPECT_FALSE(engine().assets().load<rt::AudioClip>("sounds/missing.wav"));
    EXPECT_TRUE(engine().log().contains("sounds/missing.wav"));
    write("tune.ogg", "OggS");
    EXPECT_FALSE(engine().assets().load<rt::AudioClip>("sounds/tune.ogg"));
    EXPECT_TRUE(engine().log().contains("sounds/tune.ogg: not a sound file we read (use .wav, .sfx or .tune)"));
}

TEST(AudioOutput, PitchResamplesAndChannelsAreMapped) {
    // 1000 frames of a ramp, mono, at the output rate.
    std::vector<float> ramp(1000);
    // The value tells the position: source frame i holds i / 1000, so an output sample shows which
    // frame it was read from.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    rt::AudioClip mono("ramp", 44100, 1, ramp);
    const rt::MixFormat stereo{44100, 2};

    auto same = rt::renderForOutput(mono, 1.0f, stereo);
    ASSERT_EQ(same.size(), 2000u);
    EXPECT_EQ(same[2 * 500], same[2 * 500 + 1]);  // mono goes to both channels
    EXPECT_NEAR(same[2 * 500] / 32767.0, 0.5, 1e-3);

    auto up = rt::renderForOutput(mono, 2.0f, stereo);  // twice as fast, half as long
    // 1000 source frames at double speed are 500 output frames of two samples. Output frame 250
    // therefore reads source frame 500, which holds 0.5.
    ASSERT_EQ(up.size(), 1000u);
    EXPECT_NEAR(up[2 * 250] / 32767.0, 0.5, 1e-3);
    auto down = rt::renderForOutput(mono, 0.5f, stereo);
    ASSERT_EQ(down.size(), 4000u);
    // Output frame 1001 falls on source position 500.5, half way between 0.500 and 0.501.
    EXPECT_NEAR(down[2 * 1001] / 32767.0, 0.5005, 1e-3);  // between two source frames

    // A clip at another rate plays at its own speed: 22050 Hz doubles in frames.
    rt::AudioClip slow("slow", 22050, 1, ramp);
    EXPECT_EQ(rt::renderForOutput(slow, 1.0f, stereo).size(), 4000u);

    // Stereo onto a mono output is folded.
    rt::AudioClip lr("lr", 44100, 2, std::vector<std::int16_t>{16384, -16384, 8192, 8192});
    auto folded = rt::renderForOutput(lr, 1.0f, rt::MixFormat{44100, 1});
    ASSERT_EQ(folded.size(), 2u);
    // The channels are averaged: 16384 and -16384 cancel out, while 8192 and 8192 stay 8192, a
    // quarter of full scale.
    EXPECT_EQ(folded[0], 0);
    EXPECT_NEAR(folded[1] / 32767.0, 0.25, 1e-3);
}

}  // namespace
