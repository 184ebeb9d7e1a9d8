// The parking challenge: when the car counts as parked, how touches are
// counted, what a run pays and how fast the sensors beep; and the scene
// built whole, where a car stood in its bay wins and a touch costs seconds.
#include <cmath>
#include <limits>

#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/parking_challenge.h"
#include "races/parking_rules.h"
#include "races/parking_sensors.h"
#include "cars/trailer.h"
#include "platform/physics/collider.h"
#include "tests/races/race_scene_fixture.h"

namespace tt::test {
namespace {

// Four wheels 1.6 m apart across and 2.6 m along, around `at`, turned to `headingDeg`.
std::vector<Vec2> Wheels(Vec2 at, float headingDeg) {
    float a = headingDeg * kDeg2Rad;
    Vec2 along(std::sin(a), std::cos(a)), across(along.y, -along.x);
    std::vector<Vec2> out;
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.3f, 1.3f}) out.push_back(at + across * x + along * z);
    return out;
}

TEST(ParkingRules, TheCarIsInTheBayOnlyWithEveryWheelInsideFacingItsWay) {
    const BayDesc nose{{0, 20}, 0, {3, 5.6f}}, backedIn{{0, 18}, 180, {3, 5.6f}}, kerb{{4.4f, 2.5f}, 90, {2.4f, 8}};
    struct Case {
        const char* what;
        const BayDesc& bay;
        Vec2 at;
        float headingDeg;
        bool inside, facing;
    } cases[] = {
        {"centred", nose, {0, 20}, 0, true, true},
        {"a wheel over the side line", nose, {0.75f, 20}, 0, false, true},
        {"a wheel over the far line", nose, {0, 21.6f}, 0, false, true},
        {"turned within the tolerance", nose, {0, 20}, 12, true, true},
        {"turned past it", nose, {0, 20}, 25, true, false},
        {"nosed into a bay to back into", backedIn, {0, 18}, 0, true, false},
        {"backed in, facing out", backedIn, {0, 18}, -175, true, true},
        {"a turned bay, across the lot", kerb, {4.4f, 2.5f}, 90, true, true},
        {"a turned bay, car lengthwise", kerb, {4.4f, 2.5f}, 0, false, false},
        {"beside the bay", kerb, {1.4f, 2.5f}, 90, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PointsInBay(c.bay, Wheels(c.at, c.headingDeg)), c.inside);
        EXPECT_EQ(FacesBay(c.bay, c.headingDeg, BayRule{}.headingToleranceDeg), c.facing);
    }
    EXPECT_FALSE(PointsInBay(nose, {})) << "a car without wheels is nowhere";
}

TEST(ParkingRules, TheWinComesAfterStandingStillInTheBayForTheHold) {
    BayHold hold;  // 1 s below 0.5 m/s
    const float dt = 0.02f;
    int steps = 0;
    while (!hold.Step(true, true, 0.2f, dt) && steps < 1000) ++steps;
    EXPECT_EQ(steps + 1, 50);
    struct Case {
        const char* what;
        bool inBay, facing;
        float speedMs;
    } breaks[] = {{"rolling", true, true, 0.6f}, {"out of the bay", false, true, 0}, {"facing away", true, false, 0}};
    for (const Case& c : breaks) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 40; ++i) hold.Step(true, true, 0, dt);
        EXPECT_FALSE(hold.Step(c.inBay, c.facing, c.speedMs, dt));
        EXPECT_EQ(hold.heldS(), 0) << "the hold starts again";
    }
}

TEST(ParkingRules, AContactIsOneTouchHoweverManyCollidersAndHoweverLong) {
    TouchCounter t;
    EXPECT_TRUE(t.Begin(1, 0.0f));
    EXPECT_FALSE(t.Begin(1, 0.1f)) << "a second collider of the car on the same cone";
    t.End(1, 0.2f);
    EXPECT_FALSE(t.Begin(1, 5.0f)) << "still touched by the other collider";
    t.End(1, 6.0f);
    t.End(1, 6.5f);
    EXPECT_FALSE(t.Begin(1, 7.2f)) << "touched again 0.7 s after it was let go: the same scrape";
    t.End(1, 7.3f);
    EXPECT_TRUE(t.Begin(1, 8.3f)) << "a second apart: a new touch";
    EXPECT_TRUE(t.Begin(2, 8.3f)) << "another thing";
    t.End(3, 9.0f);  // touched before the run began: nothing to let go of
    EXPECT_EQ(t.touches(), 3);
    t.Reset();
    EXPECT_EQ(t.touches(), 0);
    EXPECT_TRUE(t.Begin(1, 8.4f)) << "a new run counts from nothing";
}

TEST(ParkingRules, ThePrizeFollowsTheSecondsLeftAndTheTouches) {
    const ParkingPrizeRule rule;  // 300 + 20 a second left − 40 a touch, at least 100
    struct Case {
        bool won;
        float secondsLeft;
        int touches, prize;
    } cases[] = {
        {true, 30.7f, 0, 900}, {true, 20.0f, 2, 620},
        {true, 0.4f, 0, 300},  {true, 1.0f, 6, 100},  // never less than the least prize of a win
        {false, 12.0f, 0, 0},  // a missed run pays nothing
        {true, -2.0f, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsLeft) + " s, " + std::to_string(c.touches) + " touches");
        EXPECT_EQ(ParkingPrize(rule, c.won, c.secondsLeft, c.touches), c.prize);
    }
}

TEST(ParkingRules, TheSensorsBeepFasterAsTheNearestThingNears) {
    const SensorRule rule;  // silent over 1.5 m, steady under 0.3 m, 0.7 s … 0.08 s between
    struct Case {
        float distanceM, intervalS;
    } cases[] = {{5.0f, -1},    {1.51f, -1}, {1.5f, 0.7f}, {0.9f, 0.39f},
                 {0.3f, 0.08f}, {0.29f, 0},  {0.0f, 0},    {std::numeric_limits<float>::quiet_NaN(), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distanceM);
        EXPECT_NEAR(BeepIntervalS(rule, c.distanceM), c.intervalS, 1e-4f);
    }
    EXPECT_LT(BeepIntervalS(rule, 0.5f), BeepIntervalS(rule, 1.0f));
}

class ParkingScene : public RaceSceneFixture {
protected:
    // Puts the car down, still, at `at` (x, z) facing `headingDeg`.
    void PutCar(ParkingChallenge& race, Vec2 at, float headingDeg) {
        VehicleController* car = race.PlayerCar();
        ASSERT_NE(car, nullptr);
        car->transform().SetPosition({at.x, 0.5f, at.y});
        car->transform().SetRotation(Euler({0, headingDeg, 0}));
        car->rigidbody()->SetVelocity(Vec3(0));
        car->rigidbody()->SetAngularVelocity(Vec3(0));
        car->handbrakeInput = 1;
    }
};

// On every lot, standing in the bay for a second wins: nothing stands in
// the bay and the car fits it. The record, the prize and the fuel left are
// stored as the run ends.
TEST_F(ParkingScene, ACarStoodInItsBayWinsOnEveryLotAndStoresRecordPrizeAndFuel) {
    for (int layout = 1; layout <= (int)Tracks().parking.size(); ++layout) {
        SCOPED_TRACE(layout);
        // A rig cannot be put down in one piece; its lot is driven by a script (RaceScript).
        if (Tracks().parking[layout - 1].kind == ParkingKind::Trailer) continue;
        store().SetInt("Money", 0);
        store().SetInt("Parking", layout);
        auto& race = Open<ParkingChallenge>("Parking", 0);
        StartRun(race);
        const BayDesc& bay = race.layout().bay;
        PutCar(race, bay.centerM, bay.headingDeg);
        for (int i = 0; i < 200 && race.phase == RacePhase::Running; ++i) Frames(1);
        ASSERT_EQ(race.phase, RacePhase::Results);
        EXPECT_EQ(race.touches(), 0);
        std::string key = "ParkingRecord" + std::to_string(layout);
        ASSERT_TRUE(store().HasKey(key));
        float used = store().GetFloat(key);
        EXPECT_GT(used, 1);
        EXPECT_EQ(store().GetInt("Money"), ParkingPrize(race.prizeRule, true, race.layout().timeLimitS - used, 0));
        EXPECT_FLOAT_EQ(store().GetFloat("car0Fuel"), race.PlayerCar()->fuelLitres());
        EXPECT_EQ(race.verdictText->text, "Parked!");
    }
}

// Backed the wrong way into the reverse bay, the car never wins; the time
// runs out, the run pays nothing and sets no record.
TEST_F(ParkingScene, NosedIntoABayMeantForReversingTheTimeRunsOut) {
    store().SetInt("Money", 50);
    store().SetInt("Parking", 2);
    auto& race = Open<ParkingChallenge>("Parking", 0);
    ASSERT_EQ(race.layout().kind, ParkingKind::Reverse);
    StartRun(race);
    const BayDesc& bay = race.layout().bay;
    PutCar(race, bay.centerM, bay.headingDeg + 180);
    for (int i = 0; i < 4000 && race.phase == RacePhase::Running; ++i) Frames(1);
    ASSERT_EQ(race.phase, RacePhase::Results);
    EXPECT_FALSE(store().HasKey("ParkingRecord2"));
    EXPECT_EQ(store().GetInt("Money"), 50);
    EXPECT_EQ(race.verdictText->text, "Time is up");
}

// A parked car driven into costs the seconds of one touch, once.
TEST_F(ParkingScene, DrivingIntoAParkedCarCostsOneTouch) {
    store().SetInt("Parking", 1);
    auto& race = Open<ParkingChallenge>("Parking", 0);
    StartRun(race);
    const Vec3 parked = race.layout().cars.front();
    PutCar(race, {parked.x, parked.y - 4.5f}, 0);
    race.PlayerCar()->handbrakeInput = 0;
    Input::InjectKey(Key::W, true);
    for (int i = 0; i < 250 && race.touches() == 0; ++i) Frames(1);
    Frames(100);  // pushing on against it
    Input::InjectKey(Key::W, false);
    EXPECT_EQ(race.touches(), 1);
    EXPECT_NEAR(race.SecondsLeft(), 40 - race.time - 3, 1e-3f);
}

// Nosed up to the lot's wall, the front sensors see it at the distance it
// stands, the rear ones see nothing, and the beep is as quick as that distance says.
TEST_F(ParkingScene, TheFrontSensorsSeeAWallAheadAtItsDistance) {
    store().SetInt("Parking", 1);
    auto& race = Open<ParkingChallenge>("Parking", 0);
    StartRun(race);
    ASSERT_NE(race.sensors, nullptr);
    auto* body = race.PlayerCar()->gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(body, nullptr);
    float bumperM = body->center.z + body->size.z * 0.5f;
    float wallFaceX = -race.layout().lotSizeM.x * 0.5f + 0.2f;
    for (float gapM : {1.0f, 0.5f, 0.0f}) {  // 0: the bumper on the wall
        SCOPED_TRACE(gapM);
        PutCar(race, {wallFaceX + gapM + bumperM, 0}, 270);  // facing the wall on the lot's left
        Frames(30);
        EXPECT_NEAR(race.sensors->front(), gapM, 0.12f);
        EXPECT_EQ(race.sensors->rear(), ParkingSensors::kNone);
        EXPECT_GT(race.sensors->frontBar->fillAmount, 0);
    }
}

// The trailer lot couples the trailer to a car with a tow bar during the
// countdown; a car without one cannot start there and the panel says why.
TEST_F(ParkingScene, TheTrailerLotWantsATowBarAndCouplesTheTrailer) {
    store().SetInt("Parking", 4);
    {
        auto& race = Open<ParkingChallenge>("Parking", 0);  // the Pico: no tow bar
        ASSERT_EQ(race.layout().kind, ParkingKind::Trailer);
        EXPECT_FALSE(race.screens.GoButton->interactable);
        EXPECT_EQ(race.screens.infoText->text, "This lot needs a car with a tow bar: the pickup or the SUV");
    }
    auto& race = Open<ParkingChallenge>("Parking", 3);  // the pickup
    ASSERT_TRUE(race.screens.GoButton->interactable);
    StartRun(race);
    ASSERT_NE(race.trailer, nullptr);
    EXPECT_TRUE(race.trailer->isConnected());
    EXPECT_EQ(race.PlayerCar()->trailer, race.trailer);
    EXPECT_TRUE(race.IsRig(race.trailer->gameObject().GetComponent<Rigidbody>())) << "its touches count too";
    EXPECT_FALSE(race.CarInBay()) << "the rig starts far from the bay";
}

// A stored layout no lot has: logged, and the first lot is played.
TEST_F(ParkingScene, AStoredLayoutOutsideTheLotsFallsBackToTheFirst) {
    store().SetInt("Parking", 9);
    auto& race = Open<ParkingChallenge>("Parking", 0);
    EXPECT_EQ(race.layoutN, 1);
    EXPECT_TRUE(Logged("stored layout 9 is not one of the"));
}

}  // namespace
}  // namespace tt::test
