#include "dev/pilot/parking_pilot.h"

#include "dev/pilot/polyline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/parking_challenge.h"

namespace tt {

namespace {

// One leg of the manoeuvre: the path of the middle of the rear axle (that
// point moves along the car's axis whichever way it goes, so the same pure
// pursuit steers forwards and backwards) and the way the car drives it.
struct Leg {
    int direction = 1;  // +1 forwards, -1 backwards
    std::vector<Vec2> path;
    float topMs = 3;
};

// The bay's frame: `out` the way the car must end up facing, `side` across it.
struct BayFrame {
    Vec2 center, out, side;
    Vec2 At(float s, float o) const { return center + side * s + out * o; }
};

void AddArc(std::vector<Vec2>& path, const BayFrame& f, Vec2 c, float r, float fromDeg, float toDeg) {
    for (int i = 1; i <= 12; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / 12.0f) * kDeg2Rad;
        path.push_back(f.At(c.x + r * std::cos(a), c.y + r * std::sin(a)));
    }
}

// Reverse lot: along the lane past the bay, then back in on a quarter
// circle that ends on the bay's axis, and straight in to its middle.
std::vector<Leg> ReversePlan(const BayFrame& f, Vec2 rear, float wheelbase) {
    const float r = 6;
    float lane = glm::dot(rear - f.center, f.out);
    Leg ahead{1, {rear, f.At(r, lane)}, 3};
    Leg back{-1, {f.At(r, lane)}, 1.8f};
    AddArc(back.path, f, {r, lane - r}, r, 90, 180);
    back.path.push_back(f.At(0, -wheelbase / 2));
    return {ahead, back};
}

// Parallel lot: up the lane until the rear axle is level with where the
// S-curve begins, then back in on two arcs (full lock towards the kerb,
// then away), the car ending in the middle of the gap.
std::vector<Leg> ParallelPlan(const BayFrame& f, Vec2 rear, float wheelbase) {
    // The lane a metre off the parked cars' sides.
    const float r = 4.5f, lane = -2.9f;
    float across = -lane, theta = std::acos(1 - across / (2 * r)) * kRad2Deg;
    float endO = -wheelbase / 2, beginO = endO + 2 * r * std::sin(theta * kDeg2Rad);
    Leg ahead{1, {rear, f.At(lane, beginO - 8), f.At(lane, beginO)}, 3};
    Leg back{-1, {f.At(lane, beginO)}, 1.5f};
    AddArc(back.path, f, {lane + r, beginO}, r, 180, 180 + theta);
    AddArc(back.path, f, {-r, endO}, r, theta, 0);
    return {ahead, back};
}

class ParkingPilot : public Component {
public:
    bool keys = false;  // the keyboard (W, S, A, D, Space), else the gamepad

    void Update() override {
        if (!race) race = Engine::Current().FindObjectOfType<ParkingChallenge>();
        VehicleController* car = race ? race->PlayerCar() : nullptr;
        if (!car || !car->frontLeft || !car->rearLeft || !car->rearRight) return;
        if (race->phase == RacePhase::Results) return Report();
        if (!race->canCount) return;
        Transform& t = race->Player->transform();
        Vec3 f3 = t.forward();
        Vec2 heading = glm::normalize(Vec2(f3.x, f3.z));
        Vec3 r3 = (car->rearLeft->transform().position() + car->rearRight->transform().position()) * 0.5f;
        Vec2 rear(r3.x, r3.z);
        if (legs_.empty() && !Plan(*car, rear)) return;
        std::uint64_t frame = GameTime().frameCount;
        if (frame % kEveryFrames) return;
        Vec3 vel = car->rigidbody() ? car->rigidbody()->velocity() : Vec3(0);
        float speed = glm::dot(Vec2(vel.x, vel.z), heading);  // signed: negative backing up
        Drive(*car, rear, heading, speed);
        Send(frame + 1);
    }

private:
    static constexpr int kEveryFrames = 4;

    bool Plan(const VehicleController& car, Vec2 rear) {
        ParkingKind kind = race->layout().kind;
        if (kind != ParkingKind::Reverse && kind != ParkingKind::Parallel) {
            if (!reported_) std::fprintf(stderr, "parking pilot: drives the reverse and the parallel lots only\n");
            reported_ = true;
            return false;
        }
        const BayDesc& bay = race->layout().bay;
        float a = bay.headingDeg * kDeg2Rad;
        BayFrame f{bay.centerM, {std::sin(a), std::cos(a)}, {std::cos(a), -std::sin(a)}};
        // Across the bay pointing from the car's side of it to the far side.
        if (glm::dot(rear - f.center, f.side) > 0) f.side = -f.side;
        wheelbase_ = glm::length(car.frontLeft->transform().position() - car.rearLeft->transform().position());
        std::vector<Leg> plan = kind == ParkingKind::Parallel ? ParallelPlan(f, rear, wheelbase_)
                                                              : ReversePlan(f, rear, wheelbase_);
        for (Leg& l : plan) legs_.push_back({l, Polyline(l.path)});
        return true;
    }

    void Drive(const VehicleController& car, Vec2 rear, Vec2 heading, float speed) {
        if (leg_ >= legs_.size()) return Hold();
        const Leg& leg = legs_[leg_].first;
        const Polyline& path = legs_[leg_].second;
        progress_ = path.Nearest(rear, progress_);
        float left = path.length() - progress_;
        if (left < 0.05f || stopping_) return Stop(speed);
        if (car.direction() != leg.direction) {
            // Stand still, then the pedal of the new way shifts the box.
            if (std::abs(speed) > 0.2f) return Stop(speed);
            gas_ = leg.direction > 0 ? 0.5f : 0;
            brake_ = leg.direction > 0 ? 0 : 0.5f;
            return;
        }
        // Pure pursuit on the rear axle, backwards as forwards.
        Vec2 motion = heading * (float)leg.direction;
        float look = 2.0f;
        Vec2 to = path.At(progress_ + look) - rear;
        float alpha = std::atan2(motion.y * to.x - motion.x * to.y, glm::dot(motion, to));
        float delta = std::atan(wheelbase_ * 2 * std::sin(alpha) / glm::length(to));
        steer_ = Step(std::clamp(delta * kRad2Deg / car.maxSteerAngleDeg, -1.0f, 1.0f) * leg.direction, 20);
        float target = std::min(leg.topMs, 0.4f + 1.2f * std::sqrt(left));
        float along = speed * leg.direction;
        float drive = Step(std::clamp((target - along) * 0.4f, 0.0f, 1.0f), 10);
        float slow = Step(std::clamp((along - target) * 0.5f, 0.0f, 1.0f), 10);
        gas_ = leg.direction > 0 ? drive : slow;
        brake_ = leg.direction > 0 ? slow : drive;
        if (left < 0.25f) stopping_ = true;
    }

    // Pedals off and the handbrake on until the car stands; then on to the next leg.
    void Stop(float speed) {
        hand_ = true;
        gas_ = brake_ = 0;
        if (std::abs(speed) < 0.05f) {
            ++leg_, progress_ = 0, stopping_ = false;
            if (leg_ < legs_.size()) hand_ = false;
        }
    }

    void Hold() { gas_ = brake_ = 0, steer_ = 0, hand_ = true; }

    // How it went, with the room the wheels left to the bay's sides and ends.
    void Report() {
        if (reported_) return;
        reported_ = true;
        const BayDesc& bay = race->layout().bay;
        float a = bay.headingDeg * kDeg2Rad, side = 1e9f, end = 1e9f;
        for (WheelCollider* w : race->PlayerCar()->wheels()) {
            Vec3 p = w->transform().position();
            Vec2 d = Vec2(p.x, p.z) - bay.centerM;
            side = std::min(side, bay.sizeM.x / 2 - std::abs(d.x * std::cos(a) - d.y * std::sin(a)));
            end = std::min(end, bay.sizeM.y / 2 - std::abs(d.x * std::sin(a) + d.y * std::cos(a)));
        }
        std::fprintf(stderr,
                     "parking pilot: %s, %.2f s used, %d touches, wheels %.2f m inside the sides, %.2f m the ends\n",
                     race->CarInBay() ? "in the bay" : "not in the bay", race->UsedS(), race->touches(), side, end);
    }

    static float Step(float v, float perUnit) { return std::round(v * perUnit) / perUnit + 0.0f; }

    // This frame's controls are already read: what is set now drives the next frame.
    void Send(std::uint64_t frame) {
        if (keys) return SendKeys(frame);
        SendAxis(frame, GamepadAxis::LeftX, "LeftX", steer_, sentSteer_);
        SendAxis(frame, GamepadAxis::TriggerRight, "TriggerRight", gas_, sentGas_);
        SendAxis(frame, GamepadAxis::TriggerLeft, "TriggerLeft", brake_, sentBrake_);
        if (hand_ != sentHand_) {
            sentHand_ = hand_;
            Input::InjectButton(GamepadButton::A, hand_);
            Print(frame, std::string("button ") + (hand_ ? "down" : "up") + " A");
        }
    }
    // On the keyboard a key held turns the wheel on and letting go brings
    // it back: a steering key is held while the wheel is short of the
    // pilot's lock that way, and a pedal while the pilot asks for it.
    void SendKeys(std::uint64_t frame) {
        float wheel = race->PlayerCar()->steerInput;
        SendKey(frame, Key::D, "D", steer_ > wheel + 0.04f, right_);
        SendKey(frame, Key::A, "A", steer_ < wheel - 0.04f, left_);
        SendKey(frame, Key::W, "W", gas_ > 0.05f, gasKey_);
        SendKey(frame, Key::S, "S", brake_ > 0.05f, brakeKey_);
        SendKey(frame, Key::Space, "Space", hand_, handKey_);
    }
    void SendKey(std::uint64_t frame, Key key, const char* name, bool down, bool& last) {
        if (down == last) return;
        last = down;
        Input::InjectKey(key, down);
        Print(frame, std::string("key ") + (down ? "down " : "up ") + name);
    }
    void SendAxis(std::uint64_t frame, GamepadAxis axis, const char* name, float value, float& last) {
        if (value == last) return;
        last = value;
        Input::InjectAxis(axis, value);
        char text[64];
        std::snprintf(text, sizeof text, "axis %s %.2f", name, value);
        Print(frame, text);
    }
    void Print(std::uint64_t frame, const std::string& event) {
        std::printf("+%llu %s\n", (unsigned long long)(frame - lastFrame_), event.c_str());
        std::fflush(stdout);
        lastFrame_ = frame;
    }

    ParkingChallenge* race = nullptr;
    std::vector<std::pair<Leg, Polyline>> legs_;
    std::size_t leg_ = 0;
    float progress_ = 0;
    bool stopping_ = false, reported_ = false;
    float wheelbase_ = 2.6f;
    float steer_ = 0, gas_ = 0, brake_ = 0;
    bool hand_ = false;
    float sentSteer_ = 99, sentGas_ = 99, sentBrake_ = 99;
    bool sentHand_ = false;
    bool right_ = false, left_ = false, gasKey_ = false, brakeKey_ = false, handKey_ = false;
    std::uint64_t lastFrame_ = 5;  // the go tap of the script the run starts with
};

void BuildPilotScene(Scene& scene, bool keys) {
    BuildParkingScene(scene);
    scene.CreateObject("Pilot").AddComponent<ParkingPilot>().keys = keys;
}

}  // namespace

void RegisterParkingPilotScene() {
    SceneRegistry::Register("Parking Pilot", [](Scene& s) { BuildPilotScene(s, false); });
    SceneRegistry::Register("Parking Pilot Keys", [](Scene& s) { BuildPilotScene(s, true); });
}

}  // namespace tt
