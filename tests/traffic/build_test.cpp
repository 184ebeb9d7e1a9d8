/*
 * Turns a small hand-made city plan into traffic and checks both the built objects and the driving
 * that results. Square supplies the plan, BuildTraffic makes the vehicle pool, waypoints and spawn
 * points from it, and the tests inspect these through the returned BuiltTraffic. The driving test
 * also needs ground, a target for the controller and two simulated minutes.
 */
#include <set>

#include "tests/traffic/traffic_fixture.h"
#include "traffic/traffic_parts.h"

namespace tt::testing {
namespace {

// A loop of four straight lanes around a square, with one spawn point.
city::CityPlan Square() {
    city::CityPlan plan;
    Vec3 corners[4] = {{0, 0, 0}, {0, 0, 200}, {200, 0, 200}, {200, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        city::LaneDesc lane;
        lane.id = 10 + i;
        // The index wraps, so lane 13 ends at the corner where lane 10 begins.
        Vec3 a = corners[i], b = corners[(i + 1) % 4];
        // Both ends are included: 11 points, 20 m apart on a 200 m side. Four lanes give the 44
        // waypoints expected below.
        for (int k = 0; k <= 10; ++k) lane.pointsM.push_back(a + (b - a) * (k / 10.0f));
        lane.next = {10 + (i + 1) % 4};
        plan.lanes.push_back(lane);
    }
    city::PlaceDesc spawn;
    spawn.kind = city::PlaceKind::TrafficSpawn;
    spawn.name = "s0";
    spawn.lane = 10;
    // 10 m along lane 10, which runs from the origin towards +Z.
    spawn.positionM = {0, 0, 10};
    spawn.sizeM = {4, 3, 8};
    plan.places.push_back(spawn);
    return plan;
}

}  // namespace

TEST_F(TrafficTest, BuiltTrafficHasAMixedPoolAndLinkedLanes) {
    city::CityPlan plan = Square();
    BuiltTraffic built = BuildTraffic(engine->activeScene(), plan);
    ASSERT_NE(built.controller, nullptr);
    const auto& pool = built.controller->parentVehicles->children();
    EXPECT_EQ(pool.size(), 70u);
    std::set<std::string> kinds;
    for (GameObject* v : pool) {
        kinds.insert(v->name);
        EXPECT_FALSE(v->activeSelf());
        EXPECT_EQ(v->tag, "AI");
    }
    EXPECT_GE(kinds.size(), 6u);
    EXPECT_EQ(built.waypoints, 44);
    EXPECT_EQ(built.spawnPoints, 1);
    // The last point of a lane leads past the shared corner to the next lane's second point.
    GameObject* waypoints = built.root->Find("Waypoints");
    ASSERT_NE(waypoints, nullptr);
    // Waypoints are named by lane and point, so 10.10 is the end of lane 10. It lies on the same
    // corner as 11.0; linking to 11.1 avoids a step of zero length.
    auto* last = waypoints->Find("Waypoint 10.10")->GetComponent<AIWaypoint>();
    ASSERT_EQ(last->nextWaypoint.size(), 1u);
    EXPECT_EQ(last->nextWaypoint[0]->name, "Waypoint 11.1");
}

TEST_F(TrafficTest, VehiclesDriveTheLoopWithoutLeavingTheLanes) {
    Ground();
    city::CityPlan plan = Square();
    BuiltTraffic built = BuildTraffic(engine->activeScene(), plan, {.poolVehicles = 7, .maxVehicles = 3});
    GameObject& target = engine->CreateObject("player");
    // The centre of the square, 100 m from the middle of each side.
    target.transform().localPosition = {100, 0, 100};
    built.controller->target = &target;
    Steps(1);
    EXPECT_EQ(built.controller->parentCurrentVehicles->children().size(), 1u)
        << "the city opens with its streets filled: the one spawn point has placed its car";
    Seconds(120);
    const auto& active = built.controller->parentCurrentVehicles->children();
    ASSERT_FALSE(active.empty());
    for (GameObject* v : active) {
        Vec3 p = v->transform().position();
        // The lanes lie on x = 0, x = 200, z = 0 and z = 200, so the smallest of the four is the
        // distance to the nearest one.
        float toLane = std::min({std::abs(p.x), std::abs(p.x - 200), std::abs(p.z), std::abs(p.z - 200)});
        EXPECT_LT(toLane, 3.0f) << v->name << " at " << p.x << ", " << p.z;
        EXPECT_NEAR(p.y, 0, 0.05f);
    }
}

}  // namespace tt::testing
