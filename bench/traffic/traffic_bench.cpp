// The city's simulation frame (physics, traffic, game logic; no drawing) with
// 60 traffic vehicles in the pool and the player driving, against the same
// city with the traffic off: mean and 99th percentile of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/traffic/traffic_city.h"

namespace {

void CityFrames(benchmark::State& state, bool trafficOn) {
    tt::bench::TrafficCity city(trafficOn);
    if (!city.ready()) {
        state.SkipWithError("the game's content did not load");
        return;
    }
    for (int i = 0; i < 60 * 90; ++i) city.Frame();  // 90 s: the streets fill up
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        city.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    state.counters["mean_ms"] = ms.empty() ? 0 : sum / ms.size();
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    if (tt::AIController::instance)
        state.counters["on_road"] = static_cast<double>(tt::AIController::instance->parentCurrentVehicles->children().size());
}

void BM_CityFrameTrafficOff(benchmark::State& state) { CityFrames(state, false); }
void BM_CityFrameTrafficOn(benchmark::State& state) { CityFrames(state, true); }
BENCHMARK(BM_CityFrameTrafficOff)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_CityFrameTrafficOn)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
