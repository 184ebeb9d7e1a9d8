// The race scenes built whole: the car each scene places and what it keeps.
#include "platform/vehicle/vehicle_controller.h"
#include "races/drag_race.h"
#include "races/drift_challenge.h"
#include "races/time_race.h"
#include "tests/races/race_scene_fixture.h"

namespace tt::test {
namespace {

class RaceScenes : public RaceSceneFixture {};

// Power level 1 of car 0 is 98 torque and of car 9 276; the drift challenge
// slides on one and a half times that, the other races on the stored figure.
TEST_F(RaceScenes, OnlyTheDriftChallengeGivesItsCarsMoreTorque) {
    struct Case {
        const char* scene;
        int car;
        float torqueNm;
    } cases[] = {{"Drift", 0, 147}, {"Drift", 9, 414}, {"TimeRace", 0, 98}, {"Drag", 9, 276}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " car " + std::to_string(c.car));
        store().SetInt("car" + std::to_string(c.car + 1) + "power", 1);
        RaceMode& mode = Open<RaceMode>(c.scene, c.car);
        StartRun(mode);
        VehicleController* car = mode.PlayerCar();
        ASSERT_NE(car, nullptr);
        EXPECT_FLOAT_EQ(car->maxTorqueNm, c.torqueNm);
    }
}

}  // namespace
}  // namespace tt::test
