// What the interface costs a frame: laying out and filling the draw list of a
// full settings menu, and dispatching a dragging finger over it.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace tt;
using namespace tt::ui;

// A settings screen: a menu column, a panel of rows, a colour picker and bars.
void BuildMenu(Scene& scene, int rows) {
    auto& canvas = MakeCanvas(scene);
    MakeImage(canvas, Fill(), Gradient(Color::FromHex(0x5D8FC9), Color::FromHex(0x1B2433)));
    auto& menu = MakeColumn(canvas, TopLeft({520, 600}, {48, 180}), 18);
    for (const char* label : {"Jogar", "Garagem", "Configurações", "Comprar", "Sair"})
        MakeButton(menu, label, Sized({0, 100}), ButtonStyle::Secondary, IconPicture(Icon::Play));
    auto& panel = MakePanel(canvas, Center({760, 900}));
    auto& col = MakeColumn(panel, Fill(40), 12);
    for (int i = 0; i < rows; ++i) {
        if (i % 3 == 0) MakeToggle(col, "Tráfego na cidade", Sized({0, 80}), i % 2 == 0);
        else if (i % 3 == 1) MakeSlider(col, Sized({0, 60}), 0, 10, 4, true);
        else MakeText(col, "Sensibilidade e atenção", Sized({0, 50}), {.align = TextAlign::MiddleLeft});
    }
    MakeColorPicker(canvas, TopRight({420, 420}, {40, 180}));
    for (int i = 0; i < 5; ++i) MakeFillBar(canvas, TopRight({400, 24}, {50, 640.0f + i * 50}), 0.2f * i);
}

struct Fixture {
    Engine engine;
    InputSystem input{engine};
    UiSystem ui{engine};
    explicit Fixture(int rows, int worldObjects = 0) {
        Log::SetQuiet(true);
        ui.SetScreenSize(2400, 1080);
        // The rest of the scene (a city has thousands of objects) must not cost the interface.
        for (int i = 0; i < worldObjects; ++i) engine.activeScene().CreateObject("Prop").AddComponent<HingeAnimator>();
        BuildMenu(engine.activeScene(), rows);
        engine.Frame(1 / 60.0f);  // glyphs and pictures made once
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        f.ui.Rebuild();
        benchmark::DoNotOptimize(f.ui.drawList().vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(f.ui.drawList().vertices.size());
    state.counters["commands"] = static_cast<double>(f.ui.drawList().commands.size());
}
BENCHMARK(BM_BuildDrawList)->Args({6, 0})->Args({24, 0})->Args({6, 5000})->Unit(benchmark::kMicrosecond);

// A whole frame with a finger dragging a slider: input, dispatch, layout, draw list.
void BM_FrameWithDrag(benchmark::State& state) {
    Fixture f(6);
    Slider* slider = f.engine.FindObjectOfType<Slider>();
    Rect r = RectOf(slider->gameObject()).worldRect();
    Input::InjectTouchDown(0, r.center());
    f.engine.Frame(1 / 60.0f);
    float x = r.x;
    for (auto _ : state) {
        x = x > r.xMax() ? r.x : x + 7;
        Input::InjectTouchMove(0, {x, r.center().y});
        f.engine.Frame(1 / 60.0f);
    }
}
BENCHMARK(BM_FrameWithDrag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
