// "Game" until the city is built: a title
// and a way back to the menu, so every button of the menu leads somewhere.
#pragma once

namespace tt {

void RegisterPlaceholderScenes();

}  // namespace tt
