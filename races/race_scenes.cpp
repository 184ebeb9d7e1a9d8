#include "races/race_scenes.h"

#include "platform/core/scene.h"
#include "races/drag_race.h"
#include "races/drift_challenge.h"

namespace tt {

void RegisterRaceScenes() {
    SceneRegistry::Register("Drag", BuildDragScene);
    SceneRegistry::Register("Drift", BuildDriftScene);
}

}  // namespace tt
