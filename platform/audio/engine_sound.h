// A vehicle's engine note, horn and tyre squeal. The vehicle feeds rpm and throttle each
// frame; pitch and loudness follow, smoothed, across two layered loops (low
// load and high load). Adds its own AudioSources to the object.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace tt {

class AudioSource;

class EngineSound : public Component {
public:
    float idleRpm = 800;
    float maxRpm = 7000;
    float volume = 0.8f;
    bool spatial = false;  // true for cars other than the player's

    void SetInputs(float rpm, float throttle01);
    void SetRunning(bool running);  // an engine that is off is silent
    void SetHorn(bool on);
    bool hornOn() const { return horn_; }
    // How hard the tyres slide, 0 … 1 (drift angle, wheel spin, locked brakes).
    void SetSkid(float amount01);
    float skidGain() const { return skidGain_; }

    // Current smoothed values, for tests and the dashboard.
    float pitch() const { return pitch_; }
    float lowGain() const { return lowGain_; }
    float highGain() const { return highGain_; }

    void Awake() override;
    void Update() override;

private:
    AudioSource* low_ = nullptr;
    AudioSource* high_ = nullptr;
    AudioSource* hornSource_ = nullptr;
    AudioSource* skid_ = nullptr;
    float rpm_ = 800, throttle_ = 0;
    float smoothRpm_ = 800, smoothThrottle_ = 0;
    float pitch_ = 1, lowGain_ = 0, highGain_ = 0;
    float skidAmount_ = 0, skidGain_ = 0;
    bool running_ = true;
    bool horn_ = false;
};

}  // namespace tt
