// A small city for the play layer's tests: a flat ground, a plan with two
// spawn points, the car-change point, a tower, a ring of lanes and a few
// marked places, the real car templates and a fresh saved game. The scene is
// called "Game", as the cars save themselves only there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cars/car_templates.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/store/save_store.h"
#include "platform/ui/ui_system.h"
#include "shell/language_list.h"
#include "shell/translator.h"
#include "world/city/plan.h"
#include "world/player/city_play.h"
#include "tests/shell/pending_load.h"

namespace tt::test {

// Sets up the smallest city the play layer runs in, along with the platform systems around it.
// FixturePlan assembles the plan from Place's descriptions, and CityFixture opens an empty store,
// creates the engine and its systems, and registers the "Game" builder. That builder runs only
// when a test loads the scene, so plan_ and the store can still be changed between SetUp and
// StartCity. Each load fills play_ again, and pointers into the city before it are then no longer
// valid.
inline city::PlaceDesc Place(city::PlaceKind kind, const std::string& name, Vec3 at, float yaw = 0, int number = 0) {
    city::PlaceDesc p;
    p.kind = kind;
    p.name = name;
    p.positionM = at;
    p.yawDeg = yaw;
    p.number = number;
    return p;
}

// A square ring of one-way lanes, 200 m a side, anticlockwise seen from above.
inline city::CityPlan FixturePlan() {
    city::CityPlan plan;
    plan.boundsM = {-300, -300, 300, 300};
    const Vec3 corners[4] = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
    // The lanes have the ids 10 to 13, and the remainder closes the ring: lane 13 leads to 10 + 4
    // % 4 = 10.
    for (int i = 0; i < 4; ++i) {
        city::LaneDesc lane;
        lane.id = 10 + i;
        Vec3 a = corners[i], b = corners[(i + 1) % 4];
        // Five points 50 m apart, both corners included, so a lane's last point is the first of
        // the next. The divisor must be a float: k / 4 in whole numbers would be 0 until the last
        // point.
        for (int k = 0; k <= 4; ++k) lane.pointsM.push_back(a + (b - a) * (k / 4.0f));
        lane.next = {10 + (i + 1) % 4};
        plan.lanes.push_back(lane);
    }
    city::StreetDesc street;
    street.name = "Ring";
    for (const Vec3& c : corners) street.pointsM.push_back({c.x, c.z});
    // The first corner is repeated to close the street, since it is a line of points and not an
    // outline.
    street.pointsM.push_back({corners[0].x, corners[0].z});
    plan.streets.push_back(street);
    city::BlockDesc block;
    block.outlineM = {{-90, -90}, {90, -90}, {90, 90}, {-90, 90}};
    city::LotDesc tower;
    tower.use = "tower";
    // The tower covers 35 to 65 m on both axes. The tests of saved places set cars against its
    // wall at x = 35, so moving it changes their outcome.
    tower.centreM = {50, 50};
    tower.sizeM = {30, 30};
    block.lots.push_back(tower);
    plan.blocks.push_back(block);
    using K = city::PlaceKind;
    // The last argument is the spawn number that the store refers to; places without one keep 0.
    plan.places = {Place(K::Spawn, "spawn0", {0, 0, -100}, 90, 0), Place(K::Spawn, "spawn1", {-100, 0, 0}, 0, 1),
                   Place(K::CarChange, "spawnOther", {100, 0, 0}, 180), Place(K::FuelStation, "fuel1", {100, 0, 100})};
    return plan;
}

class CityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The languages stay loaded for the whole process, so only the first test to get here
        // reads them.
        if (GameLanguages().texts.empty()) ASSERT_EQ(LoadGameLanguages(), "");
        std::string error;
        // A static is initialised once, so the templates are registered a single time however many
        // tests run in the process.
        static bool templates = TryRegisterCarTemplates(error);
        ASSERT_TRUE(templates) << error;
        // The process id and the test's name keep tests running side by side out of each other's
        // saved games. What an earlier run left under the same name is removed first.
        dir_ = std::filesystem::temp_directory_path() /
               ("tt_city_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        store_ = SaveStore::Open(dir_, &error);
        ASSERT_TRUE(store_) << error;
        SaveStore::SetCurrent(store_.get());
        // The sink holds a pointer to this fixture, so TearDown has to put the old one back before
        // the fixture is gone.
        oldSink_ = Log::SetSink([this](Log::Level, std::string_view line) { log_.emplace_back(line); });
        Input::Reset();
        engine_ = std::make_unique<Engine>();
        physics_ = std::make_unique<PhysicsWorld>(*engine_);
        ui_ = std::make_unique<UiSystem>(*engine_);
        ui_->SetScreenSize(1920, 1080);
        audio_ = std::make_unique<AudioSystem>(*engine_);
        plan_ = FixturePlan();
        SceneRegistry::Register("Game", [this](Scene& scene) {
            AddTranslatorAndGround(scene);
            traffic_ = &scene.CreateObject("Traffic");
            play_ = BuildCityPlay(scene, plan_);
        });
    }
    // Takes things down in the reverse order of SetUp. The systems were built on the engine and go
    // before it, and the store goes last, so objects that end with the engine can still reach it.
    void TearDown() override {
        audio_.reset();
        ui_.reset();
        physics_.reset();
        engine_.reset();
        Input::Reset();
        Log::SetSink(oldSink_);
        SaveStore::SetCurrent(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    // The translator and the flat ground every test city stands on.
    static void AddTranslatorAndGround(Scene& scene) {
        scene.CreateObject("Translator").AddComponent<Translator>();
        GameObject& ground = scene.CreateObject("Ground");
        auto& box = ground.AddComponent<BoxCollider>();
        // The box is 1 m thick with its centre at -0.5, which puts its upper face at y = 0, the
        // height the plan's streets lie at.
        box.size = {800, 1, 800};
        box.center = {0, -0.5f, 0};
    }
    // Runs one frame after loading. Tests that need the state before physics has moved anything
    // call LoadSceneNow themselves.
    void StartCity() {
        engine_->LoadSceneNow("Game");
        Frames(1);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine_->Frame(dt);
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    SaveStore& store() { return *store_; }

    std::filesystem::path dir_;
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    city::CityPlan plan_;
    CityPlay play_;
    GameObject* traffic_ = nullptr;
    PendingLoadScope pendingLoad_;  // a tow or a zone may ask for the loading screen
    std::vector<std::string> log_;
    Log::Sink oldSink_;
};

}  // namespace tt::test
