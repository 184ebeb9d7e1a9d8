// Looking scenes of the city for people working on it: the built city seen
// from a driver's height in downtown ("City Downtown"), in the residential
// quarter ("City Residential"), on the avenue ("City Avenue"), and from above
// ("City Overview") over a crossing of the avenue ("City Crossing"), on a downtown plaza ("City Plaza"), at the
// industrial edge ("City Industrial") and at a fuel station with its sign ("City Fuel"). No player, no traffic: only the city's own look.
#pragma once

namespace tt {

void RegisterCityViewScenes();

}  // namespace tt
