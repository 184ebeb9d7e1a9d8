// How every catalogue car drives: each car on the grip and drift presets,
// stock and fully upgraded, through the proving-ground runs. The counters are
// the table (0–100 and 0–400 m in s, top speed reached in 60 s in km/h, the
// 100–0 stop in m, steady lateral grip in g, the flick's peak slide in ° and
// its recovery in s (-1: a spin), how long a slide holds on the throttle
// after the flick in s (negative: it went round), body roll at the grip
// peak in °, the deepest suspension travel at speed in %, the hottest engine
// in °C); the time is what simulating the runs costs. Read it with
// --benchmark_counters_tabular=true.
#include <benchmark/benchmark.h>

#include "cars/catalogue.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tests/cars/handling_runs.h"

namespace tt {
namespace {

ProvingGround& Ground() {
    static ProvingGround ground;
    return ground;
}

void BM_Handling(benchmark::State& state, int carId, HandlingPresetId preset, bool upgraded) {
    ProvingGround& g = Ground();
    for (auto _ : state) {
        StraightFigures s = RunStraight(g, g.Spawn(carId, upgraded, preset, {0, 0.05f, ProvingGround::kLaneStartZ}));
        StopFigures stop = RunBrakeStop(g, g.Spawn(carId, upgraded, preset, {0, 0.05f, ProvingGround::kLaneStartZ}), 100);
        GripFigures grip = RunLateralGrip(g, g.Spawn(carId, upgraded, preset));
        FlickFigures flick = RunFlick(g, g.Spawn(carId, upgraded, preset));
        HoldFigures hold = RunFlickAndHold(g, g.Spawn(carId, upgraded, preset));
        g.Remove();
        state.counters["0-100_s"] = s.zeroTo100S;
        state.counters["0-400m_s"] = s.zeroTo400mS;
        state.counters["top_kmh"] = s.topSpeedKmh;
        state.counters["100-0_m"] = stop.stopped ? stop.distanceM : -stop.endKmh;
        state.counters["lat_g"] = grip.lateralG;
        state.counters["roll_deg"] = grip.rollDeg;
        state.counters["hold_s"] = hold.spun ? -hold.heldS : hold.heldS;
        state.counters["travel_%"] = s.maxTravelShare * 100;
        state.counters["flick_deg"] = flick.peakDeg;
        state.counters["recover_s"] = flick.recoverS;
        state.counters["heat_C"] = s.maxHeatC;
    }
}

// A key held full right for 1 s at 60 km/h on the grip preset, through the
// key steering of the game (`keys`) and through the one it replaced (`old`:
// 4/s out, 6/s back, full lock at every speed), for comparison.
void BM_KeySteer(benchmark::State& state, int carId, DigitalSteeringDesc desc) {
    ProvingGround& g = Ground();
    for (auto _ : state) {
        KeySteerFigures f = RunKeySteer(g, g.Spawn(carId, false, HandlingPresetId::Grip), desc);
        g.Remove();
        state.counters["side_1s_m"] = f.offsetAtReleaseM;
        state.counters["yaw_1s_deg"] = f.yawAtReleaseDeg;
        state.counters["side_2s_m"] = f.offsetAfterM;
        state.counters["yaw_2s_deg"] = f.yawAfterDeg;
    }
}

// Registered from main: the proving ground opens a save store, whose own
// statics are not yet made while this file's are.
void RegisterAll() {
    ProvingGround& g = Ground();
    (void)g;
    for (const Cars& c : Catalogue()) {
        for (HandlingPresetId preset : {HandlingPresetId::Grip, HandlingPresetId::Drift}) {
            for (bool upgraded : {false, true}) {
                std::string name = "Handling/" + c.packParts.nameCar + "_" + c.carClass + "/" +
                                   (preset == HandlingPresetId::Grip ? "grip" : "drift") + "/" +
                                   (upgraded ? "upgraded" : "stock");
                for (char& ch : name)
                    if (ch == ' ') ch = '_';
                benchmark::RegisterBenchmark(name.c_str(), BM_Handling, c.ID, preset, upgraded)
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    const DigitalSteeringDesc old{.rampPerS = 4, .returnFactor = 1.5f, .halfLockKmh = 1e9f, .minLock = 1, .halfRampKmh = 1e9f};
    for (const Cars& c : Catalogue()) {
        std::string name = "KeySteer/" + c.packParts.nameCar + "/";
        benchmark::RegisterBenchmark((name + "keys").c_str(), BM_KeySteer, c.ID, DigitalSteeringDesc{})
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "old").c_str(), BM_KeySteer, c.ID, old)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace
}  // namespace tt

int main(int argc, char** argv) {
    tt::RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
