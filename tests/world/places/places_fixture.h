// A test city with its places: the city fixture's streets and play layer,
// and the services BuildCityPlaces stands on the plan (zones, stations,
// houses), kept in `places`. A drag zone beside the fixture's tower is one
// call away, as several tests enter it.
#pragma once

#include <functional>

#include "tests/world/player/city_fixture.h"
#include "world/places/city_places.h"

namespace tt::test {

class PlacesFixture : public CityFixture {
protected:
    CityPlaces places;
    // The scene "Game" as the city builds it: `beforePlay` may stand more
    // objects first (signs where the city builder would put them).
    void RegisterCityWithPlaces(std::function<void(Scene&)> beforePlay = {}) {
        SceneRegistry::Register("Game", [this, beforePlay](Scene& scene) {
            AddTranslatorAndGround(scene);
            if (beforePlay) beforePlay(scene);
            play_ = BuildCityPlay(scene, plan_);
            places = BuildCityPlaces(scene, plan_, play_);
        });
    }
    // A 400 m drag zone at (40, 2, 40): its east and north sides lie inside
    // the fixture's tower (35 … 65 m on both axes), its west and south free.
    void AddDragZoneByTheTower() {
        auto zone = Place(city::PlaceKind::Zone, "DragZone", {40, 2, 40});
        zone.scene = "Drag";
        zone.value = 400;
        zone.sizeM = {8, 4, 8};
        plan_.places.push_back(zone);
    }
};

}  // namespace tt::test
