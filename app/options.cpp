/*
 * Turns command-line words into an Options value, and a list of window sizes into resize steps.
 * Both parsers clear their output first, stop at the first thing they cannot accept, and explain
 * it in `error`. They share ParseNumber, which is strict about the whole text. On failure the
 * output may hold what was read up to that point, so it is only meaningful when the result is
 * true.
 */
#include "app/options.h"

#include <charconv>

namespace tt {

namespace {
// The number must fill the whole text: "12x", " 5", "+5" and an empty text all fail, as does a
// value too large for T. For an unsigned T a minus sign fails too, so "-1" does not wrap round to
// a huge seed.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    out = Options{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves `i`
        // past it so that the loop does not read it again as an option.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") out.headless = true;
        else if (a == "--stats") out.stats = true;
        else if (a == "--places") out.places = true;
        else if (a == "--check") out.check = true;
        else if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--save-dir" || a.rfind("--save-dir=", 0) == 0) {
            if (a == "--save-dir" && !value(out.saveDir)) return false;
            // The joined form carries its value in the same argument: "--save-dir=/tmp/x" gives
            // "/tmp/x". Both forms then meet the same test for an empty name.
            if (a != "--save-dir") out.saveDir = a.substr(std::string("--save-dir=").size());
            // An empty name must not quietly mean the player's own save.
            if (out.saveDir.empty()) {
                error = "--save-dir needs a folder, not an empty name";
                return false;
            }
        } else if (a == "--input") {
            if (!value(out.inputScript)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--frames takes a whole number of at least 1, not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--seed" || a == "--monkey") {
            std::uint32_t n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n)) {
                error = a + " takes a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            (a == "--seed" ? out.seed : out.monkey) = n;
        } else if (a == "--monkey-script") {
            if (!value(out.monkeyScript)) return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Tested after the loop so that the order of the options does not matter. `monkey` is an
    // optional, so this asks whether a seed was given, and seed 0 counts.
    if (out.monkey && !out.inputScript.empty()) {
        error = "--monkey plays its own moves; replay its script with --input FILE --check";
        return false;
    }
    if (!out.monkeyScript.empty() && !out.monkey) {
        error = "--monkey-script needs --monkey SEED";
        return false;
    }
    return true;
}

// An empty text succeeds with no steps. Steps keep the order they were written in; their frames
// are neither sorted nor compared with each other.
bool ParseWindowResizes(const std::string& text, std::vector<WindowResize>& out, std::string& error) {
    out.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string step = text.substr(start, end - start);
        std::size_t x = step.find('x'), at = step.find('@');
        WindowResize r;
        // The position tests must come first: with an 'x' or '@' absent, or the '@' before the
        // 'x', the lengths below would wrap round. In "960x540@5" x is 3 and at is 7, so the
        // height is the 3 characters from position 4.
        if (x == std::string::npos || at == std::string::npos || at < x ||
            !ParseNumber(step.substr(0, x), r.width) || !ParseNumber(step.substr(x + 1, at - x - 1), r.height) ||
            !ParseNumber(step.substr(at + 1), r.frame) || r.width < 1 || r.height < 1 || r.frame < 0) {
            error = "window size '" + step + "' is not WIDTHxHEIGHT@FRAME";
            return false;
        }
        out.push_back(r);
        // Steps past the comma. For the last step this lands beyond the end and stops the loop, so
        // one trailing comma is accepted, while two commas in a row give an empty step and fail.
        start = end + 1;
    }
    return true;
}

// Written by hand, so an option added to ParseOptions needs its line here as well.
std::string UsageText(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--scene NAME] [--frames N] [--seed N] [--save-dir DIR]"
           " [--screenshot PATH] [--stats] [--input FILE] [--places]\n"
           "       [--monkey SEED [--monkey-script PATH]] [--check]\n"
           "  --headless         no window and no audio device; frames at a fixed step\n"
           "  --scene NAME       start in that scene\n"
           "  --frames N         quit after N frames\n"
           "  --seed N           seed the random source\n"
           "  --save-dir DIR     folder of save.db (default: $XDG_DATA_HOME/torquetown)\n"
           "  --screenshot PATH  write the last frame as PNG\n"
           "  --stats            print frame-time and draw-call figures as JSON at exit\n"
           "  --input FILE       play the timed input events of FILE (see the README)\n"
           "  --places           print the city's marked places as JSON lines and quit\n"
           "  --monkey SEED      a random player presses anything, checking the game after every frame;\n"
           "                     stops with status 3 at the first thing that breaks\n"
           "  --monkey-script PATH  write its moves there as an --input script that replays the run\n"
           "  --check            the random player's checks on a run played by --input\n";
}

}  // namespace tt
