#include "cars/car_lamps.h"
#include "platform/core/object.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/vehicle/car_fixture.h"

namespace tt::test {

class CarLampsTest : public CarTest {
protected:
    CarLamps& Lamps(VehicleController& car) {
        auto& lamps = car.gameObject().AddComponent<CarLamps>();
        lamps.vehicle = &car;
        GameObject& tail = engine.CreateObject("tail", &car.gameObject());
        lamps.tailFlares.push_back(&tail.AddComponent<LensFlare>());
        GameObject& reverse = engine.CreateObject("reverse", &car.gameObject());
        lamps.reverseFlares.push_back(&reverse.AddComponent<LensFlare>());
        reverse.SetActive(false);
        flame = &engine.CreateObject("flame", &car.gameObject());
        flame->SetActive(false);
        lamps.flames.push_back(flame);
        return lamps;
    }
    GameObject* flame = nullptr;
};

TEST_F(CarLampsTest, BrakeReverseAndNitrousShowOnTheCar) {
    VehicleController& car = PlayerCar();
    car.useNitrous = true;
    car.automaticGear = true;
    CarLamps& lamps = Lamps(car);
    // Full gas with nitrous: the flame burns while the bottle drains.
    car.throttleInput = 1;
    car.nitrousInput = true;
    Steps(25);
    EXPECT_TRUE(lamps.burningNitrous());
    EXPECT_TRUE(flame->activeSelf());
    EXPECT_LT(car.nitrousLeft(), 1.0f);
    EXPECT_FALSE(lamps.braking());
    // Off the gas and on the brake: the brake lamps light, the flame goes out.
    car.throttleInput = 0;
    car.nitrousInput = false;
    car.brakeInput = 1;
    Steps(2);
    EXPECT_TRUE(lamps.braking());
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FLOAT_EQ(lamps.tailFlares[0]->brightness, CarLamps::kBrakeBrightness);
    // Held brake at a stop reverses (automatic): reverse lamps, no brake lamps.
    Steps(300);
    ASSERT_LT(car.direction(), 0);
    EXPECT_TRUE(lamps.reversing());
    EXPECT_TRUE(lamps.reverseFlares[0]->gameObject().activeSelf());
    EXPECT_FALSE(lamps.braking());
    EXPECT_FLOAT_EQ(lamps.tailFlares[0]->brightness, CarLamps::kTailBrightness);
}

}  // namespace tt::test
