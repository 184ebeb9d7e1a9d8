// Registers every scene and template of the game.
#pragma once

#include <string>

namespace tt {

void RegisterAllScenes();
// Loads and checks the authored content; false with a message naming the
// file and entry when something is wrong.
bool LoadContent(std::string& error);

}  // namespace tt
