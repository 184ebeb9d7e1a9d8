// The edge of a time-race track. A city track gets a low wall along the
// towers' fronts, behind each pavement, with no gap between the towers, closed round a loop and capped
// across the road behind the start and past the finish, so no opening leads
// onto the open ground; every track gets the rescue that puts a car which
// has left the road's surroundings (or fallen) back on the road.
#pragma once

#include "cars/car_rescue.h"
#include "platform/core/scene.h"
#include "races/track_content.h"

namespace tt {

class TimeRace;

struct TrackEdgeDesc {
    // From the road's edge to the wall's middle: the line of the towers'
    // fronts, so the wall closes the gaps between them and leaves the whole
    // pavement to a car that runs wide.
    float wallBeyondRoadM = 6.0f;
    float wallHighM = 1.1f;
    float wallThickM = 0.5f;
    float loopGapM = 60;       // ends this close together make a loop
    float startCapM = 20;      // the cap behind the start
    float finishCapM = 90;     // and past the finish, room to stop
    float cityReachM = 40;     // how far from the road's edge a car may be, behind the walls
    float countryReachM = 150; // out in the fields
    float belowGroundM = -5;
};

bool IsLoop(const TimeTrackDesc& t, const TrackEdgeDesc& desc = {});
// The centre lines the walls follow on each side: the road itself, closed
// round a loop, or stretched to the caps.
std::vector<Vec2> WallLine(const TimeTrackDesc& t, const TrackEdgeDesc& desc = {});
void BuildTrackWalls(Scene& scene, GameObject& root, const TimeTrackDesc& t, const TrackEdgeDesc& desc = {});
// The rescue of the race's current track; tells the player on the race's notice line.
CarRescue& BuildTrackRescue(Scene& scene, TimeRace& race, const std::vector<TimeTrackDesc>& tracks,
                            const TrackEdgeDesc& desc = {});

}  // namespace tt
