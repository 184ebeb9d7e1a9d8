// What the shell's texts cost: a lookup by key (labels are translated when a
// menu opens, some every frame), the money label refresh, and reading every
// language file at start.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "shell/language_list.h"
#include "shell/translator.h"

using namespace tt;

namespace {

const LanguageSet& Languages() {
    static LanguageSet set = [] {
        LanguageSet s;
        LoadLanguageSet(Paths::ContentDir() / "languages", s);
        return s;
    }();
    return set;
}

void BM_TranslateEveryKey(benchmark::State& state) {
    SetGameLanguages(Languages());
    Engine engine;
    Translator& t = engine.CreateObject("Translator").AddComponent<Translator>();
    t.ChangeLanguage(1);
    auto keys = LanguageKeys();
    for (auto _ : state)
        for (std::string_view key : keys) benchmark::DoNotOptimize(t.Translate(key));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_TranslateEveryKey);

void BM_FindField(benchmark::State& state) {
    const LanguageData& d = Languages().texts[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Find("warningFuelRace"));
        benchmark::DoNotOptimize(d.Find("parts"));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FindField);

void BM_LoadAllLanguages(benchmark::State& state) {
    for (auto _ : state) {
        LanguageSet s;
        benchmark::DoNotOptimize(LoadLanguageSet(Paths::ContentDir() / "languages", s));
    }
}
BENCHMARK(BM_LoadAllLanguages)->Unit(benchmark::kMillisecond);

}  // namespace
