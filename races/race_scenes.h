// Registers the race scenes and the parking challenge under their names in the loader.
#pragma once

namespace tt {

void RegisterRaceScenes();

}  // namespace tt
