/*
 * Builds the road part of a city plan from the grid tables: named streets, straight lanes both
 * ways between neighbouring nodes, curved lanes through the intersections, and one light per
 * approach. The passes share a Network and their order matters: a piece records its lanes at both
 * end nodes, the turns then link what a node has collected, and the intersections place their
 * lights where the arriving lanes end. Street numbers are positions in the plan's list, so the
 * plan must come in without streets.
 */
#include "tools/city_plan/road_network.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tt::cityplan {
namespace {

constexpr int kColumns = static_cast<int>(kStreetX.size());
constexpr int kRows = static_cast<int>(kStreetZ.size());
const char* const kNorthSouthNames[kColumns] = {"Elm Street", "Oak Street", "Central Avenue", "Mill Street",
                                                "Dock Street"};
const char* const kEastWestNames[kRows] = {"Harbour Road", "Market Street", "Park Street", "Hill Street"};

struct Node {
    std::vector<int> incoming[4];  // by arm the lanes arrive from, innermost first
    std::vector<int> outgoing[4];  // by arm the lanes leave along
    bool hasArm[4] = {};
};

struct Network {
    city::CityPlan& plan;
    Node nodes[kColumns][kRows];
    LaneIndex index;

    // The id is the lane's position in plan.lanes, and AddTurns and AddIntersection look lanes up
    // by it. The push may move the vector's storage, so references to lanes taken before the call
    // are invalid after it.
    int AddLane(int street, float speed, std::vector<Vec3> points) {
        city::LaneDesc lane;
        lane.id = static_cast<int>(plan.lanes.size());
        lane.street = street;
        lane.speedKmh = speed;
        lane.pointsM = std::move(points);
        plan.lanes.push_back(std::move(lane));
        return plan.lanes.back().id;
    }
};

Vec2 NodeCentre(int c, int r) { return {kStreetX[c], kStreetZ[r]}; }

// The second plan coordinate becomes z, the height is 0, and both coordinates are rounded to two
// decimals: 12.346 gives 12.35.
Vec3 Ground(Vec2 p) { return {std::round(p.x * 100) / 100, 0.0f, std::round(p.y * 100) / 100}; }

// The straight lanes of one street piece between nodes a and b, both ways.
void AddPiece(Network& net, int street, bool northSouth, int index, int ca, int ra, int cb, int rb) {
    Vec2 a = NodeCentre(ca, ra), b = NodeCentre(cb, rb);
    Vec2 d = glm::normalize(b - a);
    int armAtA = northSouth ? North : East;  // b lies this way from a
    int armAtB = (armAtA + 2) % 4;
    net.nodes[ca][ra].hasArm[armAtA] = net.nodes[cb][rb].hasArm[armAtB] = true;
    int lanes = LanesEachWay(northSouth, index);
    float speed = lanes > 1 ? 60.0f : 50.0f;
    for (int way = 0; way < 2; ++way) {
        // The second way swaps the ends and reverses the direction, so RightOf puts its lanes on
        // the other side of the centre line.
        Vec2 from = way == 0 ? a : b, dir = way == 0 ? d : -d;
        int startArm = way == 0 ? armAtA : armAtB, endArm = way == 0 ? armAtB : armAtA;
        auto [cs, rs] = way == 0 ? std::pair{ca, ra} : std::pair{cb, rb};
        auto [ce, re] = way == 0 ? std::pair{cb, rb} : std::pair{ca, ra};
        float length = glm::length(b - a);
        // Lanes stop short of both node centres, which leaves room for the turning lanes. The
        // piece must be longer than its two stop distances together.
        float start = StopDistance(cs, rs, startArm), end = length - StopDistance(ce, re, endArm);
        // Points lie at most 25 m apart: 60 m of lane takes three steps of 20 m and so four
        // points.
        int steps = static_cast<int>(std::ceil((end - start) / 25.0f));
        for (int k = 0; k < lanes; ++k) {
            // The middle of lane k, counted from the centre line: half a lane width for k = 0, one
            // and a half for k = 1. Counting up from 0 also fills the node lists innermost first.
            Vec2 offset = RightOf(dir) * ((k + 0.5f) * kLaneWidthM);
            std::vector<Vec3> points;
            for (int s = 0; s <= steps; ++s) points.push_back(Ground(from + dir * (start + (end - start) * s / steps) + offset));
            int id = net.AddLane(street, speed, points);
            net.nodes[cs][rs].outgoing[startArm].push_back(id);
            net.nodes[ce][re].incoming[endArm].push_back(id);
            net.index.pieces.push_back({id, from + dir * start + offset, from + dir * end + offset, street});
        }
    }
}

// A turning lane: a quadratic curve whose control point is where the two lane lines meet.
std::vector<Vec3> TurnPoints(Vec2 p0, Vec2 dirIn, Vec2 p2, Vec2 dirOut) {
    float cross = dirIn.x * dirOut.y - dirIn.y * dirOut.x;
    // Parallel lines have no single meeting point and would divide by zero below, so a straight
    // crossing gets just its two ends.
    if (std::fabs(cross) < 1e-4f) return {Ground(p0), Ground(p2)};
    Vec2 delta = p2 - p0;
    // How far along dirIn the two lines meet. From (0, 0) heading (1, 0) to (10, 5) heading (0,
    // 1), cross is 1, s is 10 and the control point is (10, 0).
    float s = (delta.x * dirOut.y - delta.y * dirOut.x) / cross;
    Vec2 control = p0 + dirIn * s;
    std::vector<Vec3> points;
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps;
        points.push_back(Ground((1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * control + t * t * p2));
    }
    return points;
}

Vec2 Flat(const Vec3& p) { return {p.x, p.z}; }

void AddTurns(Network& net, Node& node) {
    for (int from = 0; from < 4; ++from) {
        const auto& in = node.incoming[from];
        if (in.empty()) continue;
        // ArmDirection points out of the node, so traffic arriving from that arm moves the
        // opposite way.
        Vec2 travel = -ArmDirection(from);
        for (int to = 0; to < 4; ++to) {
            const auto& out = node.outgoing[to];
            if (to == from || out.empty()) continue;
            Vec2 leave = ArmDirection(to);
            std::vector<std::pair<int, int>> links;  // lane index in → out
            float speed = 50;
            // Straight on keeps the lane number, and a lane without a counterpart joins the
            // outermost one: from two lanes into one, both links end in lane 0.
            if (to == (from + 2) % 4) {
                for (int k = 0; k < static_cast<int>(in.size()); ++k)
                    links.push_back({k, std::min(k, static_cast<int>(out.size()) - 1)});
            } else if (glm::dot(leave, RightOf(travel)) > 0.5f) {
                // A right turn joins the outermost lanes and a left turn, below, the innermost, so
                // neither cuts across a lane of its own direction.
                links.push_back({static_cast<int>(in.size()) - 1, static_cast<int>(out.size()) - 1});
                speed = 25;
            } else {
                links.push_back({0, 0});
                speed = 30;
            }
            for (auto [k, m] : links) {
                city::LaneDesc& a = net.plan.lanes[in[k]];
                const city::LaneDesc& b = net.plan.lanes[out[m]];
                // The last use of a and b: AddLane may move the lanes, hence the fresh indexing
                // below. Street -1 marks a lane that belongs to no street.
                int id = net.AddLane(-1, speed, TurnPoints(Flat(a.pointsM.back()), travel, Flat(b.pointsM.front()), leave));
                net.plan.lanes[in[k]].next.push_back(id);
                net.plan.lanes[id].next.push_back(out[m]);
            }
        }
    }
}

void AddIntersection(Network& net, const Node& node, int c, int r) {
    city::IntersectionDesc desc;
    desc.id = static_cast<int>(net.plan.intersections.size());
    desc.centreM = NodeCentre(c, r);
    desc.greenSeconds = c == kAvenueColumn ? 14.0f : 10.0f;
    for (int arm = 0; arm < 4; ++arm) {
        if (!node.hasArm[arm]) continue;
        desc.radiusM = std::max(desc.radiusM, StopDistance(c, r, arm));
        const auto& in = node.incoming[arm];
        if (in.empty()) continue;
        // One light for all lanes of an approach: they stop and go together.
        Vec3 stop{0};
        // The mean of the lane ends is the middle of the approach: two lanes end 0.5 and 1.5 lane
        // widths from the centre line, which puts the light at 1.
        for (int id : in) stop += net.plan.lanes[id].pointsM.back();
        stop /= static_cast<float>(in.size());
        desc.approaches.push_back({in.front(), Ground({stop.x, stop.z}), YawOf(-ArmDirection(arm)),
                                   in.size() * kLaneWidthM});
    }
    net.plan.intersections.push_back(std::move(desc));
}

city::StreetDesc Street(const char* name, bool northSouth, int index, Vec2 a, Vec2 b) {
    city::StreetDesc s;
    s.name = name;
    s.kind = LanesEachWay(northSouth, index) > 1 ? city::StreetKind::Avenue : city::StreetKind::Street;
    s.lanesEachWay = LanesEachWay(northSouth, index);
    s.laneWidthM = kLaneWidthM;
    s.pavementWidthM = PavementWidth(northSouth, index);
    s.pointsM = {a, b};
    return s;
}

}  // namespace

LaneIndex BuildRoadNetwork(city::CityPlan& plan) {
    Network net{plan, {}, {}};
    // The end streets reach over the corner so that the road covers it.
    float westEnd = kStreetX.front() - HalfRoadWidth(true, 0), eastEnd = kStreetX.back() + HalfRoadWidth(true, kColumns - 1);
    float southEnd = kStreetZ.front() - HalfRoadWidth(false, 0), northEnd = kStreetZ.back() + HalfRoadWidth(false, kRows - 1);
    // North-south streets come first and the others follow from kColumns on, matching the street
    // numbers given to AddPiece below. With five columns, Market Street (r = 1) is number 6.
    for (int c = 0; c < kColumns; ++c)
        plan.streets.push_back(Street(kNorthSouthNames[c], true, c, {kStreetX[c], southEnd}, {kStreetX[c], northEnd}));
    for (int r = 0; r < kRows; ++r)
        plan.streets.push_back(Street(kEastWestNames[r], false, r, {westEnd, kStreetZ[r]}, {eastEnd, kStreetZ[r]}));
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r + 1 < kRows; ++r) AddPiece(net, c, true, c, c, r, c, r + 1);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c) AddPiece(net, kColumns + r, false, r, c, r, c + 1, r);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) AddTurns(net, net.nodes[c][r]);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) AddIntersection(net, net.nodes[c][r], c, r);
    return net.index;
}

}  // namespace tt::cityplan
