/*
 * Hands the scene registry one builder function for each of four scenes, keyed by the name the
 * loader gives that scene, so both sides agree on the spelling.
 */
#include "races/race_scenes.h"

#include "platform/core/scene.h"
#include "races/drag_race.h"
#include "races/drift_challenge.h"
#include "races/parking_challenge.h"
#include "races/time_race.h"
#include "shell/loader.h"

namespace tt {

void RegisterRaceScenes() {
    SceneRegistry::Register(Loader::NameOf(Loader::Scene::Drag), BuildDragScene);
    SceneRegistry::Register(Loader::NameOf(Loader::Scene::Drift), BuildDriftScene);
    SceneRegistry::Register(Loader::NameOf(Loader::Scene::TimeRace), BuildTimeRaceScene);
    SceneRegistry::Register(Loader::NameOf(Loader::Scene::Parking), BuildParkingScene);
}

}  // namespace tt
