/*
 * Turns argv into Options and runs one action: usage on stderr with status 2 for a bad command
 * line, then --help before --places, and the game when neither is given.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"
#include "app/scenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tt::Options options;
    std::string error;
    const std::string program = "torquetown";
    if (!tt::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "torquetown: %s\n%s", error.c_str(), tt::UsageText(program).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(tt::UsageText(program).c_str(), stdout);
        return 0;
    }
    if (options.places) return tt::PrintCityPlaces();
    return tt::RunGame(options, program);
}
