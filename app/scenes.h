// Registers every scene and template of the game.
#pragma once

#include <string>

namespace tt {

void RegisterAllScenes();
// Loads and checks the authored content; false with a message naming the
// file and entry when something is wrong.
bool LoadContent(std::string& error);
// --places: the city plan's marked places as JSON lines on stdout; the exit status.
int PrintCityPlaces();

}  // namespace tt
