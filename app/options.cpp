/*
 * Turns the command-line arguments into an Options value in one pass from left to right. Number
 * options go through strict parsers that must use up the whole text, then through a range check.
 * The first bad argument ends the parse with a message in error and no options, so values half
 * written by then are dropped with them; main prints the message and exits with 2. Rules that span
 * several options are checked after the loop, because options may come in any order.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace app {

namespace {

// The frame buffer is allocated whole, headless too: 8192 a side is 256 MB, about the most a
// screen or a screenshot has any use for.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// from_chars takes no leading space or plus sign and reports overflow as an error. For "12x" it
// stops at the x, so the end test fails, although out already holds 12; callers must go by the
// result. An unsigned type also refuses "-1".
template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The empty test is needed: for "" strtod reads nothing and leaves end at the start, which is
    // also the end of the string. Text such as "nan" or "inf" passes here and is left to the
    // caller's range check.
    return !s.empty() && end == s.c_str() + s.size();
}

}  // namespace

// Written by hand, apart from the parser: a new option needs a line here and a branch in
// parseOptions. The defaults quoted are those set in the Options struct.
std::string usage() {
    return "usage: platformer [options]\n"
           "  --headless            no window, no sound device; runs as fast as it can\n"
           "  --scene NAME          start in that scene instead of the first one\n"
           "  --world W --level L   the chosen world and level (as if picked in the menu)\n"
           "  --frames N            quit after N frames\n"
           "  --script FILE         timed input and queries (see docs/playing.md)\n"
           "  --seed S              random seed (default 1)\n"
           "  --prefs FILE          the persistent store file\n"
           "  --assets DIR          read the assets from DIR\n"
           "  --fixed-dt S          the simulation step in seconds (default 1/60)\n"
           "  --check-data          validate every asset and exit\n"
           "  --record FILE         write the run's input as a replayable script\n"
           "  --fullscreen          fullscreen window\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --mute                no sound and no music\n"
           "  --show-fps            frame-time overlay\n"
           "  --dev                 developer shortcuts in a level: Ctrl+Shift+R wipes the saved\n"
           "                        progress, Ctrl+L adds 999 lives, Ctrl+G 999999 coins, Ctrl+F\n"
           "                        finishes the level, Ctrl+U unlocks every level and world\n"
           "  --touch-controls      show the on-screen buttons also without a touch screen\n"
           "  --help / --version\n";
}

// A repeated option overwrites the earlier one, so "--seed 3 --seed 5" gives 5. Asking for help
// does not end the parse, so a bad option after --help is still an error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                // An empty value ("--script \"\"") is a slip, not a request for the default.
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves the loop past the value: in "--frames 10 --mute" the 10 is taken here and the
            // next turn sees --mute. The name a still refers to the option itself, so later
            // messages quote it correctly.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--check-data") o.checkData = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--show-fps") o.showFps = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--touch-controls") o.touchControls = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--prefs") { if (!value(o.prefs)) return std::nullopt; }
        else if (a == "--assets") { if (!value(o.assets)) return std::nullopt; }
        else if (a == "--record") { if (!value(o.record)) return std::nullopt; }
        else if (a == "--world" || a == "--level") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            // World and level count from 1. Both options share this branch, and the name decides
            // which field gets the number.
            if (!parseNumber(v, n) || n < 1) {
                error = "option " + a + " needs a number of 1 or more, got \"" + v + "\"";
                return std::nullopt;
            }
            (a == "--world" ? o.world : o.level) = n;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            // 0 is allowed and differs from leaving the option out, which keeps the field empty.
            if (!parseNumber(v, n) || n < 0) {
                error = "option --frames needs a count of 0 or more, got \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, so 0 is accepted and a negative number is refused by the
            // parser.
            if (!parseNumber(v, o.seed)) {
                error = "option --seed needs a whole number, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            // Written as "not above 0" so that NaN is refused as well, since every comparison with
            // it is false. Infinity fails the upper limit.
            if (!parseDouble(v, o.fixedDt) || !(o.fixedDt > 0) || o.fixedDt > 1) {
                error = "option --fixed-dt needs seconds above 0 and at most 1, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            // "1920x1080" splits at position 4 into 1920 and 1080. Only the first x splits, so
            // "800x600x2" fails on "600x2", and "x720" fails on its empty width. The sizes are
            // compared only after both halves have parsed; both limits are themselves allowed.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.windowWidth) ||
                !parseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < kMinWindowSide ||
                o.windowHeight < kMinWindowSide || o.windowWidth > kMaxWindowSide || o.windowHeight > kMaxWindowSide) {
                error = "option --window needs WIDTHxHEIGHT (" + std::to_string(kMinWindowSide) + " to " +
                        std::to_string(kMaxWindowSide) + " pixels a side), got \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // True when exactly one of the two was given. Neither has a default, so one alone would leave
    // the choice incomplete.
    if (o.world.has_value() != o.level.has_value()) {
        error = "--world and --level go together";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
