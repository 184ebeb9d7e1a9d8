// Runs the game: opens the save, the window and the engine's systems, then
// drives frames until the window closes, the player quits or --frames ends.
#pragma once

#include "app/options.h"

namespace tt {

int RunGame(const Options& options, const std::string& program);

}  // namespace tt
