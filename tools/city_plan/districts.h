// Blocks and lots: downtown towers around plazas, houses along residential
// streets, warehouses and open yards at the industrial edge, a park, a quay
// on the harbour, and the outskirts.
#pragma once

#include "tools/city_plan/city_grid.h"

namespace tt::cityplan {

// Ground the places are set on, found while the lots are laid out.
struct Spot {
    Vec2 at{0};
    float yawDeg = 0;  // facing the street the spot is reached from
    Vec2 sizeM{4};
};

struct Spots {
    std::vector<Spot> houseDoors;   // front drive of every house, by block
    Spot apartmentDoor;
    std::vector<Spot> fuel;         // fuel station forecourts
    std::vector<Spot> yards;        // open industrial yards
    std::vector<Spot> dragStarts;   // on the long yards of the eastern edge
    std::vector<Spot> plazas;       // downtown plazas
    Spot showroomForecourt;         // the car-change yard
    Spot workshopForecourt;         // in front of the tuning workshop
    Spot quay, park;
};

Spots BuildDistricts(city::CityPlan& plan, Dice& dice);

}  // namespace tt::cityplan
