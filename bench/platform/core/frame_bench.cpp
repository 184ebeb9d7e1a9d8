// The frame loop's own cost: 10 000 objects, each with a component whose
// Update does nothing, stepped through Engine::Frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace {

class EmptyUpdate : public tt::Component {
public:
    void Update() override {}
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    tt::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("object" + std::to_string(i)).AddComponent<EmptyUpdate>();
    engine.Frame(1.0f / 60);  // Awake and Start are not part of a steady frame
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.counters["components"] = count;
}

BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
