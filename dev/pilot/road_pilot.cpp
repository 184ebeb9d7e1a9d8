#include "dev/pilot/road_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/checkpoints.h"
#include "races/time_race.h"

namespace tt {

namespace {

// Distance along a polyline and the point at a distance (past the end: straight on).
struct Polyline {
    std::vector<Vec2> points;
    std::vector<float> along{0};
    explicit Polyline(std::vector<Vec2> p) : points(std::move(p)) {
        for (std::size_t i = 1; i < points.size(); ++i) along.push_back(along.back() + glm::length(points[i] - points[i - 1]));
    }
    Vec2 At(float d) const {
        for (std::size_t i = 1; i < points.size(); ++i)
            if (d <= along[i]) return glm::mix(points[i - 1], points[i], (d - along[i - 1]) / (along[i] - along[i - 1]));
        Vec2 end = glm::normalize(points.back() - points[points.size() - 2]);
        return points.back() + end * (d - along.back());
    }
    // The sharpest turn, in radians per 5 m, over the `ahead` metres after `d`.
    float SharpestBend(float d, float ahead) const {
        float bend = 0;
        for (float s = 5; s < ahead; s += 5) {
            Vec2 a = glm::normalize(At(d + s) - At(d + s - 5)), b = glm::normalize(At(d + s + 5) - At(d + s));
            bend = std::max(bend, std::fabs(std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b))));
        }
        return bend;
    }
};

class RoadPilot : public Component {
public:
    void Update() override {
        if (!race) race = Engine::Current().FindObjectOfType<TimeRace>();
        VehicleController* car = race ? race->PlayerCar() : nullptr;
        if (!car || !race->canCount) return;
        if (!road_) road_ = std::make_unique<Polyline>(race->currentTrack().road), progress_ = RoadProgress(road_->points);
        Transform& t = race->Player->transform();
        Vec3 p = t.position(), f3 = t.forward();
        Vec2 at(p.x, p.z), heading = glm::normalize(Vec2(f3.x, f3.z));
        float along = progress_.Follow(at);  // every frame, so it never loses the car
        std::uint64_t frame = GameTime().frameCount;
        if (frame % kEveryFrames) return;
        float speed = car->rigidbody() ? glm::length(car->rigidbody()->velocity()) : 0;
        // Steer towards a point further down the road the faster the car goes.
        Vec2 to = glm::normalize(road_->At(along + kLookM + 0.5f * speed) - at);
        float angle = std::atan2(heading.y * to.x - heading.x * to.y, glm::dot(heading, to));
        float steer = Step(std::clamp(angle * kSteerGain, -1.0f, 1.0f), 10);
        // Slow for the sharpest bend ahead.
        float target = std::clamp(kTopMs - road_->SharpestBend(along, 50 + speed) * kBendSlowing, kSlowestMs, kTopMs);
        float gas = Step(std::clamp((target - speed) * 0.3f, 0.0f, 1.0f), 4);
        float brake = Step(std::clamp((speed - target) * 0.25f, 0.0f, 1.0f), 4);
        // This frame's controls are already read: what is set now drives the next frame.
        Send(frame + 1, GamepadAxis::LeftX, "LeftX", steer, steer_);
        Send(frame + 1, GamepadAxis::TriggerRight, "TriggerRight", gas, gas_);
        Send(frame + 1, GamepadAxis::TriggerLeft, "TriggerLeft", brake, brake_);
    }

private:
    static constexpr int kEveryFrames = 8;
    static constexpr float kLookM = 8, kSteerGain = 2, kTopMs = 38, kSlowestMs = 17, kBendSlowing = 16;

    TimeRace* race = nullptr;
    static float Step(float v, float perUnit) { return std::round(v * perUnit) / perUnit + 0.0f; }
    void Send(std::uint64_t frame, GamepadAxis axis, const char* name, float value, float& last) {
        if (value == last) return;
        last = value;
        Input::InjectAxis(axis, value);
        std::printf("+%llu axis %s %.2f\n", (unsigned long long)(frame - lastFrame_), name, value);
        std::fflush(stdout);
        lastFrame_ = frame;
    }
    std::unique_ptr<Polyline> road_;
    RoadProgress progress_;
    float steer_ = 99, gas_ = 99, brake_ = 99;
    std::uint64_t lastFrame_ = 5;  // the go tap of the script the run starts with
};

void BuildPilotScene(Scene& scene) {
    BuildTimeRaceScene(scene);
    scene.CreateObject("Pilot").AddComponent<RoadPilot>();
}

}  // namespace

void RegisterPilotScenes() { SceneRegistry::Register("TimeRace Pilot", BuildPilotScene); }

}  // namespace tt
