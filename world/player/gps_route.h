// The GPS: the shortest way along the city's lanes from one point to another,
// following each lane's direction and its successors.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "world/city/plan.h"

namespace tt::gps {

struct Route {
    std::vector<int> lanes;    // lane ids, in driving order
    std::vector<Vec3> points;  // from the start's nearest lane point to the goal's
    float lengthM = 0;
    bool found() const { return points.size() >= 2; }
};

// The lane point nearest to a position: lane index in plan.lanes and point index.
struct LanePoint {
    int lane = -1;
    int point = 0;
    float distanceM = 0;
};
LanePoint NearestLanePoint(const city::CityPlan& plan, const Vec3& position);

// What a place is called on the map and the GPS read-out, in the player's language.
std::string PlaceCaption(const city::PlaceDesc& place);

// Dijkstra over the lanes; an empty route when the goal cannot be reached.
Route ShortestRoute(const city::CityPlan& plan, const Vec3& from, const Vec3& to);

}  // namespace tt::gps
