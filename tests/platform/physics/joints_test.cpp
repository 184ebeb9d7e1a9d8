/*
 * Pulls one box with another in zero gravity and checks how far a joint lets the pair part or turn
 * when its motions are locked, limited or free. A test calls Build first, since the body and joint
 * pointers are null until then. It then gives one body a velocity, runs frames and measures
 * positions.
 */
#include "platform/physics/joint.h"
#include "tests/platform/physics/physics_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

// A heavy "car" pulled along +Z and a "trailer" hitched 3 m behind it.
class JointsTest : public PhysicsTest {
protected:
    void SetUp() override { Physics::SetGravity({0, 0, 0}); }
    GameObject* car = nullptr;
    GameObject* trailer = nullptr;
    ConfigurableJoint* joint = nullptr;
    void Build(JointMotion linear, JointMotion angular) {
        car = &Box("car", {0, 0, 0}, 1000);
        trailer = &Box("trailer", {0, 0, -3}, 200);
        joint = &trailer->AddComponent<ConfigurableJoint>();
        // Measured from the trailer's centre, this puts the hitch at z = -3 + 1.5 = -1.5, midway
        // between the two boxes.
        joint->anchor = {0, 0, 1.5f};
        joint->linearLimitM = 0.5f;
        joint->angularYLimitDeg = 30;
        joint->SetMotions(linear, angular);
        joint->SetConnectedBody(car->GetComponent<Rigidbody>());
        Steps(1);
    }
    float Gap() const { return glm::length(car->transform().position() - trailer->transform().position()); }
};

TEST_F(JointsTest, LockedLinearMotionTowsTheTrailer) {
    Build(JointMotion::Locked, JointMotion::Limited);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Steps(100);
    // Sharing the car's momentum gives both about 1000 * 5 / 1200 = 4.2 m/s, so in 100 * 0.02 = 2
    // s the trailer goes from z = -3 to roughly 5.3.
    EXPECT_GT(trailer->transform().position().z, 5);
    EXPECT_NEAR(Gap(), 3, 0.05f);
}

TEST_F(JointsTest, LimitedLinearMotionStretchesUpToTheLimit) {
    Build(JointMotion::Limited, JointMotion::Free);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Steps(100);
    EXPECT_GT(trailer->transform().position().z, 4);
    // The 3 m spacing plus the 0.5 m limit gives 3.5 m at full stretch, and the two bounds leave
    // the solver some tolerance around it.
    EXPECT_GT(Gap(), 3.3f);
    EXPECT_LT(Gap(), 3.6f);
}

TEST_F(JointsTest, FreeMotionsLetItGo) {
    Build(JointMotion::Free, JointMotion::Free);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Steps(100);
    EXPECT_NEAR(trailer->transform().position().z, -3, 0.05f);
}

TEST_F(JointsTest, LimitedAngleStopsTheSwing) {
    Build(JointMotion::Locked, JointMotion::Limited);
    // Swing the trailer hard sideways about the hitch.
    trailer->GetComponent<Rigidbody>()->SetAngularVelocity({0, 4, 0});
    Steps(60);
    Vec3 d = car->transform().position() - trailer->transform().position();
    float yaw = std::atan2(std::abs(d.x), std::abs(d.z)) * kRad2Deg;
    EXPECT_LT(yaw, 34);
    // Unlocked again, the coupling lets go.
    joint->SetConnectedBody(nullptr);
    joint->SetMotions(JointMotion::Free, JointMotion::Free);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Vec3 before = trailer->transform().position();
    // With the trailer at rest, later movement would have to come from the car, which covers about
    // 5 m in these 50 frames.
    trailer->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    trailer->GetComponent<Rigidbody>()->SetAngularVelocity({0, 0, 0});
    Steps(50);
    EXPECT_LT(glm::length(trailer->transform().position() - before), 0.1f);
}

}  // namespace
