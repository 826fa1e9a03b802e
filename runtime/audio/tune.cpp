/*
 * Turns tune text into voices of timed notes and mixes those voices into mono samples. parseTune()
 * goes line by line, gathers notes into the latest voice, and sets aside keys it does not know as
 * effect text, which parseSfx() reads once all lines are done. Faulty input adds a message and a
 * fallback instead of ending the parse. renderTune() then renders each note with its voice's
 * effect settings at the note's pitch and adds it into one buffer sized by the longest voice.
 */
#include "runtime/audio/tune.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace rt {

namespace {

constexpr double kMinTempo = 30, kMaxTempo = 300;
// Longest note or rest, in beats: more is surely a typing slip.
constexpr double kMaxNoteBeats = 64;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be one finite number: "2x" fails because the parse ends before the text
// does, "inf" because of the finite check, and empty text because nothing was parsed.
std::optional<double> number(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "C4", "F#3", "Bb2", "r"; nothing for anything else.
std::optional<int> pitch(std::string_view s) {
    // A rest is a valid result of -1, distinct from the empty result that means the text is no
    // note.
    if (s == "r" || s == "R") return -1;
    if (s.size() < 2) return std::nullopt;
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    // Steps are semitones above C within the octave, so A and B are 9 and 11 although they come
    // first in the table.
    int semis = kSteps[letter - 'A'];
    std::size_t i = 1;
    if (s[i] == '#') { ++semis; ++i; }
    else if (s[i] == 'b') { --semis; ++i; }
    // The octave must be the last character. For "C#" the index is now 2, the length test 3 != 2
    // fails first, and the text is not read past its end.
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') return std::nullopt;
    const int octave = s[i] - '0';
    // F#3 gives 12 * 4 + 6 = 54. The lowest result is Cb0 at 12 - 1 = 11, so no real note can
    // collide with the -1 of a rest.
    return 12 * (octave + 1) + semis;
}

// A comment starts with '#' at the start of a line or after a space: the '#' of a sharp (F#3)
// follows a letter.
std::size_t commentStart(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    return line.size();
}

}  // namespace

double TuneVoice::beats() const {
    double b = 0;
    for (const auto& n : notes) b += n.beats;
    return b;
}

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
double noteFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

TuneParseResult parseTune(std::string_view text, const std::string& file) {
    TuneParseResult r;
    std::vector<std::string_view> lines;
    // When no newline is left, the end falls back to the text size and the next position lies
    // beyond it, which ends the loop. Text that ends in a newline yields one more, empty line,
    // which is skipped below.
    for (std::size_t pos = 0; pos <= text.size();) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    // The sound keys of each voice, on their own line numbers (other lines left empty), so that
    // the effect parser's remarks name the right line of the file.
    std::vector<std::string> soundText;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        auto report = [&](const std::string& what) { r.messages.push_back(file + ":" + std::to_string(lineNo) + ": " + what); };
        const std::string_view raw = lines[n];
        const std::string_view line = trim(raw.substr(0, commentStart(raw)));
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            report("'" + std::string(line) + "' is not a 'key = value' line; ignored");
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        if (key == "tempo") {
            // A late tempo is reported but still applied, to the voices already read as well,
            // since the result holds a single tempo.
            if (!r.voices.empty()) report("key 'tempo': set it before the first voice; it is used for the whole tune");
            const auto v = number(value);
            if (!v || *v < kMinTempo || *v > kMaxTempo)
                report("key 'tempo': '" + std::string(value) + "' is not a tempo of 30..300 beats a minute; using " +
                       std::to_string(static_cast<int>(r.tempo)));
            else r.tempo = *v;
        } else if (key == "voice") {
            // The number is taken before the voice is added, so an unnamed first voice becomes
            // "voice 1". soundText grows in step with the voices; the two are matched by index
            // after the loop.
            r.voices.push_back(TuneVoice{value.empty() ? "voice " + std::to_string(r.voices.size() + 1) : std::string(value), {}, {}});
            soundText.emplace_back();
        } else if (r.voices.empty()) {
            report("key '" + std::string(key) + "' before the first 'voice ='; ignored");
        } else if (key == "notes") {
            TuneVoice& v = r.voices.back();
            std::size_t i = 0;
            while (i < value.size()) {
                while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '|')) ++i;
                std::size_t j = i;
                while (j < value.size() && value[j] != ' ' && value[j] != '\t' && value[j] != '|') ++j;
                // An empty token occurs only when separators ran to the end of the value, as in
                // "C4 |".
                if (j == i) break;
                const std::string_view token = value.substr(i, j - i);
                i = j;
                const std::size_t colon = token.find(':');
                TuneNote note;
                if (colon != std::string_view::npos) {
                    // The length is read before the pitch and kept whatever the pitch turns out to
                    // be: "H4:2" becomes a rest of two beats, and later notes keep their place
                    // against the other voices.
                    const auto b = number(token.substr(colon + 1));
                    if (!b || *b <= 0 || *b > kMaxNoteBeats)
                        report("note '" + std::string(token) + "': the length is not a number of beats above 0 and up to 64; using 1");
                    else note.beats = *b;
                }
                // Without a colon the position is npos, and substr then takes the whole token.
                if (const auto m = pitch(token.substr(0, colon))) {
                    note.midi = *m;
                } else {
                    report("note '" + std::string(token) + "' is not a note (like C4, F#3:2, Bb2:0.5 or r); a rest is used");
                }
                v.notes.push_back(note);
            }
        } else if (key == "duration") {
            report("key 'duration': a note lasts its beats; ignored");
        } else {
            std::string& t = soundText.back();
            const auto have = static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n'));
            t.append(n - std::min(n, have), '\n');
            t += std::string(line) + "\n";
        }
    }
    for (std::size_t k = 0; k < r.voices.size(); ++k) {
        // Effect remarks are appended after all the line remarks above, grouped by voice, so the
        // messages are not sorted by line number.
        SfxParseResult sound = parseSfx(soundText[k], file);
        r.voices[k].sound = sound.params;
        for (auto& m : sound.messages) r.messages.push_back(std::move(m));
    }
    if (r.voices.empty()) r.messages.push_back(file + ": no 'voice =' line; the tune is silent");
    const double longest = tuneBeats(r);
    for (const auto& v : r.voices) {
        if (v.notes.empty()) r.messages.push_back(file + ": voice '" + v.name + "' has no notes; it is silent");
        else if (v.beats() < longest)
            r.messages.push_back(file + ": voice '" + v.name + "' is " + std::to_string(longest - v.beats()) +
                                 " beats shorter than the tune; it rests to the end");
    }
    return r;
}

double tuneBeats(const TuneParseResult& tune) {
    double longest = 0;
    for (const auto& v : tune.voices) longest = std::max(longest, v.beats());
    return longest;
}

std::vector<float> renderTune(const TuneParseResult& tune, int sampleRate) {
    const double rate = sampleRate > 0 ? sampleRate : 44100;
    const double secondsPerBeat = 60.0 / (tune.tempo > 0 ? tune.tempo : 120.0);
    // Converts a beat position to a sample index: at 120 beats a minute and 44100 Hz, beat 1 is
    // sample 22050.
    auto sampleAt = [&](double beat) { return static_cast<std::size_t>(std::llround(beat * secondsPerBeat * rate)); };
    std::vector<float> out(std::max<std::size_t>(1, sampleAt(tuneBeats(tune))), 0.0f);
    for (const auto& voice : tune.voices) {
        double beat = 0;
        for (const auto& note : voice.notes) {
            // Note edges are placed from the running beat count, so no rounding adds up.
            const std::size_t from = sampleAt(beat), to = std::min(sampleAt(beat + note.beats), out.size());
            beat += note.beats;
            // A rest only moves the beat count, which has already advanced here. A note too short
            // to cover one sample is skipped as well.
            if (note.midi < 0 || to <= from) continue;
            // A copy for each note, so that the pitch and duration set here do not leak into the
            // voice's own settings.
            SfxParams p = voice.sound;
            p.frequency = static_cast<float>(noteFrequency(note.midi));
            if (p.frequencyEnd > 0) p.frequencyEnd = 0;  // a glide belongs to an effect, not a note
            // The duration comes from the rounded sample edges, not from the beats, so it matches
            // the slot this note has in the buffer.
            p.duration = static_cast<float>(static_cast<double>(to - from) / rate);
            const std::vector<float> samples = renderSfx(p, static_cast<int>(rate));
            // Samples beyond the note's slot are dropped, so a note cannot run into the next one;
            // if fewer come back, the rest of the slot is left as it is.
            for (std::size_t i = 0; i < samples.size() && from + i < to; ++i) out[from + i] += samples[i];
        }
    }
    // Clamping waits until all voices are summed: 0.7 + 0.6 - 0.5 ends as 0.8, whereas clamping
    // after each voice would give 0.5.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace rt
