// What a preview costs in the workshop: touching a model builds it on the car
// on the lift and the frame that follows draws nothing yet (headless), so the
// figure is the menu's own work plus one frame of the scene's logic.
#include <benchmark/benchmark.h>

#include "bench_store.h"
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "garage/menus/body_parts.h"
#include "garage/menus/wheels.h"
#include "garage/tuning_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "shell/game_keys.h"
#include "shell/language_list.h"
#include "shell/loader.h"

namespace tt {
namespace {

struct Workshop {
    BenchStore s;
    Engine engine;
    Workshop(int car) {
        Log::SetQuiet(true);
        LoadGameLanguages();
        std::string error;
        if (!HasCatalogue()) TryRegisterCarTemplates(error);
        s.store->SetInt(keys::kCurrentCar, car);
        RegisterTuningScene();
        engine.LoadSceneNow(Loader::NameOf(Loader::Scene::Tuning));
        engine.Frame(0.02f);
    }
};

void BM_BodyPartPreview(benchmark::State& state) {
    Workshop w(static_cast<int>(state.range(0)));
    auto* pm = w.engine.FindObjectOfType<PartsMain>();
    if (!pm) return state.SkipWithError("no body-parts menu");
    Garage::instance->OpenMenu("spoiler");
    int i = 0;
    for (auto _ : state) {
        pm->ChargeParts(i++ % 2);
        w.engine.Frame(0.02f);
    }
}
BENCHMARK(BM_BodyPartPreview)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_WheelPreview(benchmark::State& state) {
    Workshop w(static_cast<int>(state.range(0)));
    auto* wp = w.engine.FindObjectOfType<WheelsParts>();
    if (!wp) return state.SkipWithError("no wheels menu");
    Garage::instance->OpenMenu("wheel");
    int i = 0;
    for (auto _ : state) {
        wp->Select(i++ % 2);
        w.engine.Frame(0.02f);
    }
}
BENCHMARK(BM_WheelPreview)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
