// The city: building it from the committed plan (meshes, props, colliders and
// the first frame that merges the statics), and a headless frame of it with
// the traffic off. Goals: a build within 1.5 s, a frame within 2 ms.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "shell/loader.h"
#include "world/city/city_builder.h"
#include "world/city/city_scene.h"
#include "world/city/plan_loader.h"
#include "world/game_scene.h"

using namespace tt;

namespace {

struct Headless {
    Headless() {
        Log::SetQuiet(true);
        DisplayOptions o;
        o.headless = true;
        display = Display::Create(o, nullptr);
        renderer = Renderer::Create(engine, *display);
    }
    std::unique_ptr<Display> display;
    Engine engine;
    std::unique_ptr<Renderer> renderer;
};

const city::CityPlan& Plan() {
    static const bool loaded = [] {
        std::string error;
        return city::LoadGamePlan(error);
    }();
    (void)loaded;
    return city::GamePlan();
}

// Everything a first visit pays: the meshes from the plan, the scene, the first frame.
void BM_CityBuildCold(benchmark::State& state) {
    const city::CityPlan& plan = Plan();
    double vertices = 0, triangles = 0, props = 0;
    for (auto _ : state) {
        Headless h;
        city::BuiltCity built = city::BuildCity(plan);
        city::AddCityToScene(h.engine.activeScene(), built);
        h.engine.Frame(1 / 60.0f);
        benchmark::DoNotOptimize(built.hash);
        vertices = triangles = 0;
        for (const city::CityPiece& piece : built.pieces) {
            vertices += static_cast<double>(piece.mesh->vertexCount());
            triangles += static_cast<double>(piece.mesh->triangleCount());
        }
        props = static_cast<double>(built.props.size());
    }
    state.counters["vertices"] = vertices;
    state.counters["triangles"] = triangles;
    state.counters["props"] = props;
}
BENCHMARK(BM_CityBuildCold)->Unit(benchmark::kMillisecond);

// A later visit (after a race or a tow): the meshes are kept for the run.
void BM_CityBuildWarm(benchmark::State& state) {
    Plan();
    world::RegisterGameScene();
    world::GameCity();
    for (auto _ : state) {
        Headless h;
        h.engine.LoadSceneNow(Loader::NameOf(Loader::Scene::Game));
        h.engine.Frame(1 / 60.0f);
    }
}
BENCHMARK(BM_CityBuildWarm)->Unit(benchmark::kMillisecond);

void BM_CityFrameTrafficOff(benchmark::State& state) {
    Plan();
    world::RegisterGameScene();
    Headless h;
    h.engine.LoadSceneNow(Loader::NameOf(Loader::Scene::Game));
    for (int i = 0; i < 5; ++i) h.engine.Frame(1 / 60.0f);
    for (auto _ : state) h.engine.Frame(1 / 60.0f);
    state.counters["drawCalls"] = h.renderer->drawCallsLastFrame();
}
BENCHMARK(BM_CityFrameTrafficOff)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
