/*
 * Shapes four looping sources from a few vehicle inputs. The setters only store clamped targets;
 * Update smooths them, derives pitch and gains, and starts or stops each source as its gain
 * crosses a small threshold. Awake must run before Update, since it creates the sources that
 * Update uses unchecked.
 */
#include "platform/audio/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace tt {
namespace {

struct Loops {
    AudioClipPtr low = Synth::MakeEngineLoop(false);
    AudioClipPtr high = Synth::MakeEngineLoop(true);
    AudioClipPtr horn = Synth::MakeHornLoop();
    AudioClipPtr skid = Synth::MakeSkidLoop();
};

const Loops& SharedLoops() {
    // Built on the first call, so the cost of making the loops falls on the first Awake.
    static const Loops loops;  // every car shares the same clips
    return loops;
}

// Exponential easing that does not depend on frame rate: two steps of half the time land where one
// full step does. At rate 12 and dt 1/60, k is about 0.18.
float Approach(float current, float target, float ratePerSecond, float dt) {
    float k = 1 - std::exp(-ratePerSecond * dt);
    return current + (target - current) * k;
}

}  // namespace

void EngineSound::SetInputs(float rpm, float throttle01) {
    rpm_ = std::max(0.0f, rpm);
    throttle_ = std::clamp(throttle01, 0.0f, 1.0f);
}

void EngineSound::SetRunning(bool running) { running_ = running; }
void EngineSound::SetHorn(bool on) { horn_ = on; }
void EngineSound::SetSkid(float amount01) { skidAmount_ = std::clamp(amount01, 0.0f, 1.0f); }

void EngineSound::Awake() {
    const Loops& loops = SharedLoops();
    auto make = [&](const AudioClipPtr& clip) {
        auto& s = gameObject().AddComponent<AudioSource>();
        s.clip = clip;
        s.loop = true;
        s.spatial = spatial;
        // Starts silent so that the first sound fades in through Update.
        s.SetVolume(0);
        return &s;
    };
    low_ = make(loops.low);
    high_ = make(loops.high);
    hornSource_ = make(loops.horn);
    skid_ = make(loops.skid);
    // Overwrites any rpm set before Awake, so the note begins at idle instead of sweeping towards
    // it.
    smoothRpm_ = rpm_ = idleRpm;
}

void EngineSound::Update() {
    float dt = engine().time().unscaledDeltaTime;
    smoothRpm_ = Approach(smoothRpm_, running_ ? rpm_ : 0, 12, dt);
    smoothThrottle_ = Approach(smoothThrottle_, running_ ? throttle_ : 0, 8, dt);

    // Pitch follows rpm against the rpm the loops were made at; loudness grows
    // with load, and the bright layer takes over as the revs climb.
    float rev = std::clamp((smoothRpm_ - idleRpm) / std::max(maxRpm - idleRpm, 1.0f), 0.0f, 1.0f);
    // The floor of half the idle rpm keeps the note from sinking to nothing while a stopped engine
    // fades out.
    pitch_ = std::clamp(std::max(smoothRpm_, idleRpm * 0.5f) / Synth::EngineLoopRpm(), 0.2f, 4.0f);
    // Smoothstep: flat at both ends, and 0.5 at half revs.
    float blend = rev * rev * (3 - 2 * rev);
    float load = 0.45f + 0.55f * smoothThrottle_;
    // At volume 0.8, idle without throttle gives low 0.36 and high 0.018; full revs and throttle
    // give low 0.24 and high 0.8.
    float targetLow = running_ ? volume * load * (1 - 0.7f * blend) : 0;
    float targetHigh = running_ ? volume * load * (0.1f + 0.9f * blend) * (0.5f + 0.5f * smoothThrottle_) : 0;
    lowGain_ = Approach(lowGain_, targetLow, 10, dt);
    highGain_ = Approach(highGain_, targetHigh, 10, dt);

    for (AudioSource* s : {low_, high_}) {
        s->spatial = spatial;
        s->SetPitch(pitch_);
        // Easing only nears zero, so the cutoff decides when a switched-off engine's loop has
        // faded enough to stop.
        bool audible = running_ || (s == low_ ? lowGain_ : highGain_) > 0.002f;
        if (audible && !s->isPlaying()) s->Play();
        if (!audible && s->isPlaying()) s->Stop();
    }
    low_->SetVolume(lowGain_);
    high_->SetVolume(highGain_);

    // The horn fades in and out over a few milliseconds so it never clicks.
    float hornGain = Approach(hornSource_->volume(), horn_ ? volume : 0, 40, dt);
    hornSource_->spatial = spatial;
    // The source's own volume is the horn's smoothing state; the next frame eases on from it.
    hornSource_->SetVolume(hornGain);
    if (horn_ && !hornSource_->isPlaying()) hornSource_->Play();
    if (!horn_ && hornGain < 0.002f && hornSource_->isPlaying()) hornSource_->Stop();

    // The squeal rises a little in pitch as the slide gets harder.
    skidGain_ = Approach(skidGain_, volume * 0.7f * skidAmount_, 15, dt);
    skid_->spatial = spatial;
    skid_->SetVolume(skidGain_);
    skid_->SetPitch(0.9f + 0.2f * skidAmount_);
    if (skidGain_ > 0.002f && !skid_->isPlaying()) skid_->Play();
    if (skidGain_ <= 0.002f && skid_->isPlaying()) skid_->Stop();
}

}  // namespace tt
