// Frame planning for a city-sized scene (CPU only), and whole gallery frames
// at 1280x720 per quality level when a display is there (run it under
// xvfb-run for the software renderer's figures).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"
#include "dev/gallery/gallery.h"

using namespace tt;

namespace {

// Lays out 2000 meshes for the planner: 1600 static buildings and 400 cars left non-static. The
// camera stands just outside the grid's near edge, at z -320 against -300, looking at the centre,
// so the blocks lie ahead of it.
void BuildCity(Engine& e) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 30, -320};
    cam.transform().LookAt({0, 0, 0});
    cam.AddComponent<Camera>();
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().localRotation = Euler(50, 30, 0);
    sun.AddComponent<Light>();
    std::vector<MaterialRef> mats;
    for (int i = 0; i < 8; ++i) mats.push_back(Material::Create("Bench " + std::to_string(i)));
    // Forty to a row, 15 m apart; i / 40 must stay an integer division to give the row. Building
    // 83 is column 3, row 2: x -255, z -270, height 5 + 83 % 9 = 7, material 3.
    for (int i = 0; i < 1600; ++i) {
        GameObject& o = e.CreateObject("building");
        o.transform().localPosition = {(i % 40) * 15.0f - 300, 3, (i / 40) * 15.0f - 300};
        o.AddComponent<MeshRenderer>(Shapes::BevelBox({6, 5.0f + i % 9, 6}, 0.2f), mats[i % 8]).isStatic = true;
    }
    // One mesh serves every car; only the material changes from one to the next.
    MeshRef car = Shapes::BevelBox({1.8f, 1.3f, 4.2f}, 0.15f, 2);
    for (int i = 0; i < 400; ++i) {
        GameObject& o = e.CreateObject("car");
        o.transform().localPosition = {(i % 20) * 30.0f - 300, 0.7f, (i / 20) * 30.0f - 300};
        o.AddComponent<MeshRenderer>(car, mats[i % 8]);
    }
}

// Headless, so the timed loop needs no DISPLAY and presents nothing.
void BM_PlanCity2000(benchmark::State& state) {
    Log::SetQuiet(true);
    DisplayOptions o;
    o.headless = true;
    auto display = Display::Create(o, nullptr);
    Engine e;
    auto renderer = Renderer::Create(e, *display);
    BuildCity(e);
    e.Frame(1 / 60.0f);  // merges the static buildings once
    for (auto _ : state) e.Frame(1 / 60.0f);
    state.counters["drawCalls"] = renderer->drawCallsLastFrame();
    state.counters["staticChunks"] = renderer->staticChunks();
}
BENCHMARK(BM_PlanCity2000)->Unit(benchmark::kMillisecond);

// Leaves before the timed loop when there is no display, as a skipped run must not go on to
// iterate.
void BM_GalleryFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    Log::SetQuiet(true);
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    std::string error;
    auto display = Display::Create({}, &error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    static bool registered = false;
    // The library calls this function again for each level and while it settles the iteration
    // count, so the flag is static: the scene is registered once per process.
    if (!registered) RegisterGalleryScene(), registered = true;
    Engine e;
    UiSystem ui(e);
    auto renderer = Renderer::Create(e, *display, &error);
    // The lambda holds ui by reference. ui is declared before the renderer and so is destroyed
    // after it.
    renderer->SetOverlay([&ui]() -> const UiDrawList& { return ui.drawList(); });
    e.LoadSceneNow("Gallery");
    for (int i = 0; i < 3; ++i) e.Frame(1 / 60.0f), display->Present();  // uploads and shader warm-up
    for (auto _ : state) {
        display->PollEvents(nullptr);
        e.Frame(1 / 60.0f);
        display->Present();  // the swap waits for the frame to be drawn
    }
    state.counters["drawCalls"] = renderer->drawCallsLastFrame();
    state.SetLabel(QualitySettings::names()[state.range(0)]);
}

}  // namespace

// DenseRange includes both ends: levels 0, 1, 2 and 3, each also an index into the quality names
// for the label.
BENCHMARK(BM_GalleryFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
