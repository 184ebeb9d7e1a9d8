// The scene Game on the real plan with eight of the player's cars standing
// (the player driving one, traffic off): building it once the city's meshes
// exist, and one headless frame of it (physics, cars, places, maps, walking
// controls, interface). The meshes' own build is bench_city's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "cars/car_templates.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/store/save_store.h"
#include "platform/ui/ui_system.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/language_list.h"
#include "shell/loader.h"
#include "shell/translator.h"
#include "world/city/plan_loader.h"
#include "world/game_scene.h"
#include "world/places/city_places.h"

namespace tt {
namespace {

constexpr int kStandingCars = 8;

struct City {
    City() {
        Log::SetQuiet(true);
        Log::SetSink([](Log::Level, std::string_view) {});
        std::string error;
        ready = LoadGameLanguages().empty() && TryRegisterCarTemplates(error) && city::LoadGamePlan(error);
        dir = std::filesystem::temp_directory_path() / ("tt_city_bench_" + std::to_string(::getpid()));
        store = SaveStore::Open(dir, &error);
        SaveStore::SetCurrent(store.get());
        store->SetInt(keys::kTraffic, 0);
        Park();
        physics = std::make_unique<PhysicsWorld>(engine);
        ui = std::make_unique<UiSystem>(engine);
        audio = std::make_unique<AudioSystem>(engine);
        // The real scene: the city from its plan, then the play layer and the places.
        world::RegisterGameScene();
        AddCityPlayToGame();
        world::GameCity();  // the meshes are built once per run; the scene reuses them
    }
    // Eight cars in a row along the start's street, the first one driven.
    void Park() {
        const city::PlaceDesc* start = city::GamePlan().SpawnPoint(0);
        Vec3 along = Euler(0, start->yawDeg, 0) * kForward;
        for (int id = 0; id < kStandingCars; ++id) {
            store->SetInt(keys::CarOn(id), 1);
            store->SetVector3(keys::CarPos(id), start->positionM + along * (8.0f * id));
            store->SetRotation(keys::CarRot(id), Euler(0, start->yawDeg, 0));
        }
    }
    ~City() {
        audio.reset();
        ui.reset();
        physics.reset();
        SaveStore::SetCurrent(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    bool ready = false;
    std::filesystem::path dir;
    std::unique_ptr<SaveStore> store;
    Engine engine;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<AudioSystem> audio;
};

City& TheCity() {
    static City city;
    return city;
}

void BM_BuildGameScene(benchmark::State& state) {
    City& c = TheCity();
    if (!c.ready) state.SkipWithError("content did not load");
    for (auto _ : state) {
        state.PauseTiming();
        c.Park();
        state.ResumeTiming();
        c.engine.LoadSceneNow(Loader::NameOf(Loader::Scene::Game));
        c.engine.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond);

void BM_GameSceneFrame(benchmark::State& state) {
    City& c = TheCity();
    if (!c.ready) state.SkipWithError("content did not load");
    c.Park();
    c.engine.LoadSceneNow(Loader::NameOf(Loader::Scene::Game));
    for (int i = 0; i < 60; ++i) c.engine.Frame(1.0f / 60);  // the cars settle
    for (auto _ : state) c.engine.Frame(1.0f / 60);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt

BENCHMARK_MAIN();
