/*
 * Works in two independent steps joined only by SfxParams: parseSfx reads the text into parameters
 * and remarks, and renderSfx computes samples from the parameters. Parsing starts from a default
 * SfxParams and hands the text line by line to a Parser, which overwrites one field per accepted
 * line and appends a message per problem, so the result can be rendered whatever the text held.
 * Numeric keys go through one table of fields and ranges; wave, seed and arpeggio have branches of
 * their own. Rendering keeps its running state, the phase and the noise generator, in local
 * variables, so equal parameters and rate give the same effect again.
 */
#include "runtime/audio/sfx.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace rt {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 0x7f would be where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Numbers as a person writes them: "0.25", "440", "-1". Words, units and "nan" are refused.
bool parseNumber(std::string_view s, float& out) {
    // std::from_chars takes a leading minus but no plus, so the plus is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "440Hz", and isfinite refuses the "inf" and
    // "nan" that from_chars itself accepts. On failure out is left untouched.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseWhole(std::string_view s, long long& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// A stream prints six significant digits by default, so 0.9f reads "0.9" in a message and not its
// longer binary value.
std::string numberText(float v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
}

// One row per numeric key: the SfxParams field it sets and the range it accepts. A new numeric key
// needs only a field and a row here, since lookup, checks, fallback and messages all work from the
// table.
struct NumberKey {
    float SfxParams::*member;
    float min;
    float max;
    bool aboveMin;          // the minimum itself is not allowed
    const char* defaultText;  // when the default is not a plain number
};

// The std::less<> comparator lets isKnownKey look up a string_view without building a string.
const std::map<std::string, NumberKey, std::less<>>& numberKeys() {
    static const std::map<std::string, NumberKey, std::less<>> keys = {
        {"frequency", {&SfxParams::frequency, 20, 20000, false, nullptr}},
        {"frequencyEnd", {&SfxParams::frequencyEnd, 20, 20000, false, "no glide"}},
        {"duration", {&SfxParams::duration, 0, 30, true, nullptr}},
        {"attack", {&SfxParams::attack, 0, 30, false, nullptr}},
        {"decay", {&SfxParams::decay, 0, 30, false, nullptr}},
        {"sustain", {&SfxParams::sustain, 0, 1, false, nullptr}},
        {"release", {&SfxParams::release, 0, 30, false, nullptr}},
        {"volume", {&SfxParams::volume, 0, 1, false, nullptr}},
        {"vibratoRate", {&SfxParams::vibratoRate, 0, 100, false, nullptr}},
        {"vibratoDepth", {&SfxParams::vibratoDepth, 0, 0.9f, false, nullptr}},
        {"dutyCycle", {&SfxParams::dutyCycle, 0.05f, 0.95f, false, nullptr}},
        {"arpeggioStep", {&SfxParams::arpeggioStep, 0.005f, 10, false, nullptr}},
    };
    return keys;
}

const char* const kOtherKeys[] = {"wave", "seed", "arpeggio"};

bool isKnownKey(std::string_view key) {
    if (numberKeys().count(key)) return true;
    return std::find(std::begin(kOtherKeys), std::end(kOtherKeys), key) != std::end(kOtherKeys);
}

// A key written in the wrong case is the usual slip; name the intended one.
std::string suggestionFor(std::string_view key) {
    // Both sides are lowered for the comparison, so "frequencyend" yields "frequencyEnd". A real
    // misspelling such as "attak" matches nothing and gives an empty string, which the caller
    // takes as no hint.
    std::string k = lower(key);
    for (const auto& [name, _] : numberKeys())
        if (lower(name) == k) return name;
    for (const char* name : kOtherKeys)
        if (lower(name) == k) return name;
    return {};
}

class Parser {
public:
    Parser(const std::string& file, SfxParseResult& result) : file_(file), r_(result) {}

    void line(int number, std::string_view raw) {
        lineNo_ = number;
        // With no '#' find returns npos and substr keeps the whole line. The cut comes before any
        // other parsing, so a '#' inside a value also starts a comment.
        std::string_view text = raw.substr(0, raw.find('#'));
        text = trim(text);
        if (text.empty()) return;
        std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            constexpr std::size_t kShown = 40;
            report("'" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...'" : "'") +
                   " is not a 'key = value' line; ignored");
            return;
        }
        std::string_view key = trim(text.substr(0, eq));
        std::string_view value = trim(text.substr(eq + 1));
        if (key.empty()) {
            report("no key before '='; ignored");
            return;
        }
        // Set before any keyReport or setValue call, because both read the current key from this
        // member.
        key_ = std::string(key);
        if (!isKnownKey(key)) {
            std::string hint = suggestionFor(key);
            keyReport("unknown key" + (hint.empty() ? std::string() : " (did you mean '" + hint + "'?)") +
                      "; ignored");
            return;
        }
        if (auto seen = firstLine_.find(key_); seen != firstLine_.end())
            keyReport("set twice (first on line " + std::to_string(seen->second) + "); the later value is used");
        else firstLine_[key_] = number;
        // A bad value puts the key back to its default, even after an earlier good line.
        setValue(value);
    }

private:
    void setValue(std::string_view value) {
        const SfxParams defaults;
        if (auto it = numberKeys().find(key_); it != numberKeys().end()) {
            const NumberKey& k = it->second;
            float& target = r_.params.*k.member;
            const std::string def = k.defaultText ? k.defaultText : "the default " + numberText(defaults.*k.member);
            float v = 0;
            if (value.empty()) {
                keyReport("no value; using " + def);
            } else if (!parseNumber(value, v)) {
                // With aboveMin the lower bound is excluded: duration 0 is refused as "0 is out of
                // range (above 0 and up to 30); using the default 0.2", while 30 is accepted.
                keyReport("'" + std::string(value) + "' is not a number; using " + def);
            } else if ((k.aboveMin ? v <= k.min : v < k.min) || v > k.max) {
                keyReport(numberText(v) + " is out of range (" + (k.aboveMin ? "above " : "") + numberText(k.min) +
                          (k.aboveMin ? " and up to " : "..") + numberText(k.max) + "); using " + def);
            } else {
                target = v;
                return;
            }
            target = defaults.*k.member;
            return;
        }
        if (key_ == "wave") {
            static const std::map<std::string, SfxWave, std::less<>> waves = {
                {"square", SfxWave::Square}, {"sine", SfxWave::Sine}, {"triangle", SfxWave::Triangle},
                {"saw", SfxWave::Saw}, {"noise", SfxWave::Noise}};
            // Wave names match in any case, unlike keys, which must be spelled exactly.
            auto w = waves.find(lower(value));
            if (w != waves.end()) {
                r_.params.wave = w->second;
                return;
            }
            keyReport("unknown wave '" + std::string(value) +
                      "' (square, sine, triangle, saw or noise); using the default square");
            r_.params.wave = defaults.wave;
            return;
        }
        if (key_ == "seed") {
            long long v = 0;
            // The upper limit is the largest 32-bit unsigned value, so the cast below cannot lose
            // bits.
            if (!parseWhole(value, v) || v < 0 || v > 4294967295LL) {
                keyReport("'" + std::string(value) + "' is not a whole number 0..4294967295; using the default " +
                          std::to_string(defaults.seed));
                r_.params.seed = defaults.seed;
                return;
            }
            r_.params.seed = static_cast<std::uint32_t>(v);
            return;
        }
        if (key_ == "arpeggio") {
            std::vector<int> notes;
            std::string list(value);
            // Commas become spaces, so "0,4,7" and "0 4 7" read the same. An empty value gives an
            // empty list, meaning no arpeggio, without a remark.
            std::replace(list.begin(), list.end(), ',', ' ');
            std::istringstream in(list);
            std::string word;
            while (in >> word) {
                long long n = 0;
                // One bad word drops the whole list, not just that note, since skipping it would
                // shift the rhythm of the rest.
                if (!parseWhole(word, n) || n < -48 || n > 48) {
                    keyReport("'" + word + "' is not a semitone offset -48..48; using no arpeggio");
                    r_.params.arpeggio.clear();
                    return;
                }
                notes.push_back(static_cast<int>(n));
            }
            if (notes.size() > 64) {
                keyReport("more than 64 notes; using no arpeggio");
                notes.clear();
            }
            r_.params.arpeggio = std::move(notes);
        }
    }

    void report(const std::string& what) {
        // Quoted pieces of the file are shown as plain printable text: a broken file must not
        // write control codes or stray bytes into the log.
        std::string shown;
        for (char ch : what) {
            const unsigned char u = static_cast<unsigned char>(ch);
            shown += (u >= 0x20 && u < 0x7f) ? ch : '?';
        }
        r_.messages.push_back(file_ + ":" + std::to_string(lineNo_) + ": " + shown);
    }
    void keyReport(const std::string& what) { report("key '" + key_ + "': " + what); }

    // Both are references, so the file name and the result must outlive the parser; parseSfx keeps
    // them alive for the whole loop.
    const std::string& file_;
    SfxParseResult& r_;
    int lineNo_ = 0;
    std::string key_;
    std::map<std::string, int, std::less<>> firstLine_;
};

// A small generator of our own: the noise of a given seed must be the same on every machine
// and library, which the standard distributions do not promise.
struct SplitMix {
    std::uint64_t state;
    float next() {
        // Unsigned overflow wraps by definition, which this arithmetic relies on. The shift by 11
        // further down keeps 53 bits, as many as a double holds exactly; dividing by 2^53 gives 0
        // to 1, which is then stretched to -1 to 1.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(static_cast<double>(z >> 11) / 9007199254740992.0 * 2.0 - 1.0);
    }
};

}  // namespace

SfxParseResult parseSfx(std::string_view text, const std::string& file) {
    SfxParseResult result;
    // A text of 'key = value' lines holds no NUL and hardly any control bytes; anything else
    // (a sound file renamed, a broken download) is said once rather than line by line.
    std::size_t control = 0;
    for (char ch : text) {
        const unsigned char u = static_cast<unsigned char>(ch);
        // One NUL is enough to reject the text, as it lifts the count to the full size.
        if (u == 0) control = text.size();
        else if (u < 0x20 && ch != '\n' && ch != '\r' && ch != '\t') ++control;
    }
    // More than one control byte in twenty counts as binary: a text of 200 bytes passes with 10 of
    // them and is refused with 11.
    if (control * 20 > text.size()) {
        result.messages.push_back(file + ": not a text of 'key = value' lines (it holds binary bytes); the default "
                                         "effect is used");
        return result;
    }
    Parser parser(file, result);
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        std::size_t nl = text.find('\n');
        parser.line(number, text.substr(0, nl));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return result;
}

// Expects a positive frequency, which the glide ratio divides by; parseSfx guarantees at least 20.
std::vector<float> renderSfx(const SfxParams& p, int sampleRate) {
    const double rate = sampleRate > 0 ? sampleRate : 44100;
    const double duration = p.duration > 0 ? p.duration : SfxParams{}.duration;
    const std::size_t n = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(duration * rate)));

    double attack = std::max(0.0f, p.attack), decay = std::max(0.0f, p.decay), release = std::max(0.0f, p.release);
    const double phases = attack + decay + release;
    // With duration 0.1, attack 0.1, decay 0.05 and release 0.05 the sum is 0.2, so all three are
    // halved and the release starts just as the decay ends.
    if (phases > duration) {
        const double k = duration / phases;
        attack *= k;
        decay *= k;
        release *= k;
    }
    const double sustain = std::clamp(static_cast<double>(p.sustain), 0.0, 1.0);
    // With the defaults the level reaches 1 at 0.005 s, falls to 0.7 by 0.055 s, holds until 0.15
    // s and is 0.35 at 0.175 s. A zero attack or decay makes its branch unreachable, so neither
    // divides by zero.
    auto envelope = [&](double t) {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
        if (t < duration - release) return sustain;
        return release > 0 ? sustain * std::max(0.0, (duration - t) / release) : sustain;
    };

    const double f0 = p.frequency;
    // A ratio raised to the elapsed fraction makes equal times cover equal musical intervals: 440
    // to 880 passes about 622 Hz halfway, not 660.
    const double glide = p.frequencyEnd > 0 ? p.frequencyEnd / f0 : 1.0;
    SplitMix rng{p.seed};
    float noise = rng.next();
    // Position within the cycle, from 0 up to 1. It is accumulated rather than computed from t, so
    // a changing frequency bends the wave without a jump.
    double phase = 0;
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = f0 * (glide != 1.0 ? std::pow(glide, t / duration) : 1.0);
        if (!p.arpeggio.empty() && p.arpeggioStep > 0) {
            // For offsets 0 4 7 and a step of 0.1 s, t = 0.25 picks index 2, seven semitones up,
            // and t = 0.35 wraps to index 0.
            std::size_t note = static_cast<std::size_t>(t / p.arpeggioStep) % p.arpeggio.size();
            f *= std::exp2(p.arpeggio[note] / 12.0);
        }
        if (p.vibratoRate > 0 && p.vibratoDepth > 0)
            f *= 1.0 + p.vibratoDepth * std::sin(2.0 * std::numbers::pi * p.vibratoRate * t);

        double w = 0;
        switch (p.wave) {
            case SfxWave::Square: w = phase < p.dutyCycle ? 1.0 : -1.0; break;
            case SfxWave::Sine: w = std::sin(2.0 * std::numbers::pi * phase); break;
            case SfxWave::Triangle: w = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            case SfxWave::Saw: w = 2.0 * phase - 1.0; break;
            case SfxWave::Noise: w = noise; break;
        }
        out[i] = static_cast<float>(w * envelope(t) * p.volume);

        // At 440 Hz and a rate of 44100 this adds about 0.01, so a cycle takes about 100 samples.
        // High notes raised by an arpeggio can pass several cycles in one sample, hence floor
        // below instead of subtracting 1.
        phase += f / rate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            // Noise holds one random level per cycle, so its frequency sets how hissy it is.
            noise = rng.next();
        }
    }
    return out;
}

}  // namespace rt
