// What the menu's start pays for the language flags: every flag of the list
// is painted once. The shipped list, a canton of many stars, and the most a
// list may hold (its parts all boxes over the whole of the widest flag).
#include <benchmark/benchmark.h>

#include "platform/core/paths.h"
#include "shell/language_list.h"
#include "shell/menu_pictures.h"

using namespace tt;

namespace {

void PaintAll(benchmark::State& state, const std::vector<FlagDescription>& flags) {
    for (auto _ : state)
        for (const FlagDescription& f : flags) benchmark::DoNotOptimize(menu_pictures::Flag(f));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(flags.size()));
}

void BM_PaintShippedFlags(benchmark::State& state) {
    LanguageSet set;
    LoadLanguageSet(Paths::ContentDir() / "languages", set);
    std::vector<FlagDescription> flags;
    for (const LanguageInfo& info : set.infos) flags.push_back(info.flag);
    PaintAll(state, flags);
}
BENCHMARK(BM_PaintShippedFlags)->Unit(benchmark::kMillisecond);

void BM_PaintFlagOfMostDots(benchmark::State& state) {
    FlagDescription flag;
    FlagShape dots;
    dots.kind = FlagShape::Kind::Dots;
    dots.rows = 20, dots.columns = 25, dots.radius = 0.01f, dots.colors = {Color(1, 1, 1, 1)};
    flag.shapes = {dots};
    PaintAll(state, {flag});
}
BENCHMARK(BM_PaintFlagOfMostDots)->Unit(benchmark::kMillisecond);

void BM_PaintListAtItsLimit(benchmark::State& state) {
    FlagShape box;
    box.kind = FlagShape::Kind::Rect;
    box.colors = {Color(0.2f, 0.3f, 0.4f, 1)};
    std::vector<FlagDescription> flags;
    for (std::size_t left = kMaxFlagPartsInList; left > 0;) {
        FlagDescription f;
        f.aspect = 4.99f;
        std::size_t n = std::min<std::size_t>(256, left);  // shapes a flag may have
        f.shapes.assign(n, box);
        flags.push_back(f);
        left -= n;
    }
    PaintAll(state, flags);
}
BENCHMARK(BM_PaintListAtItsLimit)->Unit(benchmark::kMillisecond);

}  // namespace
