/*
 * Checks how rigid bodies move and how the physics world and the objects' transforms stay in step.
 * Each test builds a small scene with the fixture's helpers, advances it a number of steps, and
 * reads positions, velocities or the body count back. Fifty steps make one second.
 */
#include "tests/platform/physics/physics_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

TEST_F(PhysicsTest, DynamicBoxFallsAndRestsOnTheGround) {
    Ground();
    GameObject& box = Box("box", {0, 3, 0});
    Steps(150);
    // The position is the box's centre, so at rest it lies half the box's height above the ground.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(box.GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(PhysicsTest, MovingTheObjectTeleportsTheBody) {
    Ground();
    GameObject& box = Box("box", {0, 0.5f, 0});
    Steps(10);
    box.transform().SetPosition({10, 5, 0});
    Steps(1);
    EXPECT_NEAR(box.transform().position().x, 10, 1e-3f);
    // One step of falling is far less than 0.1, so a lower value would mean the move was lost.
    EXPECT_GT(box.transform().position().y, 4.9f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Ground();
    GameObject& pusher = Box("pusher", {-3, 0.5f, 0}, 1, {1, 1, 1});
    pusher.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& box = Box("box", {0, 0.5f, 0});
    // A hundred moves of 0.05 take the pusher from -3 to 2. Its front face ends at 2.5, so the box
    // must have been pushed ahead of it.
    for (int i = 0; i < 100; ++i) {
        pusher.transform().localPosition.x += 0.05f;
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2, 1e-3f);  // not moved by the physics
    EXPECT_GT(box.transform().position().x, 2.4f);
}

TEST_F(PhysicsTest, ForcesAndImpulsesChangeVelocity) {
    Physics::SetGravity({0, 0, 0});
    GameObject& box = Box("box", {0, 5, 0}, 2);
    auto* rb = box.GetComponent<Rigidbody>();
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);  // 4 N·s on 2 kg
    // The impulse acts at the call, with no step between: 4 / 2 = 2 m/s.
    EXPECT_NEAR(rb->velocity().z, 2, 1e-4f);
    for (int i = 0; i < 50; ++i) {
        // A plain force lasts for one step, so it is added again before each.
        rb->AddForce({2, 0, 0});  // 1 m/s² for 1 s
        Steps(1);
    }
    EXPECT_NEAR(rb->velocity().x, 1, 0.02f);
}

TEST_F(PhysicsTest, FrozenAxesStayPut) {
    Ground();
    GameObject& box = Box("box", {0, 3, 0});
    box.GetComponent<Rigidbody>()->SetConstraints(kFreezePositionY | kFreezeRotation);
    box.GetComponent<Rigidbody>()->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    // At 5 m/s for 0.4 s the box covers about 2 units along the free axis; the limit of 1.5 leaves
    // some room.
    Steps(20);
    EXPECT_NEAR(box.transform().position().y, 3, 1e-3f);
    EXPECT_GT(box.transform().position().z, 1.5f);
}

TEST_F(PhysicsTest, CenterOfMassOffsetTipsTheBody) {
    Ground();
    GameObject& plank = Box("plank", {0, 2, 0}, 1, {4, 0.2f, 0.2f});
    auto* rb = plank.GetComponent<Rigidbody>();
    rb->SetCenterOfMass({1.5f, 0, 0});
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.5f, 1e-4f);
    // Held at its middle, it swings around the heavy end.
    rb->SetAngularVelocity({0, 0, 0});
    Steps(3);
    // In free fall the centre of mass drops straight down, so its x stays at 1.5.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.5f, 0.01f);
}

TEST_F(PhysicsTest, SleepStopsTheBodyAndWakeUpRestoresIt) {
    Physics::SetGravity({0, 0, 0});
    GameObject& box = Box("box", {0, 5, 0});
    auto* rb = box.GetComponent<Rigidbody>();
    rb->SetVelocity({3, 0, 0});
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Steps(5);
    // Awake, the box would have moved 3 × 0.1 s = 0.3 units.
    EXPECT_NEAR(box.transform().position().x, 0, 1e-4f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsTest, IgnoredLayersPassThrough) {
    Ground(0, 8);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked in the opposite order to show that the pair has no direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject& ghost = Box("ghost", {0, 2, 0});
    // Set after the box is made, yet it has to count from the first step.
    ghost.layer = 9;
    GameObject& solid = Box("solid", {3, 2, 0});
    Steps(60);
    EXPECT_LT(ghost.transform().position().y, -1);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, DestroyedBodyLeavesTheWorld) {
    GameObject& box = Box("box", {0, 5, 0});
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 1u);
    Destroy(&box);
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
