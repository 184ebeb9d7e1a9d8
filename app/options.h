// The command line of torquetown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tt {

struct Options {
    bool headless = false;
    std::string scene;               // empty: the main menu
    std::optional<long> frames;      // quit after this many frames
    std::optional<std::uint32_t> seed;
    std::string saveDir;             // empty: the user's data folder
    std::string screenshot;          // PNG of the last frame
    bool stats = false;
    std::string inputScript;         // --input FILE: timed input events to play
    bool places = false;             // print the city's marked places and quit
    std::optional<std::uint32_t> monkey;  // --monkey SEED: the random player plays
    std::string monkeyScript;        // --monkey-script PATH: where its moves are written
    bool check = false;              // --check: the random player's invariants on a scripted run
    bool help = false;
};

// A window size the program switches to at a given frame: the resize steps of
// the TT_DEV_WINDOW_SIZES setting ("960x540@5,1600x900@10"), for tests that
// prove the picture survives a resize. Players resize with the window itself.
struct WindowResize {
    long frame = 0;
    int width = 0, height = 0;
};
bool ParseWindowResizes(const std::string& text, std::vector<WindowResize>& out, std::string& error);

// Parses argv; on failure returns false with a one-line reason in `error`.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText(const std::string& program);

}  // namespace tt
