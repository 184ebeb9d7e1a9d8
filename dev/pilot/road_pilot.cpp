/*
 * Steers the player's car towards a point ahead on the track's road line, slows it for bends and
 * prints the controls it injects as script lines. The line is built once, when counting has begun;
 * progress along it is followed on every frame after that, while stick and triggers are worked out
 * on every eighth. Send passes on just the values that changed.
 */
#include "dev/pilot/road_pilot.h"

#include "dev/pilot/parking_pilot.h"
#include "dev/pilot/polyline.h"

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
        // Positive when the point lies to the right: heading (0, 1) with the point towards (1, 0)
        // gives +pi/2. With a gain of 2, half a radian already means full lock.
        float angle = std::atan2(heading.y * to.x - heading.x * to.y, glm::dot(heading, to));
        float steer = Step(std::clamp(angle * kSteerGain, -1.0f, 1.0f), 10);
        // Slow for the sharpest bend ahead.
        float target = std::clamp(kTopMs - road_->SharpestBend(along, 50 + speed) * kBendSlowing, kSlowestMs, kTopMs);
        // Gas and brake use opposite signs of one difference, so they never press together. At 36
        // m/s with a target of 38, 2 * 0.3 = 0.6 rounds to 0.5.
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
    // Coarse steps keep the script short, as small wobbles print nothing. Adding 0.0f turns a
    // negative zero into a plain one, so no "-0.00" is printed.
    static float Step(float v, float perUnit) { return std::round(v * perUnit) / perUnit + 0.0f; }
    // The number after + counts frames since the last printed event, so a second axis changing in
    // the same frame prints +0.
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
    // Outside the range of the axes, so the first Send goes through even for zero.
    float steer_ = 99, gas_ = 99, brake_ = 99;
    std::uint64_t lastFrame_ = 5;  // the go tap of the script the run starts with
};

void BuildPilotScene(Scene& scene) {
    BuildTimeRaceScene(scene);
    scene.CreateObject("Pilot").AddComponent<RoadPilot>();
}

}  // namespace

void RegisterPilotScenes() {
    SceneRegistry::Register("TimeRace Pilot", BuildPilotScene);
    RegisterParkingPilotScene();
}

}  // namespace tt
