// What building the car models costs: registering every template at start,
// and instancing a tuned display car (what a stand does on every browse).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench_store.h"
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "cars/car_keys.h"

namespace tt {
namespace {

void BM_RegisterCarTemplates(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state) {
        std::string error;
        if (!TryRegisterCarTemplates(error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_RegisterCarTemplates)->Unit(benchmark::kMillisecond);

void BM_InstanceTunedDisplayCar(benchmark::State& state) {
    Log::SetQuiet(true);
    BenchStore s;
    std::string error;
    if (!TryRegisterCarTemplates(error)) state.SkipWithError(error.c_str());
    Engine engine;
    int id = static_cast<int>(state.range(0));
    const PackParts& p = CatalogueCar(id).packParts;
    for (const char* slot : kPartSlots)
        if (!p.PartsList(slot)->empty()) s.store->SetInt(keys::Part(p.nameCar, slot), 1);
    for (size_t i = 0; i < p.extra.size(); ++i) s.store->SetInt(keys::ExtraFitted(p.nameCar, (int)i + 1), 1);
    for (auto _ : state) {
        GameObject& car = Instantiate(DisplayCarTemplate(id));
        engine.Frame(0.02f);  // Start: wheels and parts are fitted
        Destroy(&car);
        engine.Frame(0);
    }
}
BENCHMARK(BM_InstanceTunedDisplayCar)->Arg(0)->Arg(3)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt

BENCHMARK_MAIN();
