// Registers the scenes "Drag", "Drift" and "TimeRace".
#pragma once

namespace tt {

void RegisterRaceScenes();

}  // namespace tt
