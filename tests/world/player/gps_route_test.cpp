// The GPS route: the shortest way along the lanes, in their direction.
#include <gtest/gtest.h>

#include "tests/world/player/city_fixture.h"
#include "world/player/gps_route.h"

namespace tt::test {
namespace {

// The fixture's ring plus a short cut across the middle from lane 10's end.
city::CityPlan PlanWithShortCut() {
    city::CityPlan plan = FixturePlan();
    city::LaneDesc cut;
    cut.id = 20;
    // Runs from the end of lane 10 to the start of lane 13 in two diagonals of 141.42 m each.
    cut.pointsM = {{100, 0, -100}, {0, 0, 0}, {-100, 0, 100}};
    cut.next = {13};
    plan.lanes.push_back(cut);
    // Routes follow next, not touching points, so lane 10 has to name the cut besides lane 11.
    plan.lanes[0].next.push_back(20);
    return plan;
}

TEST(GpsRoute, FollowsTheLanesTheShortestWay) {
    city::CityPlan ring = FixturePlan(), cut = PlanWithShortCut();
    // Going behind costs 100 m to the end of lane 10, three sides of 200 and 50 more: 750. The
    // short cut makes 100 + 282.84 + 50 = 432.84 against 550 round the ring.
    struct Case {
        const char* what;
        const city::CityPlan* plan;
        Vec3 from, to;
        std::vector<int> lanes;
        float lengthM;
    } cases[] = {
        {"ahead on the same lane", &ring, {-100, 0, -100}, {50, 0, -100}, {10}, 150},
        {"round the corner", &ring, {0, 0, -100}, {100, 0, 50}, {10, 11}, 250},
        {"behind on the same lane: round the block", &ring, {0, 0, -100}, {-50, 0, -100}, {10, 11, 12, 13, 10}, 750},
        {"the short cut beats the ring", &cut, {0, 0, -100}, {-100, 0, 50}, {10, 20, 13}, 100 + 2 * 141.42f + 50},
    };
    for (const Case& c : cases) {
        gps::Route r = gps::ShortestRoute(*c.plan, c.from, c.to);
        EXPECT_EQ(r.lanes, c.lanes) << c.what;
        EXPECT_NEAR(r.lengthM, c.lengthM, 0.5f) << c.what;
        // Ends the test if there is no route, because back() on an empty list of points is
        // undefined.
        ASSERT_TRUE(r.found()) << c.what;
        EXPECT_NEAR(glm::length(r.points.back() - c.to), 0, 1e-3f) << c.what;
    }
}

TEST(GpsRoute, NoLaneLeadsThereGivesNoRoute) {
    city::CityPlan plan = FixturePlan();
    // The start is on lane 13 and the goal on lane 10, so this link is the only way there.
    plan.lanes[3].next.clear();  // lane 13 is a dead end
    EXPECT_FALSE(gps::ShortestRoute(plan, {-100, 0, 50}, {0, 0, -100}).found());
    EXPECT_FALSE(gps::ShortestRoute(city::CityPlan{}, {0, 0, 0}, {10, 0, 0}).found());
}

}  // namespace
}  // namespace tt::test
