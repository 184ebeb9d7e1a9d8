// A headless engine with physics, a silent audio system and a fresh store,
// and builders for a straight test road with a traffic controller.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/save_store.h"
#include "traffic/ai_controller.h"
#include "traffic/ai_instantiate.h"
#include "traffic/ai_vehicle.h"
#include "traffic/traffic_builder.h"
#include "traffic/traffic_layers.h"
#include "world/city/plan.h"

namespace tt::testing {

// Tests build their scene with the helpers below and then advance time with Steps or Seconds.
// Nothing moves between those calls.
class TrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes random choices repeat from run to run.
        Random::Seed(7);
        // The process id and test name keep tests that run side by side out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("tt_traffic_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::string error;
        store_ = SaveStore::Open(dir_, &error);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(store_) << error;
        // Made current before the engine exists and withdrawn after it is gone, so engine objects
        // have a store for their whole life.
        SaveStore::SetCurrent(store_.get());
        engine = std::make_unique<Engine>();
        physics = std::make_unique<PhysicsWorld>(*engine);
        audio = std::make_unique<AudioSystem>(*engine);
        traffic::SetUpTrafficLayers();
    }
    void TearDown() override {
        // Audio and physics were built on the engine, so they must go before it.
        audio.reset();
        physics.reset();
        engine.reset();
        // Cleared before the store is destroyed, so the shared pointer is not left dangling.
        SaveStore::SetCurrent(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(0.02f);
    }
    // Rounds to the nearest step of 0.02 s: 3 s is 150 steps. Plain truncation could lose a step
    // when the division lands just below a whole number.
    void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

    GameObject& Ground() {
        GameObject& g = engine->CreateObject("ground");
        // The box is 1 m high and centred at -0.5, so its top is at y = 0.
        g.transform().localPosition = {0, -0.5f, 0};
        g.AddComponent<BoxCollider>().size = {2000, 1, 2000};
        return g;
    }
    // The position is the centre of the wall: with the default height of 2, y = 1 stands it on the
    // ground.
    GameObject& Wall(const Vec3& at, const Vec3& size = {4, 2, 0.5f}) {
        GameObject& w = engine->CreateObject("wall");
        w.transform().localPosition = at;
        w.AddComponent<BoxCollider>().size = size;
        return w;
    }
    // A controller with its pool of `pool` vehicles and a player stand-in.
    AIController& Controller(int pool, int maxVehicles = 10) {
        GameObject& root = engine->CreateObject("Traffic");
        auto& c = root.AddComponent<AIController>();
        c.parentVehicles = &engine->CreateObject("Pool", &root);
        c.parentCurrentVehicles = &engine->CreateObject("Vehicles", &root);
        c.maxVehicles = maxVehicles;
        c.fillOnStart = false;  // each test places by hand
        player = &engine->CreateObject("Player");
        player->tag = "Player";
        c.target = player;
        // The index runs through 0 to 6 and starts over, so a pool of 30 has five vehicles each of
        // 0 and 1 and four of each other.
        for (int i = 0; i < pool; ++i) MakeTrafficVehicle(engine->activeScene(), i % 7, c.parentVehicles);
        return c;
    }
    // A spawn point at `at` heading +Z towards a far waypoint.
    AIInstantiate& Spawn(AIController& c, const Vec3& at) {
        GameObject& s = engine->CreateObject("spawn");
        s.transform().localPosition = at;
        auto& box = s.AddComponent<BoxCollider>();
        box.size = {4, 3, 8};
        // A trigger reports the bodies inside it but does not block them, so vehicles can drive
        // out.
        box.isTrigger = true;
        auto& spawn = s.AddComponent<AIInstantiate>();
        spawn.controller = &c;
        GameObject& far = engine->CreateObject("far waypoint");
        // 5000 m is too far for a vehicle to reach during a test.
        far.transform().localPosition = at + Vec3(0, 0, 5000);
        spawn.nextWaypoint = &far;
        return spawn;
    }
    int ActiveCount(const AIController& c) const { return static_cast<int>(c.parentCurrentVehicles->children().size()); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AudioSystem> audio;
    // Null until Controller has run, so call that before moving the player.
    GameObject* player = nullptr;

private:
    std::filesystem::path dir_;
    std::unique_ptr<SaveStore> store_;
};

}  // namespace tt::testing
