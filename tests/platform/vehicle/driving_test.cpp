// How the car drives: acceleration, top speed, braking, rest, drift angle, steering.
#include "tests/platform/vehicle/car_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

// Measures how the simulated car moves by writing its inputs, stepping frames of 0.02 s and
// comparing times, distances, slip and angles with physical bounds. The helper here floors the
// throttle before each frame and gives the seconds to 100 km/h, or -1, and several tests use it to
// reach a known speed. Tests that loop over cases deregister and destroy their car and run a
// frame, so that the next case starts alone. The determinism check at the end builds its own
// engine twice instead of using the fixture.
float ZeroTo100(CarTest& t, VehicleController& c, float maxSeconds = 40) {
    return t.StepUntil([&] {
        c.throttleInput = 1;
        return c.speedKmh() >= 100;
    }, maxSeconds);
}

TEST_F(CarTest, AccelerationFitsTorqueAndMass) {
    // The reference car, then one with more torque and one with more mass.
    struct Case {
        const char* name;
        float torque, mass;
    };
    // Negative means no reference time yet. The reference case must stay first in the list,
    // because the other two are judged against its time.
    float reference = -1;
    for (Case k : {Case{"reference", 150, 1250}, Case{"more torque", 220, 1250}, Case{"heavier", 150, 1800}}) {
        SCOPED_TRACE(k.name);
        CarRigDesc desc;
        desc.massKg = k.mass;
        // Each case gets its own lane at x = 0, -20 or 20, within the ground's 30 m to either
        // side.
        VehicleController& c = Car({k.mass == 1800 ? 20.0f : (k.torque == 220 ? -20.0f : 0.0f), 0.05f, -1900}, desc);
        c.maxTorqueNm = k.torque;
        Steps(1);
        registry->RegisterPlayerVehicle(&c, true, true);
        Steps(40);
        float t = ZeroTo100(*this, c);
        // A timeout gives -1, which would slip under the upper bounds below, so it has to stop the
        // test here. The floor that follows comes to 27.8 / 10.79, about 2.6 s.
        ASSERT_GT(t, 0) << "never reached 100 km/h";
        // A physical floor: no car beats about 1.1 g of tyre grip.
        EXPECT_GT(t, 27.8f / (1.1f * 9.81f));
        if (reference < 0) {
            reference = t;
            EXPECT_LT(t, 14);  // a modest hatchback, not a lorry
        } else if (k.torque > 150) {
            // The margins are far smaller than the changes in the car: 47% more torque must save
            // 8% of the time, and 44% more mass must cost 15%. With a reference of 10 s the limits
            // are 9.2 s and 11.5 s.
            EXPECT_LT(t, reference * 0.92f);
        } else {
            EXPECT_GT(t, reference * 1.15f);
        }
        registry->DeregisterPlayerVehicle();
        Destroy(&c.gameObject());
        Steps(1);
    }
}

TEST_F(CarTest, NeverExceedsItsMaximumSpeed) {
    VehicleController& c = PlayerCar();
    c.maxSpeedKmh = 120;
    float top = 0;
    for (int i = 0; i < 2000; ++i) {
        c.throttleInput = 1;
        Steps(1);
        // Sampled after every frame of the 40 s run, so even a brief overshoot of the limit
        // counts.
        top = std::max(top, c.speedKmh());
    }
    EXPECT_LE(top, 120.0f);
    EXPECT_GT(top, 112.0f);  // and it does get there
}

TEST_F(CarTest, FullBrakeFrom100StopsStraightWithinAPlausibleDistance) {
    for (int preset : {0, 2}) {
        SCOPED_TRACE(preset);
        registry->SetHandlingPreset(preset);
        VehicleController& c = PlayerCar({preset * 10.0f, 0.05f, -1900});
        ASSERT_GT(ZeroTo100(*this, c), 0);
        Vec3 from = c.transform().position();
        float t = StepUntil([&] {
            // The run-up leaves the throttle at 1, so it has to be lifted here or the engine would
            // work against the brakes.
            c.throttleInput = 0;
            c.brakeInput = 1;
            return c.speedKmh() < 0.5f;
        }, 10);
        ASSERT_GT(t, 0);
        float d = glm::length(c.transform().position() - from);
        // 100 km/h needs ~36 m at 1.1 g and ~65 m at 0.6 g.
        EXPECT_GT(d, 30);
        // The limits leave some slack on the short side: stopping in 30 m would take about 1.3 g,
        // since 27.8² / (2 × 30) is 12.9 m/s².
        EXPECT_LT(d, 65);
        // Compared with where braking began, not with the lane, so any wander during the run-up
        // does not count.
        EXPECT_NEAR(c.transform().position().x, from.x, 0.5f);
        registry->DeregisterPlayerVehicle();
        Destroy(&c.gameObject());
        Steps(1);
    }
}

TEST_F(CarTest, AStrongLaunchKeepsItsWheelsInHandAndPullsAway) {
    // Far more torque than the tyres take: traction control holds the spin at
    // the tyre's peak; the drift preset lets it spin further, and the car
    // still pulls away rather than sitting on spinning wheels.
    struct Case {
        int preset;
        float torque, mostSlip;
    };
    for (Case k : {Case{0, 900, 0.13f}, Case{2, 900, 0.25f}}) {
        SCOPED_TRACE(k.preset);
        registry->SetHandlingPreset(k.preset);
        VehicleController& c = PlayerCar({k.preset * 10.0f, 0.05f, -1900});
        c.maxTorqueNm = k.torque;
        float mostSlip = 0;
        float t = StepUntil([&] {
            c.throttleInput = 1;
            WheelHit hit;
            // A wheel off the ground gives no hit and is skipped. Starting from 0, the maximum
            // only records driving slip, which is positive.
            if (c.rearLeft->GetGroundHit(hit)) mostSlip = std::max(mostSlip, hit.forwardSlip);
            return c.speedKmh() >= 50;
        }, 10);
        EXPECT_GT(t, 0) << "sat on its spinning wheels";
        EXPECT_LT(t, 6);
        EXPECT_LT(mostSlip, k.mostSlip);
        registry->DeregisterPlayerVehicle();
        Destroy(&c.gameObject());
        Steps(1);
    }
}

TEST_F(CarTest, AntiLockKeepsTheWheelsTurningUntilWalkingPace) {
    // With anti-lock the wheels roll under a floored pedal; without it they lock.
    for (bool abs : {true, false}) {
        SCOPED_TRACE(abs);
        VehicleController& c = PlayerCar({abs ? 0.0f : 10.0f, 0.05f, -1900});
        c.absEnabled = abs;
        c.brakeTorqueNm = 6000;  // far more than the tyres can take
        ASSERT_GT(ZeroTo100(*this, c), 0);
        // Starts far above any real speed so that the first sample replaces it.
        float slowestSpinKmh = 1e9f;
        bool acting = false;
        StepUntil([&] {
            c.throttleInput = 0;
            c.brakeInput = 1;
            // Below 15 km/h nothing is sampled, because the wheels may stop near a standstill even
            // with anti-lock.
            if (c.speedKmh() > 15) {
                // Turns wheel spin into the road speed it would roll at: 50 rad/s on a 0.3 m
                // radius is 15 m/s, or 54 km/h. A locked wheel gives 0 however fast the car
                // slides.
                slowestSpinKmh = std::min(slowestSpinKmh, c.frontLeft->angularVelocity() * c.frontLeft->radiusM * 3.6f);
                acting = acting || c.absActing();
            }
            return c.forwardSpeedKmh() < 0.5f;
        }, 10);
        if (abs) {
            EXPECT_GT(slowestSpinKmh, 10);
            EXPECT_TRUE(acting);
        } else {
            EXPECT_LT(slowestSpinKmh, 1);
        }
        // The result of StepUntil is dropped above, so this is what catches a car that did not
        // stop within 10 s.
        EXPECT_LT(c.forwardSpeedKmh(), 0.5f);
        registry->DeregisterPlayerVehicle();
        Destroy(&c.gameObject());
        Steps(1);
    }
}

TEST_F(CarTest, AtRestItNeitherJittersNorCreeps) {
    VehicleController& c = PlayerCar();
    Steps(100);
    Vec3 p0 = c.transform().position();
    Quat q0 = c.transform().rotation();
    float maxMove = 0;
    for (int i = 0; i < 500; ++i) {  // 10 s with the engine idling
        Steps(1);
        // Keeps the farthest distance from the start, so a shake that returns to its place is
        // caught as well as a slow creep.
        maxMove = std::max(maxMove, glm::length(c.transform().position() - p0));
    }
    EXPECT_LT(maxMove, 0.002f);
    // The absolute value is needed because q and -q are the same rotation. The dot product is the
    // cosine of half the angle turned, so this allows about 0.16 degrees.
    EXPECT_GT(std::abs(glm::dot(q0, c.transform().rotation())), 1 - 1e-6f);
    EXPECT_LT(c.speedKmh(), 0.05f);
}

TEST_F(CarTest, DriftAngleHasTheSignAndSizeOfTheSlide) {
    struct Case {
        float sideways;  // m/s to the car's right
        float expected;  // radians
    };
    for (Case k : {Case{5, std::atan2(5.0f, 15.0f)}, Case{-5, std::atan2(-5.0f, 15.0f)}, Case{0, 0}}) {
        SCOPED_TRACE(k.sideways);
        VehicleController& c = PlayerCar();
        c.rigidbody()->SetVelocity({k.sideways, 0, 15});  // heading +Z
        Steps(1);
        // Sliding at 5 m/s while moving forward at 15 gives about 0.32 rad. The tolerance leaves
        // room for what the tyres change in the one frame before reading.
        EXPECT_NEAR(c.driftAngleRad(), k.expected, 0.08f);
        registry->DeregisterPlayerVehicle();
        Destroy(&c.gameObject());
        Steps(1);
    }
    // Reversing or crawling is no drift.
    VehicleController& c = PlayerCar();
    c.rigidbody()->SetVelocity({1, 0, -5});
    Steps(1);
    // The plain arctangent of 1 over -5 would give about 2.9 rad, so reversing needs its own case
    // that yields exactly 0.
    EXPECT_EQ(c.driftAngleRad(), 0);
}

TEST_F(CarTest, SteeringTightensWithSpeed) {
    VehicleController& c = PlayerCar();
    c.steerInput = 1;
    Steps(10);
    float parked = c.frontLeft->steerAngleDeg;
    EXPECT_NEAR(parked, c.maxSteerAngleDeg, 1);
    // The wheels are straightened before the run-up, or the car would circle instead of reaching
    // 150 km/h.
    c.steerInput = 0;
    ASSERT_GT(StepUntil([&] {
        c.throttleInput = 1;
        return c.speedKmh() > 150;
    }, 40), 0);
    c.steerInput = 1;
    Steps(3);
    EXPECT_LT(c.frontLeft->steerAngleDeg, parked * 0.4f);
}

TEST_F(CarTest, AutoRunDrivesAndTheBrakeFlagStopsIt) {
    VehicleController& c = Car();
    Steps(1);
    c.StartEngine(true);
    c.canControl = false;  // an opponent: nobody's inputs
    c.autoRun = true;
    Steps(150);
    EXPECT_GT(c.speedKmh(), 40);
    // The test does not write the throttle here, so this value comes from the controller itself.
    EXPECT_EQ(c.throttleInput, 1);
    // Auto-run stays on, so the brake flag has to win over it.
    c.autoBrake = true;
    EXPECT_GT(StepUntil([&] { return c.speedKmh() < 0.5f; }, 15), 0);
    EXPECT_EQ(c.handbrakeInput, 1);
    EXPECT_EQ(c.throttleInput, 0);
}

TEST_F(CarTest, NotControllableHoldsStillWithTheEngineRunning) {
    VehicleController& c = Car();
    Steps(1);
    registry->RegisterPlayerVehicle(&c, false, true);
    EXPECT_TRUE(c.engineRunning());
    c.throttleInput = 1;  // ignored while not controllable
    Steps(100);
    EXPECT_LT(c.speedKmh(), 0.5f);
}

}  // namespace

namespace {

// The same inputs give the same drive, to the bit.
Vec3 ScriptedDrive() {
    Engine engine;
    PhysicsWorld world(engine);
    // The settings are shared by the whole process, so without this the first drive or an earlier
    // test could influence the result.
    VehicleSettings::Get().Reset();
    GameObject& g = engine.CreateObject("ground");
    g.transform().localPosition = {0, -0.5f, 0};
    g.AddComponent<BoxCollider>().size = {400, 1, 400};
    GameObject& root = engine.CreateObject("car");
    root.transform().localPosition = {0, 0.05f, -100};
    VehicleController& c = BuildCarRig(root);
    engine.Frame(0.02f);
    c.StartEngine(true);
    for (int i = 0; i < 400; ++i) {
        c.throttleInput = i < 250 ? 1.0f : 0.2f;
        c.steerInput = std::sin(i * 0.03f);
        // Nine frames of handbrake, 201 to 209, fall in the full-throttle part and upset the car,
        // giving the two runs more chance to diverge.
        c.handbrakeInput = (i > 200 && i < 210) ? 1.0f : 0.0f;
        engine.Frame(0.02f);
    }
    return c.transform().position();
}

TEST(VehicleDeterminism, SameInputsSameResult) {
    Vec3 a = ScriptedDrive(), b = ScriptedDrive();
    EXPECT_EQ(a, b);
    // Two cars that never moved would also compare equal, so the drive must cover real distance.
    EXPECT_GT(glm::length(a - Vec3(0, 0, -100)), 20);
}

}  // namespace
