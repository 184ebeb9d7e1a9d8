// How the catalogue cars drive, on the proving ground: every car stops
// straight from any speed, upgrades only help, the classes keep their order
// and a steady corner does not spin the car.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cars/catalogue.h"
#include "cars/performance_lists.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tests/cars/handling_runs.h"

namespace tt::test {
namespace {

// What each class should do, stock on the grip preset.
struct ClassTarget {
    float zeroTo100S[2];
    float topKmh[2];
    float lateralG[2];
    float stopFrom100M[2];  // full brake on the stock brakes, either preset
};
const std::map<std::string, ClassTarget>& Targets() {
    static const std::map<std::string, ClassTarget> targets = {
        {"delivery van", {{15, 18}, {150, 165}, {0.65f, 0.75f}, {45, 48}}},
        {"city hatchback", {{12, 14}, {160, 180}, {0.80f, 0.88f}, {42, 46}}},
        {"family sedan", {{9.5f, 11}, {190, 210}, {0.80f, 0.88f}, {41.5f, 46}}},
        {"pickup truck", {{9, 11}, {170, 190}, {0.70f, 0.80f}, {44, 48}}},
        {"sport utility", {{8, 9.5f}, {200, 220}, {0.75f, 0.85f}, {43, 46}}},
        {"sport coupe", {{6.5f, 7.5f}, {230, 250}, {0.92f, 1.00f}, {39, 43}}},
        {"muscle car", {{5, 6}, {250, 270}, {0.88f, 0.96f}, {40, 44}}},
        {"rally hatch", {{5.5f, 6.5f}, {215, 235}, {0.95f, 1.05f}, {38, 42}}},
        {"sports car", {{4.3f, 5}, {270, 295}, {1.00f, 1.10f}, {36.5f, 40}}},
        {"supercar", {{3, 3.6f}, {310, 330}, {1.10f, 1.20f}, {36, 39}}},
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
                // The stock brakes use most of the grip the car corners with
                // (a tyre grips a little more along than across): neither a
                // long coast nor a stop no tyre could make.
                float longest = v * v / (2 * 0.8f * target.lateralG[0] * 9.81f) + v * 0.1f;
                float shortest = v * v / (2 * 1.25f * target.lateralG[1] * 9.81f);
                EXPECT_LT(f.distanceM, longest);
                EXPECT_GT(f.distanceM, shortest);
                EXPECT_LT(f.headingChangeDeg, 3);
                EXPECT_LT(f.sidewaysM, 0.5f);
            }
        }
    }
}

// Road cars of these classes stop from 100 km/h in about 36 to 46 m (a van
// or a pickup a little longer); the quicker class stops shorter.
TEST_F(HandlingTest, EveryClassStopsFrom100WithinItsBandAndInClassOrder) {
    ProvingGround& g = *ground_;
    const char* order[] = {"supercar", "sports car", "rally hatch", "sport coupe", "muscle car",
                           "family sedan", "city hatchback", "sport utility", "pickup truck", "delivery van"};
    for (HandlingPresetId preset : {HandlingPresetId::Grip, HandlingPresetId::Drift}) {
        std::map<std::string, float> stops;
        for (const Cars& c : Catalogue()) {
            SCOPED_TRACE(c.packParts.nameCar + " (" + c.carClass + ") preset " + std::to_string((int)preset));
            StopFigures f = RunBrakeStop(g, g.Spawn(c.ID, false, preset, lane_), 100);
            ASSERT_TRUE(f.stopped);
            EXPECT_GE(f.distanceM, TargetOf(c).stopFrom100M[0]);
            EXPECT_LE(f.distanceM, TargetOf(c).stopFrom100M[1]);
            stops[c.carClass] = f.distanceM;
        }
        for (std::size_t i = 1; i < std::size(order); ++i)
            EXPECT_LT(stops[order[i - 1]], stops[order[i]]) << order[i - 1] << " against " << order[i];
    }
    g.Remove();
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

// The figures a performance level may move: launch, the quarter, top speed, the stop.
struct LevelFigures {
    float zeroTo100S, zeroTo400mS, topKmh, stopM;
};
LevelFigures Measure(ProvingGround& g, int carId, const Vec3& at) {
    StraightFigures s = RunStraight(g, g.SpawnStored(carId, HandlingPresetId::Grip, at));
    StopFigures stop = RunBrakeStop(g, g.SpawnStored(carId, HandlingPresetId::Grip, at), 100);
    return {s.zeroTo100S, s.zeroTo400mS, s.topSpeedKmh, stop.stopped ? stop.distanceM : 1e9f};
}

// Stepped up from stock, and with everything else already bought (where a
// traction-limited launch or a stop begun mid-shift could undo a level).
TEST_F(HandlingTest, EveryLevelImprovesItsFigureAndWorsensNoOther) {
    ProvingGround& g = *ground_;
    for (const Cars& c : Catalogue()) {
      for (bool restBought : {false, true}) {
        for (const PerformanceList& row : kPerformanceTable) {
            const char* list = row.name;
            const auto& levels = *c.packParts.PerformanceList(list);
            g.StoreLevels(c.ID, restBought);
            g.StoreLevel(c.ID, list, 0);
            LevelFigures last = Measure(g, c.ID, lane_);
            for (int level = 1; level < static_cast<int>(levels.size()); ++level) {
                SCOPED_TRACE(c.packParts.nameCar + " " + list + " level " + std::to_string(level) +
                             (restBought ? " with the rest bought" : ""));
                g.StoreLevels(c.ID, restBought);
                g.StoreLevel(c.ID, list, level);
                LevelFigures f = Measure(g, c.ID, lane_);
                std::string l = list;
                // Its own figure gets better: power and quicker shifts show over
                // the quarter (a launch may already be all the tyres can take),
                // a quicker clutch at the launch. The others hold, within the
                // step-and-a-half that gear changes quantise a run to.
                if (l == "power" || l == "clutch") EXPECT_LT(f.zeroTo400mS, last.zeroTo400mS - 0.002f);
                if (l == "sprint") EXPECT_LT(f.zeroTo100S, last.zeroTo100S - 0.002f);
                if (l == "velocity") {
                    EXPECT_GT(f.topKmh, last.topKmh + 1);
                    EXPECT_GT(f.topKmh, levels[level].Value * 0.97f) << "the rated speed is not reached in a minute";
                }
                if (l == "brake") EXPECT_LT(f.stopM, last.stopM - 0.2f);
                EXPECT_LE(f.zeroTo100S, last.zeroTo100S + 0.03f);
                EXPECT_LE(f.zeroTo400mS, last.zeroTo400mS + 0.03f);
                EXPECT_GE(f.topKmh, last.topKmh - 0.5f);
                EXPECT_LE(f.stopM, last.stopM * 1.01f);
                last = f;
            }
        }
      }
        g.StoreLevels(c.ID, false);
    }
}

}  // namespace
}  // namespace tt::test

namespace tt::test {
namespace {

struct ClassFigures {
    const Cars* car;
    const ClassTarget* target;
    float stockZeroTo100S, stockTopKmh, upZeroTo100S, upTopKmh;
};

TEST_F(HandlingTest, EveryClassMeetsItsTargetsAndKeepsItsOrderFullyUpgraded) {
    ProvingGround& g = *ground_;
    std::vector<ClassFigures> all;
    for (const Cars& c : Catalogue()) {
        SCOPED_TRACE(c.packParts.nameCar + " (" + c.carClass + ")");
        const ClassTarget& t = TargetOf(c);
        StraightFigures stock = RunStraight(g, g.Spawn(c.ID, false, HandlingPresetId::Grip, lane_));
        float grip = RunLateralGrip(g, g.Spawn(c.ID, false, HandlingPresetId::Grip)).lateralG;
        StraightFigures up = RunStraight(g, g.Spawn(c.ID, true, HandlingPresetId::Grip, lane_));
        EXPECT_GE(stock.zeroTo100S, t.zeroTo100S[0]);
        EXPECT_LE(stock.zeroTo100S, t.zeroTo100S[1]);
        EXPECT_GE(stock.topSpeedKmh, t.topKmh[0]);
        EXPECT_LE(stock.topSpeedKmh, t.topKmh[1]);
        EXPECT_GE(grip, t.lateralG[0]) << "grip " << grip;
        EXPECT_LE(grip, t.lateralG[1]);
        EXPECT_GT(up.topSpeedKmh, c.packParts.velocity.back().Value * 0.97f);
        // Flat out at any speed the engine stays out of the warning.
        EXPECT_LT(stock.maxHeatC, 100);
        EXPECT_LT(up.maxHeatC, 100);
        all.push_back({&c, &t, stock.zeroTo100S, stock.topSpeedKmh, up.zeroTo100S, up.topSpeedKmh});
    }
    g.Remove();
    // Where one class is plainly quicker than another, it stays so with every
    // upgrade bought for both; the supercar stays the fastest of all.
    for (const ClassFigures& a : all) {
        for (const ClassFigures& b : all) {
            SCOPED_TRACE(a.car->carClass + " against " + b.car->carClass);
            if (a.target->zeroTo100S[1] < b.target->zeroTo100S[0]) EXPECT_LT(a.upZeroTo100S, b.upZeroTo100S);
            if (a.target->topKmh[0] > b.target->topKmh[1]) EXPECT_GT(a.upTopKmh, b.upTopKmh);
            if (a.car->carClass == "supercar" && b.car != a.car) {
                EXPECT_LT(a.upZeroTo100S, b.upZeroTo100S);
                EXPECT_GT(a.upTopKmh, b.upTopKmh);
            }
        }
    }
}

TEST_F(HandlingTest, SteadySteeringOnTheDriftPresetDoesNotSpin) {
    // A drift needs provocation: a steady wheel and half throttle hold the corner.
    ProvingGround& g = *ground_;
    for (const Cars& c : Catalogue()) {
        for (float steer : {0.3f, 0.45f, 0.6f}) {
            SCOPED_TRACE(c.packParts.nameCar + " steer " + std::to_string(steer));
            float slide = RunSteadySteer(g, g.Spawn(c.ID, false, HandlingPresetId::Drift), steer);
            // The tail may step out a little and hold there; a spin is past the catch.
            EXPECT_LT(slide, 30);
        }
    }
    g.Remove();
}

TEST_F(HandlingTest, AFlickSlidesAndThePresetsDecideWhatFollows) {
    // Grip gathers every car up again; drift lets a rear-drive car hold the
    // slide on the throttle, caught by its counter-steer, without going round.
    ProvingGround& g = *ground_;
    for (const Cars& c : Catalogue()) {
        SCOPED_TRACE(c.packParts.nameCar);
        FlickFigures grip = RunFlick(g, g.Spawn(c.ID, false, HandlingPresetId::Grip));
        EXPECT_GT(grip.peakDeg, 15) << "the handbrake should swing the tail";
        EXPECT_GT(grip.recoverS, 0) << "and the grip preset gather it up";
        if (c.tractionInfo != "rear") continue;
        HoldFigures drift = RunFlickAndHold(g, g.Spawn(c.ID, false, HandlingPresetId::Drift));
        EXPECT_FALSE(drift.spun);
        EXPECT_GT(drift.heldS, 2);
    }
    g.Remove();
}

}  // namespace
}  // namespace tt::test
