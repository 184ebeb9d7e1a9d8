// What the workshop's list pictures cost headless: the frames from opening
// the workshop until every picture is made (one a frame), each building a part
// from its model, copying its meshes to the picture layer and planning the
// picture camera's view beside the workshop's. The GL side of one picture is a
// 246x90 view, seen in the program's --stats.
#include <benchmark/benchmark.h>

#include "bench_store.h"
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "garage/menus/part_pictures.h"
#include "garage/tuning_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "shell/game_keys.h"
#include "shell/language_list.h"
#include "shell/loader.h"

namespace tt {
namespace {

void BM_WorkshopPicturesMade(benchmark::State& state) {
    Log::SetQuiet(true);
    LoadGameLanguages();
    std::string error;
    if (!HasCatalogue()) TryRegisterCarTemplates(error);
    BenchStore s;
    s.store->SetInt(keys::kCurrentCar, static_cast<int>(state.range(0)));
    RegisterTuningScene();
    int frames = 0, pictures = 0;
    for (auto _ : state) {
        Engine engine;
        engine.LoadSceneNow(Loader::NameOf(Loader::Scene::Tuning));
        engine.Frame(0.02f);
        auto* p = engine.FindObjectOfType<PartPictures>();
        if (!p) return state.SkipWithError("no pictures in the workshop");
        pictures = p->waiting();
        frames = 0;
        while (p->waiting() > 0 && frames < 1000) engine.Frame(0.02f), ++frames;
    }
    state.counters["pictures"] = pictures;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WorkshopPicturesMade)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
