// Loading the catalogue as authored, and with wheels.json grown to N rims in
// one set: the time must grow with N, not with N squared (every rim is checked
// against the others for a repeated model, every set's wheel is looked up).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cars/catalogue.h"
#include "platform/core/paths.h"

namespace {

namespace fs = std::filesystem;

void BM_LoadAuthoredCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        tt::CatalogueData data;
        std::string error;
        if (!tt::LoadCatalogue(tt::Paths::ContentDir() / "catalogue", data, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadAuthoredCatalogue)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogueWithManyRims(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("tt_bench_rims_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(tt::Paths::ContentDir() / "catalogue", dir, fs::copy_options::recursive);
    nlohmann::json wheels;
    std::ifstream(dir / "wheels.json") >> wheels;
    const auto rims = static_cast<int>(state.range(0));
    nlohmann::json& all = wheels["sets"][0]["wheels"];
    for (int i = 0; i < rims; ++i) {
        std::string model = "bench rim " + std::to_string(i);
        wheels["rims"].push_back({{"model", model}, {"price", i % 1000}});
        all.push_back(model);
    }
    std::ofstream(dir / "wheels.json") << wheels.dump();
    for (auto _ : state) {
        tt::CatalogueData data;
        std::string error;
        if (!tt::LoadCatalogue(dir, data, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(data);
    }
    state.SetComplexityN(rims);
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadCatalogueWithManyRims)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
