// Music written as text: a .tune file is a tempo and a few voices, each with the sound of a
// .sfx effect and a line of notes, rendered to one clip when it is loaded. The clip lasts
// exactly the tune's beats, and every note fades out within its own length, so a looping
// source plays it round without a gap or a click at the seam.
//
//   # the menu theme
//   tempo = 112                    # beats a minute, 30..300                      [120]
//   voice = lead                   # starts a voice; the lines after it belong to it
//   wave = square                  # any .sfx key but duration (a note lasts its beats)
//   volume = 0.2
//   notes = C5 E5 G5:2 | r A4:0.5 B4:0.5 C5   # name, sharp (#) or flat (b), octave, and
//                                             # ":beats" (1 when left out); r is a rest; bars
//                                             # (|) are only for the reader; lines add up
//
// A comment starts with '#' at the start of a line or after a space (so "F#3" is a note).
// A voice shorter than the longest rests to the end. A bad line, key or note is reported with
// the file, the line and what is used instead (a bad note becomes a rest of its length, so
// the voices stay together): a mistake changes the tune, it never silences it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/sfx.hpp"

namespace rt {

struct TuneNote {
    int midi = -1;      // MIDI note number (A4 = 69); -1 is a rest
    double beats = 1;
};

struct TuneVoice {
    std::string name;
    SfxParams sound;
    std::vector<TuneNote> notes;
    double beats() const;
};

struct TuneParseResult {
    double tempo = 120;
    std::vector<TuneVoice> voices;
    // One line each: "file:line: what is wrong; what is used instead".
    std::vector<std::string> messages;
};

TuneParseResult parseTune(std::string_view text, const std::string& file);
// The tune's length in beats: that of its longest voice.
double tuneBeats(const TuneParseResult& tune);
// Mono samples -1..1, exactly round(beats x 60 / tempo x sampleRate) of them (at least one).
std::vector<float> renderTune(const TuneParseResult& tune, int sampleRate);
// Frequency of a MIDI note number.
double noteFrequency(int midi);

}  // namespace rt
