// Registers the three race scenes under their names in the loader.
#pragma once

namespace tt {

void RegisterRaceScenes();

}  // namespace tt
