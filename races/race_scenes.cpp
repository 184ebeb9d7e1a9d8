#include "races/race_scenes.h"

#include "platform/core/scene.h"
#include "races/drag_race.h"

namespace tt {

void RegisterRaceScenes() {
    SceneRegistry::Register("Drag", BuildDragScene);
}

}  // namespace tt
