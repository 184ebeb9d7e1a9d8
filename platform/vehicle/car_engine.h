// The engine: the shape of its torque over rpm, idle and rev limit, heat, running state.
#pragma once

namespace tt {

class CarEngine {
public:
    float idleRpm = 900;
    float maxRpm = 7000;         // rev limiter
    float peakTorqueRpm = 4500;  // where the curve tops out
    float idleTorqueShare = 0.55f;
    float limitTorqueShare = 0.75f;
    float inertia = 0.25f;       // kg·m², flywheel and crank

    // Share of the peak torque at full throttle at this rpm; the peak itself
    // is the car's tuned torque, owned by the vehicle controller.
    float TorqueShareAt(float rpm) const;

    bool running() const { return running_; }
    bool starting() const { return startTimer_ > 0; }
    void Start(bool instant);
    void Stop();
    // Advances the starter and the heat; returns true when the engine caught this step.
    bool Update(float dt, float throttle);

    float rpm = 900;
    float heatC = 20;  // coolant temperature, °C; 100 and more is overheating

private:
    bool running_ = false;
    float startTimer_ = 0;
};

}  // namespace tt
