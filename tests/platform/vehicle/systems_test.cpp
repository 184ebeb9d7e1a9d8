// Gears and their notification, the shift boost, fuel and the engine, the trailer pull.
#include "platform/vehicle/vehicle_hooks.h"
#include "tests/platform/vehicle/car_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

// Exercises the systems around the drive: gear changes, shift boost, fuel, starting, trailer pull,
// reverse, the registry and the engine sound. The display double hangs on the registry and counts
// upshift notices, while the trailer double records the torque input it is handed. The gear tests
// switch the player's car to a manual box so that shifts come from the test alone. Timed effects
// are checked by stepping frames of 0.02 s to just before and just after the moment they should
// change.
struct Display : Component, UpshiftListener {
    int changes = 0;
    void ChangeGear() override { ++changes; }
};

// The starting value lies outside the -1, 0 and 1 the tests expect, so a trailer that was not
// called cannot pass by luck. The call count tells silence apart from a repeated 0.
struct TrailerDouble : Towable {
    float last = -99;
    int calls = 0;
    void ApplyTorque(float input) override {
        last = input;
        ++calls;
    }
    void Attach() override {}
};

class GearsTest : public CarTest {
protected:
    Display* display = nullptr;
    VehicleController* car = nullptr;
    void SetUp() override {
        CarTest::SetUp();
        display = &engine.CreateObject("display").AddComponent<Display>();
        registry->dashboardDisplay = display;
        car = &PlayerCar();
        car->automaticGear = false;
    }
    // The cast drops part frames, and the two extra ones make up for it: a delay of 0.35 s gives
    // 17 + 2 = 19 frames.
    void FinishShift() { Steps((int)(car->gearShiftDelayS / 0.02f) + 2); }
};

TEST_F(GearsTest, UpshiftNotifiesOncePerRealUpshift) {
    car->ShiftUp();  // 1 → 2
    EXPECT_EQ(display->changes, 1);
    EXPECT_TRUE(car->changingGear());
    car->ShiftUp();  // during the change: nothing
    EXPECT_EQ(display->changes, 1);
    FinishShift();
    // Gears count from 0, so 1 is second gear. It also shows that the request made during the
    // change was dropped and not queued.
    EXPECT_EQ(car->currentGear(), 1);
    // Up to the top gear, then no further.
    while (car->currentGear() + 1 < car->NumberOfGears()) {
        car->ShiftUp();
        FinishShift();
    }
    int atTop = display->changes;
    // One notice for each step up from first: a box with six gears gives five.
    EXPECT_EQ(atTop, car->NumberOfGears() - 1);
    car->ShiftUp();
    FinishShift();
    EXPECT_EQ(display->changes, atTop);
    // Downshifts are not rated.
    car->ShiftDown();
    FinishShift();
    EXPECT_EQ(display->changes, atTop);
}

TEST_F(GearsTest, FromReverseIsNoRatedUpshift) {
    car->ShiftDown();  // first → reverse at a standstill
    FinishShift();
    EXPECT_EQ(car->direction(), -1);
    car->ShiftUp();  // reverse → first
    FinishShift();
    EXPECT_EQ(car->direction(), 1);
    EXPECT_EQ(car->currentGear(), 0);
    // Leaving reverse uses the same ShiftUp call but must not notify, since it ends in gear 0 and
    // not in a higher one.
    EXPECT_EQ(display->changes, 0);
}

TEST_F(GearsTest, OnlyThePlayersCarIsRated) {
    VehicleController& other = Car({10, 0.05f, -1900});
    Steps(2);
    other.automaticGear = false;
    // This car was not registered, so its upshift must not reach the display, although the display
    // hangs on the registry shared by both cars.
    other.ShiftUp();
    EXPECT_EQ(display->changes, 0);
}

TEST_F(GearsTest, ShiftBoostScalesTorqueForTwoSeconds) {
    const float base = car->maxTorqueNm;
    struct Case {
        int rating;
        float factor;
    };
    // A base of 150 Nm would become 200, 150 and 50.
    for (Case k : {Case{1, 4.0f / 3}, Case{0, 1}, Case{-1, 1.0f / 3}}) {
        SCOPED_TRACE(k.rating);
        car->ShiftBoost(k.rating);
        EXPECT_NEAR(car->currentTorqueNm(), base * k.factor, 1e-3f);
        Steps(95);  // 1.9 s
        EXPECT_NEAR(car->currentTorqueNm(), base * k.factor, 1e-3f);
        // Brings the total to 105 frames, 2.1 s, so the two checks close in on the two-second end
        // from both sides.
        Steps(10);
        EXPECT_NEAR(car->currentTorqueNm(), base, 1e-3f);
    }
    // A new boost ends the running one and starts from the base again.
    car->ShiftBoost(1);
    Steps(50);
    car->ShiftBoost(-1);
    // A third of the base, not of the boosted value, which would give 4/9 of it.
    EXPECT_NEAR(car->currentTorqueNm(), base / 3, 1e-3f);
    // By now 2.8 s have passed since the first boost, so its old timer would have ended the new
    // one if it were still running.
    Steps(90);  // 1.8 s after the second one: still running
    EXPECT_NEAR(car->currentTorqueNm(), base / 3, 1e-3f);
    Steps(20);
    EXPECT_NEAR(car->currentTorqueNm(), base, 1e-3f);
    // The tuned torque keeps one owner: a boost leaves it alone, and a retune
    // during a boost is what remains when the boost ends.
    car->ShiftBoost(1);
    EXPECT_FLOAT_EQ(car->maxTorqueNm, base);
    car->maxTorqueNm = base * 2;
    // The boost is a factor over the tuned torque as it stands now: a base of 150 retuned to 300
    // reads 400 while boosted.
    EXPECT_NEAR(car->currentTorqueNm(), base * 2 * 4 / 3, 1e-3f);
    Steps(110);
    EXPECT_NEAR(car->currentTorqueNm(), base * 2, 1e-3f);
}

TEST_F(CarTest, FuelFallsWithDistanceAtTheCarsStatedConsumption) {
    // A thrifty and a thirsty car: hard driving burns about three times the
    // stated cruise figure, idling a little.
    for (float kmPerLitre : {17.0f, 6.0f}) {
        SCOPED_TRACE(kmPerLitre);
        VehicleController& c = PlayerCar({kmPerLitre, 0.05f, -1900});
        c.fuelKmPerLitre = kmPerLitre;
        // Read after the car has settled, so fuel burnt before this point stays out of the sums.
        const float start = c.fuelLitres();
        Steps(250);
        float idle = start - c.fuelLitres();
        EXPECT_GT(idle, 0);
        EXPECT_LT(idle, 0.01f);
        Vec3 from = c.transform().position();
        for (int i = 0; i < 1500; ++i) {
            c.throttleInput = 1;
            Steps(1);
        }
        float km = glm::length(c.transform().position() - from) / 1000;
        float used = start - idle - c.fuelLitres();
        // Guards the division below: over a very short distance the consumption figure would mean
        // little.
        ASSERT_GT(km, 0.5f);
        // Three times the stated figure is about 17.6 litres per 100 km for the thrifty car and 50
        // for the thirsty one, each allowed 10% either way.
        EXPECT_NEAR(used / km * 100, 3 * 100 / kmPerLitre, 0.1f * 3 * 100 / kmPerLitre);
        registry->DeregisterPlayerVehicle();
        Destroy(&c.gameObject());
        Steps(1);
    }
}

TEST_F(CarTest, TheEngineDiesWhenTheTankRunsDry) {
    VehicleController& c = PlayerCar();
    c.SetFuelLitres(0.002f);
    StepUntil([&] {
        c.throttleInput = 1;
        return !c.engineRunning();
    }, 30);
    // The wait above ignores its result, so this is what fails if the engine outlasts the 30 s.
    EXPECT_FALSE(c.engineRunning());
    EXPECT_EQ(c.fuelLitres(), 0);
    c.StartEngine(true);
    EXPECT_FALSE(c.engineRunning());  // nothing to burn
    // The tank keeps within its capacity.
    c.SetFuelLitres(c.fuelCapacityLitres + 10);
    EXPECT_EQ(c.fuelLitres(), c.fuelCapacityLitres);
    c.SetFuelLitres(-3);
    EXPECT_EQ(c.fuelLitres(), 0);
}

TEST_F(CarTest, EngineStartsAfterTheStarterTurns) {
    VehicleController& c = PlayerCar();
    c.KillEngine();
    EXPECT_FALSE(c.engineRunning());
    // Without the argument the engine goes through a starting phase, unlike the calls with true
    // elsewhere. It is given 40 frames, 0.8 s, to catch.
    c.StartEngine();
    EXPECT_TRUE(c.engineStarting());
    Steps(40);
    EXPECT_TRUE(c.engineRunning());
    EXPECT_GT(c.engineRpm(), c.idleRpm() * 0.8f);
}

TEST_F(CarTest, TrailerIsPulledOnlyFromAStandstill) {
    VehicleController& c = PlayerCar();
    TrailerDouble trailer;
    c.trailer = &trailer;
    c.throttleInput = 1;
    Steps(1);
    EXPECT_EQ(trailer.last, 1);  // forward, below 2 km/h
    StepUntil([&] {
        c.throttleInput = 1;
        return c.speedKmh() > 3;
    }, 10);
    // The wait stops as soon as the speed is passed, so one more frame is needed for the trailer
    // to be handed an input judged at that speed.
    Steps(1);
    EXPECT_EQ(trailer.last, 0);
    // The trailer is a local and the car outlives it, so the pointer is cleared before the test
    // ends. The frames that follow also show the car runs without one.
    c.trailer = nullptr;
    int calls = trailer.calls;
    Steps(2);
    EXPECT_EQ(trailer.calls, calls);
}

TEST_F(CarTest, TrailerIsPushedInReverseByThePedalThatDrives) {
    // Manual reverse drives on the throttle, automatic reverse on the brake pedal.
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        VehicleController& c = PlayerCar({automatic ? 10.0f : 0.0f, 0.05f, -1900});
        c.automaticGear = automatic;
        c.ShiftToReverse();
        // Gives the change into reverse 0.4 s to finish before the pedal goes down.
        Steps(20);
        TrailerDouble trailer;
        c.trailer = &trailer;
        (automatic ? c.brakeInput : c.throttleInput) = 1;
        Steps(1);
        EXPECT_EQ(trailer.last, -1);
        c.trailer = nullptr;
        registry->DeregisterPlayerVehicle();
        Destroy(&c.gameObject());
        Steps(1);
    }
}

TEST_F(CarTest, ReverseHoldsAWalkingToJoggingPace) {
    VehicleController& c = PlayerCar();
    c.automaticGear = false;
    c.ShiftToReverse();
    float top = 0;
    for (int i = 0; i < 400; ++i) {  // 8 s flat out backwards
        c.throttleInput = 1;
        Steps(1);
        top = std::max(top, c.speedKmh());
    }
    EXPECT_LE(top, c.maxReverseSpeedKmh + 1);
    EXPECT_GT(top, c.maxReverseSpeedKmh * 0.8f);
    // The top speed above is a size without direction, so only the negative forward speed proves
    // the car went backwards.
    EXPECT_LT(c.forwardSpeedKmh(), 0);
}

TEST_F(CarTest, RegistryTracksThePlayerVehicle) {
    VehicleController& a = Car();
    VehicleController& b = Car({10, 0.05f, -1900});
    Steps(1);
    registry->RegisterPlayerVehicle(&a, true, true);
    EXPECT_EQ(registry->activePlayerVehicle(), &a);
    EXPECT_EQ(registry->ActiveCar<VehicleController>(), &a);
    // The first car is not deregistered beforehand, so registering another has to take control
    // away from it.
    registry->RegisterPlayerVehicle(&b, true, false);
    EXPECT_EQ(registry->activePlayerVehicle(), &b);
    EXPECT_FALSE(a.canControl);
    EXPECT_FALSE(b.engineRunning());
    // Nothing deregisters this car, so the registry itself must have let go of it by the next
    // frame.
    Destroy(&b.gameObject());
    Steps(1);
    EXPECT_EQ(registry->activePlayerVehicle(), nullptr);
    // An index past the last preset lands on the last one, 2, instead of being refused.
    registry->SetHandlingPreset(7);
    EXPECT_EQ(VehicleSettings::Get().activePreset, 2);
    EXPECT_EQ(VehicleSettings::Get().preset().name, "drift");
}

}  // namespace

#include "platform/audio/audio_system.h"
#include "platform/audio/engine_sound.h"

namespace {

TEST_F(CarTest, TheEngineSoundFollowsTheEngine) {
    AudioSystem audio(engine);
    VehicleController& c = Car();
    auto& sound = c.gameObject().AddComponent<EngineSound>();
    Steps(1);
    registry->RegisterPlayerVehicle(&c, true, true);
    Steps(50);
    float idlePitch = sound.pitch();
    for (int i = 0; i < 100; ++i) {
        c.throttleInput = 1;
        Steps(1);
    }
    EXPECT_GT(sound.pitch(), idlePitch * 2);
    EXPECT_FALSE(sound.spatial);  // the player's own car
    c.KillEngine();
    c.throttleInput = 0;
    Steps(100);
    // The two gains are added so that neither layer can go on sounding after the engine has
    // stopped.
    EXPECT_LT(sound.lowGain() + sound.highGain(), 0.01f);
    registry->DeregisterPlayerVehicle();
    Steps(1);
    // The sound must turn spatial when the car is no longer the player's, even though the car
    // itself still exists.
    EXPECT_TRUE(sound.spatial);
}

}  // namespace
