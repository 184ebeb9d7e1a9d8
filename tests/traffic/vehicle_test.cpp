/*
 * Drives pooled traffic vehicles through a small scene and checks how they choose speed, follow
 * waypoints, return to the pool and recover from a hit. A test makes a controller with one or two
 * vehicles, and where it needs one on the road, PlaceOne takes it out of the pool and gives it a
 * target. Time then advances by whole seconds, by steps or by direct FixedUpdate calls, depending
 * on how exact the check must be. Targets lie straight ahead on the z axis, so a vehicle starting
 * at the origin needs no steering.
 */
#include "tests/traffic/traffic_fixture.h"
#include "traffic/traffic_parts.h"

namespace tt::testing {
namespace {

// Takes the first vehicle still under the pool's parent, so the pool must not be empty. The target
// and the destroy distance are set while the vehicle is still inactive, and activation comes last,
// so its first step already sees them.
AIVehicle& PlaceOne(AIController& c, const Vec3& at, GameObject* lookAt) {
    GameObject* v = c.parentVehicles->children()[0];
    v->transform().SetPosition(at);
    v->SetParent(c.parentCurrentVehicles);
    auto* ai = v->GetComponent<AIVehicle>();
    ai->LookAt = lookAt;
    // The player stand-in stays behind: keep the vehicle on the road however far it goes.
    ai->distanceToDestroy = 100000;
    v->SetActive(true);
    return *ai;
}

}  // namespace

TEST_F(TrafficTest, SensorLengthFollowsTheCruisingSpeed) {
    AIController& c = Controller(1);
    GameObject* v = c.parentVehicles->children()[0];
    auto* ai = v->GetComponent<AIVehicle>();
    // The pairs sit on both sides of the change: 49 still gives 4 m and 50 already gives 5 m.
    for (auto [speed, metres] : {std::pair{10, 4.0f}, {49, 4.0f}, {50, 5.0f}, {100, 5.0f}}) {
        // The new speed is set while the vehicle is off, so the length read below is the one in
        // force after a fresh activation.
        v->SetActive(false);
        ai->maxVelocity = speed;
        v->SetActive(true);
        EXPECT_EQ(ai->sensorLength(), metres) << speed << " km/h";
    }
}

TEST_F(TrafficTest, SlowsFastForAnObstacleAndSpeedsUpSlowlyWhenClear) {
    Ground();
    AIController& c = Controller(1);
    GameObject& far = engine->CreateObject("far");
    far.transform().localPosition = {0, 0, 5000};
    AIVehicle& ai = PlaceOne(c, {0, 0, 0}, &far);
    ai.maxVelocity = 50;
    Steps(1);
    // One physics step at a time (called directly: a frame may hold zero or
    // two steps). Free road: the gap to 50 shrinks by 0.25 × step each step.
    float before = ai.velocity;
    ai.FixedUpdate();
    // With a 0.02 s step the gap keeps 0.995 of its size: from standstill, 50 becomes 49.75 and
    // the speed 0.25.
    EXPECT_NEAR(50 - ai.velocity, (50 - before) * (1 - 0.25f * 0.02f), 1e-3f);
    Seconds(20);
    EXPECT_GT(ai.velocity, 30);
    // A wall ahead within the sensor: the gap to 0 shrinks by 5 × step each step.
    Vec3 at = ai.transform().position();
    Wall(at + Vec3(0, 1, ai.sensorLength() + 2.4f));
    Steps(1);
    ai.FixedUpdate();  // sees the wall
    // Read only after the step that notices the wall, so the next step is a pure braking step: a
    // speed of 40 would fall to 36.
    float v0 = ai.velocity;
    ai.FixedUpdate();
    EXPECT_NEAR(ai.velocity, v0 * (1 - 5 * 0.02f), 1e-3f);
    Seconds(3);
    EXPECT_LT(ai.velocity, 1);
}

TEST_F(TrafficTest, WaypointHandsOnOnlyTheVehicleHeadingForIt) {
    Ground();
    AIController& c = Controller(2);
    GameObject& wp = engine->CreateObject("waypoint");
    wp.transform().localPosition = {0, 1.5f, 20};
    auto& box = wp.AddComponent<BoxCollider>();
    box.size = {4, 3, 3};
    box.isTrigger = true;
    GameObject& next = engine->CreateObject("next");
    next.transform().localPosition = {0, 0, 200};
    wp.AddComponent<AIWaypoint>().nextWaypoint = {&next};
    AIVehicle& heading = PlaceOne(c, {0, 0, 0}, &wp);
    Seconds(12);
    EXPECT_EQ(heading.LookAt, &next);
    GameObject& other = engine->CreateObject("other");
    other.transform().localPosition = {0, 0, 900};
    // The first vehicle leaves the road before the second starts from the same point. The second
    // has its target beyond the trigger at z = 20, so it drives through the waypoint and must keep
    // that target.
    c.PutVehicle(heading.gameObject());
    AIVehicle& passing = PlaceOne(c, {0, 0, 0}, &other);
    Seconds(12);
    EXPECT_EQ(passing.LookAt, &other);
}

TEST_F(TrafficTest, AVehicleStuckOutOfSightGoesBackToThePoolAfter30Seconds) {
    Ground();
    AIController& c = Controller(1);
    GameObject& far = engine->CreateObject("far");
    far.transform().localPosition = {0, 0, 5000};
    AIVehicle& ai = PlaceOne(c, {0, 0, 0}, &far);
    Wall({0, 1, 6.5f});  // right in front of the bumper
    // The two waits add up to 40 s, so the checks at 25 s and 40 s bracket the limit without
    // depending on the exact step.
    Seconds(25);
    EXPECT_EQ(ActiveCount(c), 1);
    Seconds(15);
    EXPECT_EQ(ActiveCount(c), 0);
    EXPECT_EQ(c.returnedStuck, 1);
    EXPECT_FALSE(ai.gameObject().activeSelf());
}

TEST_F(TrafficTest, ACollisionKnocksItLooseForSevenSeconds) {
    Ground();
    AIController& c = Controller(1);
    GameObject& far = engine->CreateObject("far");
    far.transform().localPosition = {0, 0, 5000};
    AIVehicle& ai = PlaceOne(c, {0, 0, 0}, &far);
    Steps(5);
    GameObject& ball = engine->CreateObject("ball");
    ball.transform().localPosition = {3, 1, 0};
    ball.AddComponent<SphereCollider>();
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.massKg = 500;
    rb.SetVelocity({-20, 0, 0});
    Seconds(1);
    ASSERT_TRUE(ai.failed());
    EXPECT_FALSE(ai.rb->isKinematic());
    // Eight seconds have now passed since the launch. The hit fell within the first, so the seven
    // loose seconds are over.
    Seconds(7);
    EXPECT_FALSE(ai.failed());
    EXPECT_TRUE(ai.rb->isKinematic());
    EXPECT_NEAR(ai.transform().up().y, 1.0f, 1e-3f) << "back on its wheels";
}

}  // namespace tt::testing
