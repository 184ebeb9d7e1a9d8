// The rescue of a car that has left the world: when it counts, and where the
// car lands.
#include "cars/car_rescue.h"

#include <cmath>

#include "tests/platform/vehicle/car_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

class CarRescueTest : public CarTest {
protected:
    CarRescue* rescue = nullptr;
    // The fixture's ground is 60 m wide; its road runs down the middle.
    const std::vector<Vec3> road{{0, 0, -2000}, {0, 0, 2000}};
    void SetUp() override {
        CarTest::SetUp();
        rescue = &engine.CreateObject("rescue").AddComponent<CarRescue>();
        rescue->registry = registry;
        rescue->outside = [](const Vec3& p) { return std::fabs(p.x) > 30; };
        rescue->nearestRoad = [this](const Vec3& p) { return NearestOnPath(road, p); };
    }
};

TEST_F(CarRescueTest, WhatCountsAsLeavingTheWorld) {
    struct Case {
        Vec3 at;
        bool rescued;
    } cases[] = {
        {{0, 0.5f, 0}, false},     // on the ground
        {{29, -4.9f, 0}, false},   // low, but not yet below the line
        {{0, -5.1f, 0}, true},     // below the ground
        {{31, 0.5f, 0}, true},     // past the edge, not yet falling
        {{NAN, 0, 0}, true},       // a place that is no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        EXPECT_EQ(rescue->NeedsRescue(c.at), c.rescued);
    }
}

TEST_F(CarRescueTest, ACarDrivenOffTheEdgeLandsUprightOnTheRoadAtRest) {
    VehicleController& car = PlayerCar({26, 0.05f, -1900});
    car.transform().SetRotation(Euler(0, 90, 0));  // towards the edge
    int told = 0;
    rescue->onRescued = [&](VehicleController&) { ++told; };
    float t = StepUntil([&] {
        car.throttleInput = 1;
        return rescue->rescues() > 0;
    }, 10);
    ASSERT_GE(t, 0) << "the car went over the edge and was put back";
    EXPECT_EQ(told, 1) << "the player is told once";
    car.throttleInput = 0;
    Steps(100);
    Vec3 p = car.transform().position();
    EXPECT_NEAR(p.x, 0, 0.5f) << "on the road";
    EXPECT_NEAR(p.y, 0.3f, 0.5f) << "standing on the ground";
    EXPECT_GT(glm::dot(car.transform().up(), Vec3(0, 1, 0)), 0.98f) << "upright";
    EXPECT_GT(std::fabs(glm::dot(car.transform().forward(), Vec3(0, 0, 1))), 0.98f) << "facing along the road";
    EXPECT_LT(car.speedKmh(), 3) << "at rest";
    EXPECT_EQ(rescue->rescues(), 1);
}

TEST_F(CarRescueTest, NearestOnPathFindsTheSegmentAndItsDirection) {
    const std::vector<Vec3> path{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};
    struct Case {
        Vec3 from, at;
        float yawDeg;
    } cases[] = {
        {{5, 0, 50}, {0, 0, 50}, 0},       // beside the first leg, running north
        {{50, -40, 130}, {50, 0, 100}, 90},  // beyond the second, running east; the road's height
        {{-10, 0, -10}, {0, 0, 0}, 0},     // before the start: its first point
    };
    for (const Case& c : cases) {
        auto pose = NearestOnPath(path, c.from);
        ASSERT_TRUE(pose);
        EXPECT_LT(glm::length(pose->positionM - c.at), 1e-3f);
        EXPECT_NEAR(pose->yawDeg, c.yawDeg, 1e-3f);
    }
    EXPECT_FALSE(NearestOnPath({{1, 0, 1}}, Vec3(0)));
}

}  // namespace
