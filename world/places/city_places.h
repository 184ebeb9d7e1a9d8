// The services of the city: the shared entry panel, the activity zones with
// their generators, fuel stations, houses and parking spots, trailers and
// tow-truck points, each read from the city plan, and the city's side of the
// rewarded videos (a full tank, a tow).
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "world/city/plan.h"

namespace tt {

class Button;
class Enter;
class FuelStation;
class House;
class HousesManager;
class RacesGenerator;
class Trailer;
struct CityPlay;

struct CityPlaces {
    GameObject* enterCanvas = nullptr;
    std::vector<Enter*> zones;
    std::vector<RacesGenerator*> generators;
    std::vector<FuelStation*> stations;
    HousesManager* houses = nullptr;
    std::vector<Trailer*> trailers;
    Button* adsFuelButton = nullptr;
};

// The plan must outlive the scene. `play` is the city's play layer (its
// controller receives the entry panel and the reward buttons).
CityPlaces BuildCityPlaces(Scene& scene, const city::CityPlan& plan, CityPlay& play);

// Adds the play layer and the places the player uses (BuildCityPlay, then
// BuildCityPlaces) to the scene "Game" as the city's part "player".
void AddCityPlayToGame();

}  // namespace tt
