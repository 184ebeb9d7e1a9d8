// "Game" and "Garage" until the city and the dealership are built: a title
// and a way back to the menu, so every button of the menu leads somewhere.
#pragma once

namespace tt {

void RegisterPlaceholderScenes();

}  // namespace tt
