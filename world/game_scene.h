// The scene "Game": the city built from its plan, then the parts that stand
// on it, in the order they were added.
//
//   world::AddCityPart("controller", BuildCityController);     // world's own parts
//   world::AddGameSceneExtension("traffic", BuildCityTraffic);  // folders above world, from app/
//   world::RegisterGameScene();
//
// The city's meshes are built once for the run, in slices behind the loading
// screen (its bar shows their real progress); a direct start (--scene Game)
// builds them at once. Every later visit reuses them.
#pragma once

#include <functional>
#include <string>

namespace tt {
class Scene;
namespace city {
struct CityPlan;
struct BuiltCity;
}  // namespace city
}  // namespace tt

namespace tt::world {

using GameScenePart = std::function<void(Scene&, const city::CityPlan&)>;

// Parts of world itself (controller, player, places); built after the city,
// in the order added. A second part of the same name replaces the first.
void AddCityPart(const std::string& name, GameScenePart part);
// Parts from folders above world (traffic); built after every city part.
void AddGameSceneExtension(const std::string& name, GameScenePart part);

// Registers "Game" and its preparation with the loader. Needs the game plan
// (city::LoadGamePlan) by the time the scene is first loaded.
void RegisterGameScene();

// The city's built meshes for the running game, building what is missing.
const city::BuiltCity& GameCity();
// One slice of building it; the share done (1 when ready).
float PrepareGameCity();

}  // namespace tt::world
