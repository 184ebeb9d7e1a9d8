/*
 * Runs light groups and their fines in a simulated scene, moving time on and then reading the
 * state. The first tests follow the turns of the green light and the canPay flag, and one sends a
 * traffic vehicle up to a red light. The fine tests push bodies over a stop line and read the
 * balance and the count of fines from the save store, so their results depend on how much of the
 * current phase has already run.
 */
#include "platform/store/save_store.h"
#include "platform/vehicle/car_rig.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/ui/text.h"
#include "shell/money.h"
#include "tests/traffic/traffic_fixture.h"
#include "traffic/fines.h"
#include "traffic/light_build.h"
#include "traffic/traffic_builder.h"
#include "traffic/traffic_lights.h"

namespace tt::testing {
namespace {

city::IntersectionDesc Crossing(int approaches, float green) {
    city::IntersectionDesc d;
    d.greenSeconds = green;
    for (int i = 0; i < approaches; ++i) {
        float yaw = 90.0f * i;
        Quat q = Euler(0, yaw, 0);
        d.approaches.push_back({.lane = i, .stopLineM = q * Vec3(0, 0, -10), .yawDeg = yaw, .widthM = 3.5f});
    }
    return d;
}

TrafficLights& Group(Engine& engine, int approaches, float green) {
    GameObject& parent = engine.CreateObject("lights");
    EXPECT_TRUE(BuildLightGroup(engine.activeScene(), Crossing(approaches, green), parent, 150));
    return *parent.children()[0]->GetComponent<TrafficLights>();
}

// Gives the index of the light that is not red, or -1 when all are red. A second one fails the
// test but the scan goes on, so the last found is returned.
int Green(const TrafficLights& g) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(g.trafficLights.size()); ++i)
        if (!g.trafficLights[i].isRed()) {
            EXPECT_EQ(found, -1) << "two greens at once";
            found = i;
        }
    return found;
}

}  // namespace

TEST_F(TrafficTest, ThreeLightsTakeTurnsOfTenSeconds) {
    TrafficLights& g = Group(*engine, 3, 10);
    Steps(1);
    struct Sample {
        float at;
        int green;
        bool flag;
    } samples[] = {{0.5f, 0, false}, {2.5f, 0, true}, {9.5f, 0, true}, {10.5f, 1, false}, {13, 1, true},
                   {19.5f, 1, true},  {20.5f, 2, false}, {25, 2, true},   {30.5f, 0, false}, {33, 0, true}};
    // One step has already run, so each pass advances only the difference to the next sample: 0.48
    // s for the first, then 2 s. The samples must stay in rising order. The flag is expected down
    // half a second into a phase and up by 2.5 s, and the sample at 30.5 s proves the return to
    // light 0.
    float now = 0.02f;
    for (const Sample& s : samples) {
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(Green(g), s.green) << "at " << s.at << " s";
        EXPECT_EQ(g.canPay, s.flag) << "at " << s.at << " s";
        // Lamps match the volume: the lit green lamp on the green approach only.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.trafficLights[i].green->activeSelf(), i == s.green);
            EXPECT_EQ(g.trafficLights[i].red->activeSelf(), i != s.green);
        }
    }
}

TEST_F(TrafficTest, ASingleLightStaysGreenAndItsFlagCycles) {
    TrafficLights& g = Group(*engine, 1, 6);
    Steps(1);
    for (float t : {1.0f, 3.0f, 5.9f, 7.0f, 9.0f, 13.0f}) {
        // The wait is taken from the engine's own clock, so rounding does not add up from one
        // sample to the next. At t = 7 the phase is 1 s and the flag is down; at t = 9 it is 3 s
        // and the flag is up.
        Seconds(t - (engine->time().time));
        EXPECT_EQ(Green(g), 0);
        float phase = std::fmod(t, 6.0f);
        EXPECT_EQ(g.canPay, phase > 2.0f) << t;
    }
}

TEST_F(TrafficTest, TrafficStopsAtRedAndGoesAtGreen) {
    Ground();
    AIController& c = Controller(1);
    TrafficLights& g = Group(*engine, 2, 12);  // approach 0 drives +Z, stop line at z = -10
    Steps(1);
    g.Open(1);  // approach 0 red
    GameObject& far = engine->CreateObject("far");
    far.transform().localPosition = {0, 0, 5000};
    GameObject* v = c.parentVehicles->children()[0];
    // This is 30 m before the line. Place, parent and target are set before the vehicle is
    // switched on, so its first active step already has them.
    v->transform().SetPosition({0, 0, -40});
    v->SetParent(c.parentCurrentVehicles);
    auto* ai = v->GetComponent<AIVehicle>();
    ai->LookAt = &far;
    v->SetActive(true);
    // Keep the cycle from turning it green meanwhile: hold the red by hand.
    for (int i = 0; i < 400; ++i) {
        g.Open(1);
        Steps(1);
    }
    EXPECT_LT(ai->velocity, 1);
    EXPECT_TRUE(ai->waitingAtRed());
    EXPECT_LT(v->transform().position().z, -10.0f) << "stopped before the line";
    EXPECT_EQ(ai->stuckSeconds(), 0) << "waiting at red is not being stuck";
    g.Open(0);
    Seconds(6);
    EXPECT_GT(v->transform().position().z, -5.0f);
}

// A light group of two approaches and the player's cars and walker to send
// over approach 1's stop line (it drives +X; the line is at x = -10).
class FineTest : public TrafficTest {
protected:
    enum class Who { drivenCar, parkedCar, walker };
    void SetUp() override {
        TrafficTest::SetUp();
        Ground();
        registry_ = &engine->CreateObject("registry").AddComponent<VehicleRegistry>();
        SaveStore::Current().SetInt("Money", 1000);
    }
    // Sends it over the line at 12 m/s and takes it away again.
    void Cross(Who who) {
        GameObject& o = engine->CreateObject(who == Who::walker ? "walker" : "player car");
        o.transform().localPosition = {-16, 0.05f, 0};
        o.transform().localRotation = Euler(0, 90, 0);
        o.tag = "Player";  // as the game tags the player's cars and the player on foot
        Rigidbody* body = nullptr;
        if (who == Who::walker) {
            o.transform().localPosition = {-16, 0.9f, 0};
            o.AddComponent<BoxCollider>().size = {0.5f, 1.8f, 0.5f};
            body = &o.AddComponent<Rigidbody>();
            body->massKg = 80;
        } else {
            VehicleController& car = BuildCarRig(o);
            Steps(1);
            // Registration alone sets the driven car apart from the parked one; both have the same
            // rig, tag and speed.
            if (who == Who::drivenCar) registry_->RegisterPlayerVehicle(&car, true, true);
            body = o.GetComponent<Rigidbody>();
        }
        body->SetVelocity({12, 0, 0});
        Seconds(2);
        EXPECT_GT(o.transform().position().x, -8) << "over the line";
        if (who == Who::drivenCar) registry_->DeregisterPlayerVehicle();
        o.SetActive(false);
    }
    VehicleRegistry* registry_ = nullptr;
};

TEST_F(FineTest, CrossingARedStopLineCostsOneFinePerPhase) {
    TrafficLights& g = Group(*engine, 2, 20);
    Steps(1);
    Seconds(3);  // light 0 green, flag set
    ASSERT_TRUE(g.canPay);
    // Approach 1 is red: fined.
    Cross(Who::drivenCar);
    EXPECT_EQ(Money::Balance(), 850);
    EXPECT_EQ(SaveStore::Current().GetInt(kFinesPaidKey), 1);
    EXPECT_FALSE(g.canPay);
    // Again in the same phase: the flag is spent, no second fine.
    Cross(Who::drivenCar);
    EXPECT_EQ(Money::Balance(), 850);
    // Next phase: approach 0 is red now; crossing the green approach 1 costs nothing.
    Seconds(20);
    // About 7 s of the first 20 s phase had run, so 20 s more end about 7 s into the second. The
    // flag must be up again here, or the crossing below would go unfined because the flag was
    // spent and not because the light is green.
    ASSERT_TRUE(g.canPay);
    Cross(Who::drivenCar);
    EXPECT_EQ(Money::Balance(), 850);
}

TEST_F(FineTest, OnlyTheCarThePlayerDrivesRunsALight) {
    TrafficLights& g = Group(*engine, 2, 30);
    Steps(1);
    Seconds(3);
    struct Case {
        const char* what;
        Who who;
        int balance, fines;  // after it crossed
    } cases[] = {{"the player on foot", Who::walker, 1000, 0},
                 {"a parked car of the player's, pushed", Who::parkedCar, 1000, 0},
                 {"the car the player drives", Who::drivenCar, 850, 1}};
    // The driven car has to come last: its fine spends the flag, and a case after it would go
    // unfined for the wrong reason. The 3 s wait and three crossings of about 2 s fit in the 30 s
    // phase, so approach 1 stays red.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(g.trafficLights[1].isRed());
        Cross(c.who);
        EXPECT_EQ(Money::Balance(), c.balance);
        EXPECT_EQ(SaveStore::Current().GetInt(kFinesPaidKey, 0), c.fines);
        EXPECT_EQ(g.canPay, c.fines == 0) << "only a fine spends the phase's flag";
    }
}

TEST_F(FineTest, TheCitysTrafficShowsEachFineAsANoticeWithTheAmount) {
    city::CityPlan plan;
    plan.intersections.push_back(Crossing(2, 20));
    BuildTraffic(engine->activeScene(), plan, {.poolVehicles = 0});
    ASSERT_NE(FineNotice::instance, nullptr) << "the city has a notice for its fines";
    GameObject* panel = FineNotice::instance->panel;
    ASSERT_NE(panel, nullptr);
    Steps(1);
    EXPECT_FALSE(panel->activeInHierarchy());
    Seconds(3);
    Cross(Who::drivenCar);
    ASSERT_EQ(Money::Balance(), 850);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(FineNotice::instance->label->text, FineNotice::TextFor(150));
    EXPECT_NE(FineNotice::instance->label->text.find("-" + FormatMoney(150)), std::string::npos);
    // The notice went up while the car was still crossing, so its full time counted from here
    // outlasts it.
    Seconds(FineNotice::instance->seconds);
    EXPECT_FALSE(panel->activeInHierarchy()) << "gone again after a few seconds";
}

}  // namespace tt::testing
