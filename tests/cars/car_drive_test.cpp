// Every drivable car, dropped on a floor with real physics, settles on its
// four wheels and drives off under throttle: the template's wheels, body and
// mass work with the vehicle.
#include "cars/car_templates.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_collider.h"
#include "tests/cars/tuning_fixture.h"

namespace tt::test {
namespace {

class CarDriveTest : public TuningFixture {
protected:
    void SetUp() override {
        TuningFixture::SetUp();
        std::string error;
        ASSERT_TRUE(TryRegisterCarTemplates(error)) << error;
        physics_ = std::make_unique<PhysicsWorld>(engine_);
        GameObject& floor = engine_.CreateObject("Floor");
        auto& box = floor.AddComponent<BoxCollider>();
        box.size = {400, 1, 400};
        box.center = {0, -0.5f, 0};
    }
    void TearDown() override {
        physics_.reset();
        TuningFixture::TearDown();
    }
    std::unique_ptr<PhysicsWorld> physics_;
};

TEST_F(CarDriveTest, EveryCarSettlesOnItsWheelsAndDrivesOff) {
    for (const Cars& c : Catalogue()) {
        SCOPED_TRACE(c.packParts.nameCar);
        GameObject& car = Instantiate(DrivableCarTemplate(c.ID), {0, 0.1f, 0});
        auto* vc = car.GetComponent<VehicleController>();
        vc->StartEngine(true);
        Frames(60);  // settle
        float y = car.transform().position().y;
        EXPECT_GT(y, -0.05f);
        EXPECT_LT(y, 0.3f);
        EXPECT_GT(glm::dot(car.transform().up(), kUp), 0.98f);
        for (WheelCollider* w : vc->wheels()) EXPECT_TRUE(w->isGrounded());
        vc->throttleInput = 1;
        Frames(100);  // two seconds
        EXPECT_GT(car.transform().position().z, 3.0f);
        EXPECT_GT(vc->speedKmh(), 15.0f);
        EXPECT_GT(glm::dot(car.transform().up(), kUp), 0.95f);
        Destroy(&car);
        Frames(1);
    }
}

}  // namespace
}  // namespace tt::test
