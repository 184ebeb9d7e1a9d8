/*
 * Linear searches over the plan's own vectors; the pointers handed out stay valid only while that
 * vector lives and does not reallocate.
 */
#include "world/city/plan.h"

namespace tt::city {

const LaneDesc* CityPlan::Lane(int id) const {
    for (const LaneDesc& lane : lanes)
        if (lane.id == id) return &lane;
    return nullptr;
}

const PlaceDesc* CityPlan::Place(const std::string& name) const {
    for (const PlaceDesc& place : places)
        if (place.name == name) return &place;
    return nullptr;
}

std::vector<const PlaceDesc*> CityPlan::PlacesOf(PlaceKind kind) const {
    std::vector<const PlaceDesc*> found;
    for (const PlaceDesc& place : places)
        if (place.kind == kind) found.push_back(&place);
    return found;
}

const PlaceDesc* CityPlan::SpawnPoint(int number) const {
    const PlaceDesc* start = nullptr;
    for (const PlaceDesc& place : places) {
        if (place.kind != PlaceKind::Spawn) continue;
        if (place.number == number) return &place;
        // Only remembered, so an exact match further on still wins: with spawns 0 and 3, number 3
        // gives 3 and number 7 gives 0.
        if (place.number == 0) start = &place;
    }
    return start;
}

}  // namespace tt::city
