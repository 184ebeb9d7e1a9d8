/*
 * Hands the scene registry one builder function for each of the three race modes, under that
 * scene's name.
 */
#include "races/race_scenes.h"

#include "platform/core/scene.h"
#include "races/drag_race.h"
#include "races/drift_challenge.h"
#include "races/time_race.h"

namespace tt {

void RegisterRaceScenes() {
    SceneRegistry::Register("Drag", BuildDragScene);
    SceneRegistry::Register("Drift", BuildDriftScene);
    SceneRegistry::Register("TimeRace", BuildTimeRaceScene);
}

}  // namespace tt
