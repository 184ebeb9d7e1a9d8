// The real city (plan, buildings, the play layer and its places) with the
// traffic, headless, and a driver that takes the player's car round the lanes
// through the gamepad, as a player would. For the traffic's soak run and bench.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cars/car_templates.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/store/save_store.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "shell/game_keys.h"
#include "shell/language_list.h"
#include "shell/loader.h"
#include "traffic/ai_controller.h"
#include "traffic/traffic_builder.h"
#include "world/city/plan_loader.h"
#include "world/game_scene.h"
#include "world/places/city_places.h"

namespace tt::bench {

// Builds the game's scene on its own engine and steps it by a fixed 1/60 s, driving the player's
// car through injected gamepad axes. The constructor loads the content, opens a temporary save
// store and then loads the scene; callers must check ready() before they rely on a city being
// there. Frame() sets the axes from the car's position on its lane, then runs the engine on them.
// The save folder, current store, random seed and input belong to the whole process, so keep one
// instance alive at a time.
class TrafficCity {
public:
    explicit TrafficCity(bool trafficOn, std::uint32_t seed = 11) {
        Log::SetQuiet(true);
        Log::SetSink([](Log::Level, std::string_view) {});
        Random::Seed(seed);
        std::string error;
        // Stops at the first step that fails. The constructor still goes on after a failure, but
        // loads no scene.
        ready_ = LoadGameLanguages().empty() && TryRegisterCarTemplates(error) && city::LoadGamePlan(error);
        // The process id keeps two runs at once out of each other's saves, and emptying the folder
        // gives a run no earlier state.
        dir_ = std::filesystem::temp_directory_path() / ("tt_traffic_city_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        store_ = SaveStore::Open(dir_, &error);
        SaveStore::SetCurrent(store_.get());
        store_->SetInt(keys::kTraffic, trafficOn ? 1 : 0);
        physics_ = std::make_unique<PhysicsWorld>(engine);
        ui_ = std::make_unique<UiSystem>(engine);
        audio_ = std::make_unique<AudioSystem>(engine);
        // Scene extensions are added per process, so a second city must not add the traffic again.
        static bool registered = false;
        if (!registered && ready_) {
            registered = true;
            AddCityPlayToGame();
            world::AddGameSceneExtension("traffic",
                                         [](Scene& scene, const city::CityPlan& plan) { BuildTraffic(scene, plan); });
            world::RegisterGameScene();
        }
        if (ready_) engine.LoadSceneNow(Loader::NameOf(Loader::Scene::Game));
    }
    ~TrafficCity() {
        Input::InjectAxis(GamepadAxis::TriggerRight, 0);
        Input::InjectAxis(GamepadAxis::LeftX, 0);
        audio_.reset();
        ui_.reset();
        physics_.reset();
        SaveStore::SetCurrent(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    bool ready() const { return ready_; }

    void Frame() {
        Drive();
        engine.Frame(1.0f / 60);
    }

    VehicleController* player() const {
        return VehicleRegistry::instance ? VehicleRegistry::instance->activePlayerVehicle() : nullptr;
    }

    Engine engine;

private:
    // Follows the lanes of the plan: the nearest lane at first, then a random
    // successor at each lane's end; steers with the stick, keeps town speed.
    void Drive() {
        VehicleController* car = player();
        if (!car) return;
        const city::CityPlan& plan = city::GamePlan();
        Vec3 at = car->transform().position();
        // Searches every point of every lane, but only while no lane is chosen: at first, or after
        // a lane that led nowhere.
        if (!lane_) {
            float best = 1e9f;
            for (const city::LaneDesc& l : plan.lanes)
                for (std::size_t i = 0; i < l.pointsM.size(); ++i) {
                    float d = glm::length(l.pointsM[i] - at);
                    if (d < best) best = d, lane_ = &l, point_ = i;
                }
        }
        if (!lane_) return;
        if (glm::length(lane_->pointsM[point_] - at) < 7.0f) {
            if (++point_ >= lane_->pointsM.size()) {
                const city::LaneDesc* next = lane_->next.empty() ? nullptr
                    : plan.Lane(lane_->next[Random::Range(0, static_cast<int>(lane_->next.size()))]);
                // With no successor the axes are left alone this frame, and the next frame
                // searches for the nearest lane again.
                lane_ = next;
                point_ = next && next->pointsM.size() > 1 ? 1 : 0;
                if (!lane_) return;
            }
        }
        Vec3 to = lane_->pointsM[point_] - at;
        Vec3 f = car->transform().forward();
        // Facing (0, 1) in x and z with the point at (-1, 1), err is atan2(1, 1) = 0.79; times
        // -1.6 gives -1.26, clamped to -1, full left.
        float err = std::atan2(f.x * to.z - f.z * to.x, f.x * to.x + f.z * to.z);  // + when the point is to the left
        Input::InjectAxis(GamepadAxis::LeftX, std::clamp(-err * 1.6f, -1.0f, 1.0f));
        float speed = car->speedKmh();
        // From 40 to 55 km/h both triggers are at zero, so the car coasts between throttle and
        // brake.
        Input::InjectAxis(GamepadAxis::TriggerRight, speed < 40 ? 0.7f : 0.0f);
        Input::InjectAxis(GamepadAxis::TriggerLeft, speed > 55 ? 0.6f : 0.0f);
    }

    bool ready_ = false;
    std::filesystem::path dir_;
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    const city::LaneDesc* lane_ = nullptr;
    std::size_t point_ = 0;
};

}  // namespace tt::bench
