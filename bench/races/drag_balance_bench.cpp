// The drag race's balance, played on the real scene with real physics: each
// car races opponents drawn for its own difficulty level. The player holds
// full throttle and either shifts up on the green light (Drag/car/1, every
// shift boosted) or leaves the gears to the automatic box as the opponent
// does (Drag/car/0, the cars alone). Per car it reports the prize the draws
// pay, the money won, the opponent's torque as a share of the player's, and
// how often the player wins, in all and under each label.
//
//   bench_drag_balance --benchmark_filter=Drag/3/   one car
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/cars/bench_store.h"
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/dashboard_display.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/drag_race.h"
#include "races/race_scenes.h"
#include "races/track_content.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/language_list.h"
#include "shell/loader.h"

namespace tt {
namespace {

constexpr int kRacesPerCar = 100;
constexpr int kFrameLimit = 4000;  // 80 s: far past any finish

struct Run {
    bool won = false;
    int reward = 0;
    float torqueShare = 0;
    float pullShare = 0;  // crank torque per kilogram, the opponent's over the player's
};

float Pull(const VehicleController& v) { return v.maxTorqueNm * v.drive.crankNmPerRatedNm / v.drive.massKg; }

// One race from the menu to the results, with `seed` drawing the opponent.
Run RaceOnce(Engine& engine, int car, bool greenShifts, unsigned seed) {
    SaveStore& store = SaveStore::Current();
    store.SetInt(keys::kCurrentCar, car);
    store.SetFloat(keys::CarFuel(car), (float)Catalogue()[car].capacity);
    engine.LoadSceneNow(Loader::NameOf(Loader::Scene::Drag));
    engine.Frame(0.02f);
    auto* race = engine.FindObjectOfType<DragRace>();
    Random::Seed(seed);
    race->Go();
    Run run;
    bool shifting = false, held = false;
    for (int f = 0; f < kFrameLimit; ++f) {
        VehicleController* me = race->Player ? race->Player->GetComponent<VehicleController>() : nullptr;
        if (race->phase == RacePhase::Running && me) {
            if (!held) Input::InjectKey(Key::W, held = true);
            if (race->Enemy && run.torqueShare == 0) {
                auto* them = race->Enemy->GetComponent<VehicleController>();
                run.torqueShare = them->maxTorqueNm / me->maxTorqueNm;
                run.pullShare = Pull(*them) / Pull(*me);
            }
            auto* d = race->screens.display;
            bool green = d && d->currentChange == Torvex_UIDashboardDisplay::ChangeGearType::green;
            bool shiftNow = green && !me->changingGear() && me->currentGear() + 1 < me->NumberOfGears();
            if (!greenShifts) me->automaticGear = true;
            else if (shifting || shiftNow) Input::InjectKey(Key::E, shifting = !shifting);
        }
        engine.Frame(0.02f);
        if (race->phase == RacePhase::Results || (race->phase == RacePhase::Menu && f > 10)) break;
    }
    if (held) Input::InjectKey(Key::W, false);
    if (shifting) Input::InjectKey(Key::E, false);
    engine.Frame(0.02f);
    run.won = race->finishLine && race->finishLine->PlayerWin;
    run.reward = race->reward;
    return run;
}

void Drag(benchmark::State& state) {
    static bool ready = [] {
        Log::SetQuiet(true);
        std::string error;
        return LoadGameLanguages().empty() && LoadGameTracks().empty() && TryRegisterCarTemplates(error);
    }();
    if (!ready) {
        state.SkipWithError("the game's content did not load");
        return;
    }
    RegisterRaceScenes();
    BenchStore store;
    Engine engine;
    InputSystem input(engine);
    UiSystem ui(engine);
    ui.SetScreenSize(1920, 1080);
    PhysicsWorld physics(engine);
    AudioSystem audio(engine);
    int car = (int)state.range(0);
    bool greenShifts = state.range(1) != 0;
    unsigned seed = 1;
    double wins = 0, prize = 0, paid = 0, share = 0, pull = 0;
    double labelRuns[3] = {0, 0, 0}, labelWins[3] = {0, 0, 0};
    for (auto _ : state) {
        Run r = RaceOnce(engine, car, greenShifts, seed++);
        wins += r.won;
        prize += r.reward;
        paid += r.won ? r.reward : 0;
        share += r.torqueShare;
        pull += r.pullShare;
        const char* key = LabelForReward(r.reward).key;
        int label = std::strcmp(key, "DificultEasy") == 0 ? 0 : std::strcmp(key, "DificultHard") == 0 ? 2 : 1;
        labelRuns[label] += 1;
        labelWins[label] += r.won;
    }
    double n = (double)state.iterations();
    state.counters["level"] = Tracks().drag.DifficultyOf(car);
    state.counters["win"] = wins / n;
    state.counters["prize"] = prize / n;
    state.counters["paid"] = paid / n;  // money won per race
    state.counters["torqueShare"] = share / n;
    state.counters["pullShare"] = pull / n;
    const char* names[3] = {"easy", "moderate", "hard"};
    for (int i = 0; i < 3; ++i) {
        state.counters[std::string(names[i]) + "Runs"] = labelRuns[i];
        state.counters[std::string(names[i]) + "Win"] = labelRuns[i] > 0 ? labelWins[i] / labelRuns[i] : -1;
    }
}
BENCHMARK(Drag)->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {1, 0}})->Iterations(kRacesPerCar)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt

BENCHMARK_MAIN();
