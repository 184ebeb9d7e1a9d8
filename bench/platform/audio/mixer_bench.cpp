// The audio thread's budget: one 1024-frame buffer lasts 23 ms at 44.1 kHz.
// Mixing many pitched voices must take a small part of it. And making every
// effect at start must not hold up the first frame.
#include <benchmark/benchmark.h>

#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"

using namespace tt;

static void BM_MixVoices(benchmark::State& state) {
    Mixer mixer;
    auto low = Synth::MakeEngineLoop(false);
    auto cash = Synth::MakeEffect("Cash");
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i)
        mixer.Start(static_cast<std::uint64_t>(i + 1), i % 2 ? low : cash, 0.2f, 0.5f + 0.1f * (i % 10), true, false);
    std::vector<std::int16_t> out(2 * 1024);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

static void BM_MakeAllEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Synth::MakeAllEffects());
}
BENCHMARK(BM_MakeAllEffects)->Unit(benchmark::kMillisecond);

static void BM_MakeEngineLoops(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Synth::MakeEngineLoop(false));
        benchmark::DoNotOptimize(Synth::MakeEngineLoop(true));
        benchmark::DoNotOptimize(Synth::MakeHornLoop());
    }
}
BENCHMARK(BM_MakeEngineLoops)->Unit(benchmark::kMillisecond);
