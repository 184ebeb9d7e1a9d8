// Many cars on screen: 68 cars of five models in random paint spread down a
// street in view (8 to 130 m away), against the same view without them, at
// 1280x720, High, through real GL (run it under xvfb-run for the software
// renderer's figures); the cars all at full detail, all merged and all at
// their far level; each antialiasing kind (off, the edge filter High brings
// on a software renderer, 2 and 4 samples multisampled); and the planning
// alone (headless). Counters: the draw calls and triangles of the shadow and
// main passes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "bench_store.h"
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/light.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"

namespace tt {
namespace {

constexpr int kCars = 68, kModels = 5;

enum Detail { kByDistance = 0, kAllFull = 1, kAllFar = 2, kAllMerged = 3 };
// The menu's 2x on this device (the edge filter on a software renderer), or
// one kind forced.
enum Antialiasing { kAaMenu = 0, kAaOff = 1, kAaMultisample2 = 2, kAaMultisample4 = 3 };

void SetAntialiasing(Antialiasing aa) {
    if (aa == kAaMultisample2 || aa == kAaMultisample4) QualitySettings::SetSoftwareRenderer(false);
    QualitySettings::SetAntiAliasing(aa == kAaOff ? 0 : aa == kAaMultisample4 ? 4 : 2);
}

void BuildView(Engine& e) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 2.2f, -10};
    cam.transform().LookAt({0, 0.5f, 40});
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 55;
    c.clearFlags = CameraClearFlags::Skybox;
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().localRotation = Euler(48, 35, 0);
    sun.AddComponent<Light>().shadows = LightShadows::Soft;
    GameObject& ground = e.CreateObject("Road");
    ground.AddComponent<MeshRenderer>(Shapes::Plane(40, 300), Material::Create("Bench Road", Color(0.2f, 0.2f, 0.22f, 1), 0, 0.3f))
        .isStatic = true;
}

void PlaceCars(Engine& e, Detail detail) {
    Random::Seed(17);
    for (int i = 0; i < kCars; ++i) {
        // Four lanes of seventeen, every car in view.
        float x = -6.6f + (i % 4) * 4.4f, z = 8.0f + (i / 4) * 7.5f;
        GameObject& car = Instantiate(DisplayCarTemplate(i % kModels), {x, 0.05f, z}, Euler(0, (i % 2) * 180.0f, 0));
        Color paint(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), 1);
        for (MeshRenderer* r : car.GetComponentsInChildren<MeshRenderer>(true)) r->SetInstanceColor("CorCarro", paint);
        auto* lod = car.GetComponent<LodGroup>();
        lod->PinFullDetail(detail == kAllFull);
        if (detail == kAllFar) lod->switchHeights = {100, 100};  // smaller than that on any screen
        if (detail == kAllMerged) lod->switchHeights = {100, 0};
    }
}

void Report(benchmark::State& state, const Renderer& r) {
    int levels[3] = {0, 0, 0};
    for (LodGroup* g : RenderRegistry<LodGroup>::list()) ++levels[std::clamp(g->level(), 0, 2)];
    state.counters["full"] = levels[0];
    state.counters["merged"] = levels[1];
    state.counters["far"] = levels[2];
    state.counters["drawCalls"] = r.drawCallsLastFrame();
    state.counters["shadowDraws"] = r.shadowPassLastFrame().drawCalls;
    state.counters["shadowTris"] = double(r.shadowPassLastFrame().triangles);
    state.counters["mainDraws"] = r.mainPassLastFrame().drawCalls;
    state.counters["mainTris"] = double(r.mainPassLastFrame().triangles);
}

double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

bool Templates(benchmark::State& state) {
    static bool ok = [] {
        std::string error;
        return TryRegisterCarTemplates(error);
    }();
    if (!ok) state.SkipWithError("the car catalogue does not load");
    return ok;
}

// range(0): cars (0 or 68); range(1): Detail; range(2): Antialiasing.
void BM_StreetFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    BenchStore s;
    if (!Templates(state)) return;
    QualitySettings::SetQualityLevel(2);
    std::string error;
    auto display = Display::Create({}, &error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine e;
    auto renderer = Renderer::Create(e, *display, &error);
    SetAntialiasing(Antialiasing(state.range(2)));
    state.SetLabel(QualitySettings::antiAliasingMethod() == AntialiasingMethod::EdgeFilter ? "edge filter"
                   : QualitySettings::multisamples() > 0 ? std::to_string(QualitySettings::multisamples()) + "x multisampled"
                                                         : "no antialiasing");
    BuildView(e);
    if (state.range(0) > 0) PlaceCars(e, Detail(state.range(1)));
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.0f), display->Present();  // uploads and shader warm-up
    // The work of every thread (the software renderer's too) per frame: on a
    // machine with fewer cores the frame takes about this over the core count.
    double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        display->PollEvents(nullptr);
        e.Frame(1 / 60.0f);
        display->Present();  // the swap waits for the frame to be drawn
    }
    state.counters["allThreadsMs"] = (ProcessCpuMs() - cpuBefore) / double(state.iterations());
    Report(state, *renderer);
}

void BM_StreetPlanOnly(benchmark::State& state) {
    Log::SetQuiet(true);
    BenchStore s;
    if (!Templates(state)) return;
    QualitySettings::SetQualityLevel(2);
    DisplayOptions o;
    o.headless = true;
    auto display = Display::Create(o, nullptr);
    Engine e;
    auto renderer = Renderer::Create(e, *display);
    BuildView(e);
    PlaceCars(e, Detail(state.range(0)));
    e.Frame(1 / 60.0f);
    for (auto _ : state) e.Frame(1 / 60.0f);
    Report(state, *renderer);
}

}  // namespace
}  // namespace tt

BENCHMARK(tt::BM_StreetFrame)
    ->ArgsProduct({{0, tt::kCars}, {tt::kByDistance}, {tt::kAaMenu, tt::kAaOff, tt::kAaMultisample2, tt::kAaMultisample4}})
    ->Args({tt::kCars, tt::kAllFull, tt::kAaMenu})
    ->Args({tt::kCars, tt::kAllFar, tt::kAaMenu})
    ->Args({tt::kCars, tt::kAllMerged, tt::kAaMenu})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(tt::BM_StreetPlanOnly)->Arg(tt::kByDistance)->Arg(tt::kAllFull)->Arg(tt::kAllFar)->Arg(tt::kAllMerged)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
