// How the catalogue cars drive, on the proving ground: every car stops
// straight from any speed, upgrades only help, the classes keep their order
// and a steady corner does not spin the car.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cars/catalogue.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tests/cars/handling_runs.h"

namespace tt::test {
namespace {

// What each class should do, stock on the grip preset.
struct ClassTarget {
    float zeroTo100S[2];
    float topKmh[2];
    float lateralG[2];
};
const std::map<std::string, ClassTarget>& Targets() {
    static const std::map<std::string, ClassTarget> targets = {
        {"delivery van", {{15, 18}, {150, 165}, {0.65f, 0.75f}}},
        {"city hatchback", {{12, 14}, {160, 180}, {0.80f, 0.88f}}},
        {"family sedan", {{9.5f, 11}, {190, 210}, {0.80f, 0.88f}}},
        {"pickup truck", {{9, 11}, {170, 190}, {0.70f, 0.80f}}},
        {"sport utility", {{8, 9.5f}, {200, 220}, {0.75f, 0.85f}}},
        {"sport coupe", {{6.5f, 7.5f}, {230, 250}, {0.92f, 1.00f}}},
        {"muscle car", {{5, 6}, {250, 270}, {0.88f, 0.96f}}},
        {"rally hatch", {{5.5f, 6.5f}, {215, 235}, {0.95f, 1.05f}}},
        {"sports car", {{4.3f, 5}, {270, 295}, {1.00f, 1.10f}}},
        {"supercar", {{3, 3.6f}, {310, 330}, {1.10f, 1.20f}}},
    };
    return targets;
}
const ClassTarget& TargetOf(const Cars& c) {
    auto it = Targets().find(c.carClass);
    EXPECT_NE(it, Targets().end()) << c.packParts.nameCar << " has the class '" << c.carClass << "' without targets";
    return it == Targets().end() ? Targets().begin()->second : it->second;
}

class HandlingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ground_ = new ProvingGround(); }
    static void TearDownTestSuite() {
        delete ground_;
        ground_ = nullptr;
    }
    static ProvingGround* ground_;
    const Vec3 lane_{0, 0.05f, ProvingGround::kLaneStartZ};
};
ProvingGround* HandlingTest::ground_ = nullptr;

TEST_F(HandlingTest, FullBrakeStopsEveryCarStraightWithinItsGrip) {
    ProvingGround& g = *ground_;
    for (const Cars& c : Catalogue()) {
        const ClassTarget& target = TargetOf(c);
        for (HandlingPresetId preset : {HandlingPresetId::Grip, HandlingPresetId::Drift}) {
            for (float kmh : {20.0f, 40.0f, 60.0f, 80.0f, 100.0f, 120.0f, 140.0f}) {
                SCOPED_TRACE(c.packParts.nameCar + " preset " + std::to_string((int)preset) + " from " +
                             std::to_string((int)kmh));
                StopFigures f = RunBrakeStop(g, g.Spawn(c.ID, false, preset, lane_), kmh);
                ASSERT_TRUE(f.stopped) << "still rolling at " << f.endKmh << " km/h after " << f.distanceM << " m";
                float v = kmh / 3.6f;
                // Braking uses about the grip the car corners with; anti-lock
                // keeps most of it, and the first metres build the pressure.
                float longest = v * v / (2 * 0.8f * target.lateralG[0] * 9.81f) + v * 0.1f;
                EXPECT_LT(f.distanceM, longest);
                EXPECT_LT(f.headingChangeDeg, 3);
                EXPECT_LT(f.sidewaysM, 0.5f);
            }
        }
    }
}

}  // namespace
}  // namespace tt::test
