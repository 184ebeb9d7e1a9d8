/*
 * Finds the driving route between two points and names places for the player. ShortestRoute snaps
 * both ends to their nearest lane points, runs Dijkstra with whole lanes as nodes and their
 * successors as edges, then walks the predecessors back and joins the lanes' points into one line.
 * The search works on indices into plan.lanes, while the successor lists and the finished route
 * hold lane ids.
 */
#include "world/player/gps_route.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <unordered_map>

#include "shell/translator.h"
#include "shell/activities.h"

namespace tt::gps {

namespace {

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

float LengthFrom(const city::LaneDesc& lane, int from, int to) {
    float len = 0;
    for (int i = from; i < to; ++i) len += glm::length(lane.pointsM[i + 1] - lane.pointsM[i]);
    return len;
}

// The caption key of a place.
const char* CaptionKey(const city::PlaceDesc& p) {
    using K = city::PlaceKind;
    switch (p.kind) {
    case K::FuelStation: return "FuelStationName";
    case K::House: return p.variant == "apartment" ? "apartment" : "house";
    case K::Parking: return "Garage";
    case K::CarChange: return ActivityOf(ActivityKind::CarChange).nameKey;
    case K::Zone: {
        const ActivityDesc* a = p.activity ? p.activity : FindActivity(p.scene);
        return a ? a->nameKey : ActivityOf(ActivityKind::CarChange).nameKey;
    }
    default: return "TitleInfo";
    }
}

}  // namespace

std::string PlaceCaption(const city::PlaceDesc& place) {
    if (!Translator::instance) return place.name;
    std::string caption = Translator::instance->Translate(CaptionKey(place));
    if (place.kind == city::PlaceKind::House && place.number > 0) caption += " " + std::to_string(place.number);
    return caption;
}

// Measures to the lane points, not to the stretches between them, and ignores height. On a tie the
// earlier point stays; with no points at all the lane is -1.
LanePoint NearestLanePoint(const city::CityPlan& plan, const Vec3& position) {
    LanePoint best{-1, 0, std::numeric_limits<float>::max()};
    for (int l = 0; l < static_cast<int>(plan.lanes.size()); ++l) {
        const auto& pts = plan.lanes[l].pointsM;
        for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
            float d = Flat(pts[i], position);
            if (d < best.distanceM) best = {l, i, d};
        }
    }
    return best;
}

Route ShortestRoute(const city::CityPlan& plan, const Vec3& from, const Vec3& to) {
    Route route;
    LanePoint start = NearestLanePoint(plan, from), goal = NearestLanePoint(plan, to);
    if (start.lane < 0 || goal.lane < 0) return route;
    const auto& lanes = plan.lanes;
    std::unordered_map<int, int> indexOf;
    for (int i = 0; i < static_cast<int>(lanes.size()); ++i) indexOf[lanes[i].id] = i;

    // Costs are metres to the first point of a lane.
    const float inf = std::numeric_limits<float>::max();
    std::vector<float> cost(lanes.size(), inf);
    std::vector<int> previous(lanes.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    auto relaxNext = [&](int l, float atEnd) {
        // A start lane with 30 m left gives its successors cost 30; a 50 m successor then offers
        // 80 to the next ones. An offer that is no better, or an unknown lane id, is skipped.
        for (int nextId : lanes[l].next) {
            auto it = indexOf.find(nextId);
            if (it == indexOf.end() || atEnd >= cost[it->second]) continue;
            cost[it->second] = atEnd;
            previous[it->second] = l;
            open.push({atEnd, it->second});
        }
    };
    const auto& first = lanes[start.lane];
    // The start lane's own cost is left at infinity, so when the goal lies behind the start the
    // search can come back to it at the price of the full loop.
    bool sameLaneAhead = start.lane == goal.lane && goal.point >= start.point;
    if (!sameLaneAhead)
        relaxNext(start.lane, LengthFrom(first, start.point, static_cast<int>(first.pointsM.size()) - 1));
    while (!open.empty() && !sameLaneAhead) {
        auto [c, l] = open.top();
        open.pop();
        // Old entries stay in the queue when a lane gets cheaper; they are recognised here by
        // their higher cost.
        if (c > cost[l]) continue;
        if (l == goal.lane) break;
        relaxNext(l, c + LengthFrom(lanes[l], 0, static_cast<int>(lanes[l].pointsM.size()) - 1));
    }
    if (!sameLaneAhead && cost[goal.lane] == inf) return route;

    std::vector<int> chain;
    if (!sameLaneAhead) {
        // The goal may be the start lane itself, behind the start: round the block.
        chain.push_back(goal.lane);
        // For a loop S, A, B, S the goal is S: the walk adds B and A and stops at S, and after the
        // reversal and the insert the chain is S, A, B, S.
        for (int l = previous[goal.lane]; l != -1 && l != start.lane; l = previous[l]) chain.push_back(l);
    }
    std::reverse(chain.begin(), chain.end());
    chain.insert(chain.begin(), start.lane);
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const auto& pts = lanes[chain[k]].pointsM;
        int begin = k == 0 ? start.point : 0;
        int end = k + 1 == chain.size() ? goal.point : static_cast<int>(pts.size()) - 1;
        // A point within 1 cm of the last one is dropped, so a joint shared by two lanes appears
        // once. With start and goal on the same point a single point remains and found() is false.
        for (int i = begin; i <= end; ++i)
            if (route.points.empty() || glm::length(route.points.back() - pts[i]) > 0.01f) route.points.push_back(pts[i]);
        route.lanes.push_back(lanes[chain[k]].id);
    }
    for (std::size_t i = 1; i < route.points.size(); ++i) route.lengthM += glm::length(route.points[i] - route.points[i - 1]);
    return route;
}

}  // namespace tt::gps
