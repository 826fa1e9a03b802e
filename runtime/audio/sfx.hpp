// Synthesised sound effects: a .sfx file is a few "key = value" lines (# starts a comment)
// describing one tone with an envelope, rendered to samples when it is loaded, so that sound
// design lives in small text files instead of recordings. Keys (defaults in brackets):
//   wave          square | sine | triangle | saw | noise                         [square]
//   frequency     Hz, 20..20000                                                  [440]
//   frequencyEnd  Hz, 20..20000: glides geometrically from frequency to it       [no glide]
//   duration      s, above 0 and up to 30: the length of the clip                [0.2]
//   attack        s, 0..30: rise from silence to full level                      [0.005]
//   decay         s, 0..30: fall from full level to the sustain level            [0.05]
//   sustain       level 0..1 held until the release                              [0.7]
//   release       s, 0..30: fall to silence, ending with the clip                [0.05]
//                 (when attack + decay + release exceed duration, all three shrink in proportion)
//   volume        0..1                                                           [0.5]
//   vibratoRate   Hz, 0..100                                                     [0]
//   vibratoDepth  0..0.9, a fraction of the frequency                            [0]
//   dutyCycle     0.05..0.95, the high part of a square wave                     [0.5]
//   seed          whole number 0..4294967295 for noise (same seed, same sound)   [1]
//   arpeggio      semitone offsets -48..48, e.g. "0 4 7", cycled                 [none]
//   arpeggioStep  s per arpeggio note, 0.005..10                                 [0.1]
// A bad line or value is reported with the file, the line and the key, and that key keeps
// its default: a mistake changes the sound, it never silences it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class SfxWave { Square, Sine, Triangle, Saw, Noise };

struct SfxParams {
    SfxWave wave = SfxWave::Square;
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;  // 0: no glide
    float duration = 0.2f;
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    float volume = 0.5f;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    float dutyCycle = 0.5f;
    std::uint32_t seed = 1;
    std::vector<int> arpeggio;
    float arpeggioStep = 0.1f;
};

struct SfxParseResult {
    SfxParams params;
    // One line each: "file:line: key 'k': what is wrong; what is used instead".
    std::vector<std::string> messages;
};

SfxParseResult parseSfx(std::string_view text, const std::string& file);
// Mono samples -1..1; the count is duration x sampleRate (at least one).
std::vector<float> renderSfx(const SfxParams& params, int sampleRate);

}  // namespace rt
