// Coupling a trailer to a car and pulling it: the hitch button, the joint, the
// stand, the wheel models and the small push when pulling away.
#include "platform/input/input.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle_camera.h"
#include "tests/platform/vehicle/car_fixture.h"
#include "cars/trailer.h"
#include "cars/trailer_model.h"

using namespace tt;
using namespace tt::test;

namespace {

class TrailerTest : public CarTest {
protected:
    InputSystem input{engine};
    DrivingControls* controls = nullptr;
    VehicleController* car = nullptr;
    Hitch* hitch = nullptr;
    Trailer* trailer = nullptr;
    // The base set-up goes first because the controls, car and trailer are built on its engine and
    // registry.
    void SetUp() override {
        CarTest::SetUp();
        Input::Reset();
        controls = &BuildDrivingControls(engine.activeScene(), registry);
        car = &PlayerCar({0, 0.05f, -1900});
        hitch = &AddHitch(car->gameObject(), -2.15f);
        // The trailer stands behind the car with its coupling under the tow bar.
        GameObject& t = engine.CreateObject("trailer");
        // Along z this is -1907.05: 2.15 back to the hitch, then 0.3 and 4.6 more, which puts the
        // coupling head inside the hitch volume.
        t.transform().localPosition = {0, 0.02f, -1900 - 2.15f - 0.3f - 4.6f};
        trailer = &BuildTrailer(t, {});
        // Gives the physics time to settle and report the touch; the tests press the hitch button
        // straight after set-up.
        Steps(20);
    }
    // Input state is static. A failed ASSERT can end a test with W still held, which must not
    // drive the car of the next one.
    void TearDown() override { Input::Reset(); }
    // Distance between the two origins, about 7.05 m as placed.
    float Gap() const {
        return glm::length(car->transform().position() - trailer->transform().position());
    }
};

TEST_F(TrailerTest, TheHitchButtonCouplesAndUncouples) {
    auto& camera = engine.CreateObject("CameraRig").AddComponent<VehicleCamera>();
    // Made the active camera before coupling, so the change of distance and height happens on it
    // and can be seen to be undone.
    registry->activeCamera = &camera;
    const float distance = camera.distanceM, height = camera.heightM;
    ASSERT_EQ(controls->hitchTrailer(), trailer) << "the coupling head is in the hitch volume";
    EXPECT_TRUE(controls->hitchButton->activeSelf());
    EXPECT_TRUE(trailer->colliderAux->activeSelf());

    controls->PressHitch();
    EXPECT_TRUE(trailer->isConnected());
    EXPECT_EQ(car->trailer, trailer);
    EXPECT_FALSE(trailer->colliderAux->activeSelf()) << "the stand folds away";
    EXPECT_GT(camera.distanceM, distance + 5) << "the chase camera stands behind the trailer, not inside it";
    EXPECT_GT(camera.heightM, height);

    // Pulled along: the pair keeps its length.
    float gap = Gap();
    car->throttleInput = 1;
    Input::InjectKey(Key::W, true);
    Steps(200);
    Input::InjectKey(Key::W, false);
    EXPECT_GT(car->speedKmh(), 10);
    EXPECT_NEAR(Gap(), gap, 0.25f);
    // The distance alone would also hold for a trailer swung round to the front, so its place
    // behind the car is checked too.
    EXPECT_LT(trailer->transform().position().z, car->transform().position().z);

    controls->PressHitch();
    EXPECT_FALSE(trailer->isConnected());
    EXPECT_EQ(car->trailer, nullptr);
    EXPECT_TRUE(trailer->colliderAux->activeSelf());
    EXPECT_FLOAT_EQ(camera.distanceM, distance);
    EXPECT_FLOAT_EQ(camera.heightM, height);
}

TEST_F(TrailerTest, PullingAwayPushesTheTrailerWheelsOnlyAtAStandstill) {
    controls->PressHitch();
    Input::InjectKey(Key::W, true);
    Steps(2);
    EXPECT_GT(trailer->wheelCollider[0]->motorTorqueNm, 0);
    EXPECT_LE(trailer->wheelCollider[0]->motorTorqueNm, Trailer::kPullTorqueNm);
    StepUntil([&] { return car->speedKmh() >= 2.5f; }, 10);
    // One more step, so the trailer has acted on the speed that ended the wait.
    Steps(1);
    EXPECT_EQ(trailer->wheelCollider[0]->motorTorqueNm, 0);
    EXPECT_EQ(trailer->wheelCollider[1]->motorTorqueNm, 0);
    Input::InjectKey(Key::W, false);
}

TEST_F(TrailerTest, TorqueFollowsTheInput) {
    struct Case {
        float input, torque;
    } cases[] = {{1, 10}, {-1, -10}, {0.5f, 5}, {0, 0}};
    for (const Case& c : cases) {
        // The torque is 10 Nm per unit of input, sign included, on each wheel collider: 0.5 gives
        // 5.
        trailer->ApplyTorque(c.input);
        for (WheelCollider* w : trailer->wheelCollider) EXPECT_FLOAT_EQ(w->motorTorqueNm, c.torque) << c.input;
    }
}

TEST_F(TrailerTest, WheelModelsFollowTheWheelsOnlyWhileCoupled) {
    GameObject* model = trailer->wheelMesh[0];
    Vec3 rest = model->transform().localPosition;
    // The collider now sits 0.3 m away from its model, so a model that follows and one that rests
    // cannot give the same result.
    trailer->wheelCollider[0]->transform().localPosition.y += 0.3f;  // a wheel that would show elsewhere
    Steps(3);
    EXPECT_EQ(model->transform().localPosition, rest);
    controls->PressHitch();
    Steps(3);
    Vec3 p;
    Quat q;
    trailer->wheelCollider[0]->GetWorldPose(p, q);
    EXPECT_LT(glm::length(model->transform().position() - p), 1e-3f);
}

TEST_F(TrailerTest, DrivingAwayWithdrawsTheButton) {
    Input::InjectKey(Key::W, true);
    StepUntil([&] { return controls->hitchTrailer() == nullptr; }, 5);
    Input::InjectKey(Key::W, false);
    // The wait may also end at its limit, so the condition is checked again here.
    EXPECT_EQ(controls->hitchTrailer(), nullptr);
    EXPECT_FALSE(controls->hitchButton->activeSelf());
    EXPECT_EQ(trailer->currentHitch, nullptr);
    controls->PressHitch();
    EXPECT_FALSE(trailer->isConnected()) << "coupling needs a hitch in touch";
}

}  // namespace
