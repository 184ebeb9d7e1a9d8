// The vehicle controller: reads the inputs and the body, then sets the
// motor, brake and steer of every wheel for the coming physics step.
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/audio/engine_sound.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_hooks.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tt {

namespace {
constexpr float kRpmPerRadS = 60.0f / (2 * 3.14159265f);
constexpr float kDriveEfficiency = 0.9f;
}  // namespace

std::vector<WheelCollider*> VehicleController::wheels() const {
    std::vector<WheelCollider*> out;
    for (WheelCollider* w : {frontLeft, frontRight, rearLeft, rearRight})
        if (w) out.push_back(w);
    return out;
}

void VehicleController::Awake() {
    body_ = gameObject().GetComponent<Rigidbody>();
    tank_.capacityLitres = fuelCapacityLitres;
    tank_.SetLitres(fuelCapacityLitres);
}

void VehicleController::Start() {
    if (!body_) body_ = gameObject().GetComponent<Rigidbody>();
    if (!body_) Log::Error("vehicle '" + gameObject().name + "' has no Rigidbody: it cannot drive");
    if (wheels().empty()) Log::Error("vehicle '" + gameObject().name + "' has no wheels");
    if (body_ && centerOfMass) body_->SetCenterOfMass(body_->transform().InverseTransformPoint(centerOfMass->position()));
    if (body_) restCom_ = body_->centerOfMass();
    ApplyDescription();
    ApplyTuning();
    gearbox_.Reset();
    sound_ = gameObject().GetComponent<EngineSound>();
}

void VehicleController::Update() {
    if (!sound_) return;
    sound_->idleRpm = drive.idleRpm;
    sound_->maxRpm = drive.maxRpm;
    sound_->SetRunning(engine_.running() || engine_.starting());
    sound_->SetInputs(engine_.rpm, pedalGas_);
    sound_->SetHorn(hornInput);
    // The squeal follows the worst sliding wheel.
    float slide = 0;
    for (WheelCollider* w : wheels()) {
        WheelHit hit;
        if (w->GetGroundHit(hit))
            slide = std::max({slide, std::abs(hit.sidewaysSlip) * 1.6f, std::abs(hit.forwardSlip) * 0.8f});
    }
    sound_->SetSkid(speedKmh_ > 3 ? std::clamp((slide - 0.2f) * 1.5f, 0.0f, 1.0f) : 0.0f);
    VehicleRegistry* reg = VehicleRegistry::instance;
    sound_->spatial = !(reg && reg->activePlayerVehicle() == this);
}

void VehicleController::OnDestroy() {
    if (VehicleRegistry::instance) VehicleRegistry::instance->ForgetVehicle(this);
}

void VehicleController::SetFuelLitres(float litres) {
    tank_.capacityLitres = fuelCapacityLitres;
    tank_.SetLitres(litres);
}

void VehicleController::StartEngine(bool instant) {
    if (tank_.empty()) return;  // nothing to burn
    engine_.Start(instant);
}

void VehicleController::KillEngine() { engine_.Stop(); }

void VehicleController::RebuildGears() {
    float radius = rearLeft ? rearLeft->radiusM * std::abs(rearLeft->transform().lossyScale().y)
                            : (frontLeft ? frontLeft->radiusM : 0.34f);
    gearbox_.Build(gearCount, drive.firstGearRatio, drive.topGearRatio, drive.finalDrive, std::max(20.0f, maxSpeedKmh),
                   drive.maxRpm, radius);
    builtForSpeed_ = maxSpeedKmh;
    builtForRpm_ = drive.maxRpm;
    builtGears_ = gearCount;
}

void VehicleController::ApplyDescription() {
    engine_.idleRpm = drive.idleRpm;
    engine_.maxRpm = drive.maxRpm;
    engine_.peakTorqueRpm = drive.peakTorqueRpm;
    engine_.idleTorqueShare = drive.idleTorqueShare;
    engine_.limitTorqueShare = drive.limitTorqueShare;
    brakes_.frontBias = drive.brakeFrontShare;
    // Every tyre of the car on one curve; the handling preset scales it per axle.
    for (WheelCollider* w : wheels()) {
        w->sidewaysFriction = {drive.tyrePeakSlipAngleDeg * kDeg2Rad, drive.tyreGripMu,
                               drive.tyrePeakSlipAngleDeg * kDeg2Rad * 4, drive.tyreGripMu * drive.tyreSlideGripShare, 1};
        float forwardMu = drive.tyreGripMu * drive.tyreForwardGripShare;
        w->forwardFriction = {drive.tyrePeakSlipRatio, forwardMu, drive.tyrePeakSlipRatio * 5,
                              forwardMu * drive.tyreSlideGripShare, 1};
        baseSideStiffness_.push_back(w->sidewaysFriction.stiffness);
        baseFwdStiffness_.push_back(w->forwardFriction.stiffness);
    }
    brakes_.absSlipRatio = drive.tyrePeakSlipRatio * 0.95f;
}

void VehicleController::ApplyTuning() {
    clutch_.inertiaS = clutchInertiaS;
    gearbox_.shiftDelayS = gearShiftDelayS;
    brakes_.brakeTorqueNm = brakeTorqueNm * drive.brakeNmPerRatedNm;
    brakes_.handbrakeTorqueNm = brakes_.brakeTorqueNm * 1.6f;
    boost_.useTurbo = useTurbo;
    boost_.useNitrous = useNitrous;
    tank_.capacityLitres = fuelCapacityLitres;
    tank_.SetLitres(tank_.litres());
    tank_.litresPer100Km = 100 / std::max(0.5f, fuelKmPerLitre);
    // An authored final drive keeps the gears whatever the top speed; a bare
    // rig spreads them for it.
    bool speedMatters = drive.finalDrive <= 0 && maxSpeedKmh != builtForSpeed_;
    if (speedMatters || drive.maxRpm != builtForRpm_ || gearCount != builtGears_) RebuildGears();
}

// ---- gears ----

void VehicleController::ShiftUp() {
    if (gearbox_.shifting()) return;
    if (gearbox_.direction() < 0) {
        gearbox_.BeginShift(0, 1);
        return;
    }
    if (gearbox_.gear() + 1 >= NumberOfGears()) return;
    if (!gearbox_.BeginShift(gearbox_.gear() + 1, 1)) return;
    clutch_.Open();
    if (VehicleRegistry::instance) VehicleRegistry::instance->NotifyUpshift(*this);
}

void VehicleController::ShiftDown() {
    if (gearbox_.shifting() || gearbox_.direction() < 0) return;
    if (gearbox_.gear() == 0) {
        if (speedKmh_ < 8) ShiftToReverse();
        return;
    }
    if (gearbox_.BeginShift(gearbox_.gear() - 1, 1)) clutch_.Open();
}

void VehicleController::ShiftToReverse() {
    if (gearbox_.direction() < 0 || gearbox_.shifting()) return;
    if (gearbox_.BeginShift(0, -1)) clutch_.Open();
}

void VehicleController::AutomaticGearbox() {
    if (gearbox_.shifting() || gears().empty()) return;
    float pedalGas = throttleInput, pedalBrake = brakeInput;
    // Standing still: the brake pedal backs up, the gas pedal goes forward.
    if (gearbox_.direction() > 0 && speedKmh_ < 3 && pedalBrake > 0.1f && pedalGas < 0.1f) {
        ShiftToReverse();
        return;
    }
    if (gearbox_.direction() < 0) {
        if (speedKmh_ < 3 && pedalGas > 0.1f) ShiftUp();
        return;
    }
    // Shift points from road speed (a spinning wheel does not shift the box):
    // up later the harder the gas, down once the lower gear has room again.
    int g = gearbox_.gear();
    float up = 0.55f + 0.37f * pedalGas;
    // A wheel spinning the engine onto the limiter shifts too.
    bool onLimiter = engine_.rpm > drive.maxRpm * 0.985f && RpmInGear(g + 1) > drive.maxRpm * 0.45f;
    if (g + 1 < NumberOfGears() && (RpmInGear(g) > drive.maxRpm * up || onLimiter) && pedalGas > 0.05f) {
        ShiftUp();
    } else if (g > 0 && RpmInGear(g - 1) < drive.maxRpm * 0.5f) {
        if (gearbox_.BeginShift(g - 1, 1)) clutch_.Open();
    }
}

float VehicleController::RpmInGear(int g) const {
    if (g < 0 || g >= NumberOfGears()) return 0;
    return std::max(0.0f, fwdKmh_) / std::max(1.0f, gears()[g].maxSpeedKmh) * drive.maxRpm;
}

// ---- boost after a rated upshift ----

void VehicleController::ShiftBoost(int rating) {
    // A new boost ends the running one; either way it works on the tuned torque.
    if (boostRoutine_) StopRoutine(boostRoutine_);
    float y = (float)std::clamp(rating, -1, 1);
    shiftBoostFactor_ = 1 + y / (rating == 1 ? 3.0f : 1.5f);
    boostRoutine_ = StartRoutine(BoostRoutine());
}

Routine VehicleController::BoostRoutine() {
    co_await Wait(2.0f);
    shiftBoostFactor_ = 1;
    boostRoutine_ = {};
}

float VehicleController::DriveDemand() const {
    return gearbox_.direction() < 0 && automaticGear ? brakeInput : throttleInput;
}

float VehicleController::BrakeDemand() const {
    return gearbox_.direction() < 0 && automaticGear ? throttleInput : brakeInput;
}

// ---- the step ----

void VehicleController::ReadBody(float dt) {
    Vec3 v = body_->velocity();
    const Transform& t = transform();
    Vec3 fwd = t.forward(), right = t.right();
    float vf = glm::dot(v, fwd), vr = glm::dot(v, right);
    speedKmh_ = glm::length(v) * 3.6f;
    fwdKmh_ = vf * 3.6f;
    // The slide: the angle from the heading to the direction of travel, faded
    // in above walking pace so that parking moves do not count.
    float planar = std::sqrt(vf * vf + vr * vr);
    if (planar * 3.6f < 10 || vf <= 0) driftAngle_ = 0;
    else driftAngle_ = std::atan2(vr, vf) * std::clamp((planar * 3.6f - 10) / 10, 0.0f, 1.0f);
    (void)dt;
}

void VehicleController::Hold(const void* holder) {
    if (std::find(holders_.begin(), holders_.end(), holder) == holders_.end()) holders_.push_back(holder);
    throttleInput = brakeInput = 0;
    handbrakeInput = 1;
    nitrousInput = false;
}

void VehicleController::Release(const void* holder) {
    std::erase(holders_, holder);
    if (!held()) handbrakeInput = 0;
}

void VehicleController::FixedUpdate() {
    if (!body_) return;
    float dt = GameTime().fixedDeltaTime;
    ApplyTuning();
    const HandlingPreset& preset = VehicleSettings::Get().preset();

    // Who drives: by itself, the player, or nobody.
    if (autoRun) {
        throttleInput = autoBrake ? 0.0f : 1.0f;
        handbrakeInput = autoBrake ? 1.0f : 0.0f;
        brakeInput = 0;
        steerInput = 0;
    } else if (!canControl) {
        throttleInput = brakeInput = steerInput = 0;
        nitrousInput = false;
    }
    if (held()) {
        throttleInput = brakeInput = 0;
        handbrakeInput = 1;
        nitrousInput = false;
    }
    throttleInput = std::clamp(throttleInput, 0.0f, 1.0f);
    brakeInput = std::clamp(brakeInput, 0.0f, 1.0f);
    steerInput = std::clamp(steerInput, -1.0f, 1.0f);
    handbrakeInput = std::clamp(handbrakeInput, 0.0f, 1.0f);

    ReadBody(dt);
    if (automaticGear) AutomaticGearbox();
    gearbox_.Update(dt);
    UpdateEngine(dt);
    DriveWheels(dt);
    Steer(dt);
    Assists(dt, preset);
    ApplyAeroAndAntiRoll();

    if (engine_.running()) {
        tank_.Burn(speedKmh_ / 3.6f * dt, DriveDemand(), dt);
        if (tank_.empty()) engine_.Stop();  // out of fuel: the engine dies
    }
    if (trailer) {
        float pull = speedKmh_ < 2 ? DriveDemand() * (float)gearbox_.direction() : 0.0f;
        trailer->ApplyTorque(pull);
    }
    UpdateWheelieCom();
}

void VehicleController::UpdateEngine(float dt) {
    engine_.Update(dt, throttleInput);
    brakes_.absActing = brakes_.espActing = brakes_.tcsActing = false;
    float gas = DriveDemand();
    if (!engine_.running()) gas = 0;
    pedalGas_ = gas;
    // Spin of the driven wheels, as the engine would see it through the gears.
    float om = 0;
    int n = 0;
    for (WheelCollider* w : DrivenWheels()) {
        om += w->angularVelocity();
        ++n;
    }
    om = n ? om / n : 0;
    float ratio = gearbox_.TotalRatio();
    float wheelSideRpm = std::abs(om * ratio) * kRpmPerRadS;
    bool inGear = ratio != 0;
    // The clutch closes as soon as there is gas or the car rolls in gear. A
    // hard stop belongs to the brakes and the tyres: the clutch lets go, so
    // downshifts on the way down cannot cut and restore engine braking at
    // moments that depend on how hard the brakes pull.
    bool hardStop = BrakeDemand() > 0.5f && gas < 0.05f;
    bool wantClosed = inGear && (gas > 0.05f || (wheelSideRpm > drive.idleRpm * 1.1f && !hardStop));
    clutch_.Update(dt, wantClosed);
    float c = clutch_.engagement();
    if (!engine_.running()) {
        if (engine_.starting()) return;
        engine_.rpm = std::max(0.0f, engine_.rpm - dt * 3000);
        return;
    }
    float freeTarget = drive.idleRpm + gas * (drive.maxRpm - drive.idleRpm);
    if (gearbox_.shifting()) {
        // Foot off during the change: the revs fall to where the next gear will take them.
        freeTarget = gearbox_.targetDirection() > 0 ? std::max(drive.idleRpm, RpmInGear(gearbox_.targetGear())) : drive.idleRpm;
        freeRevRpm_ += (freeTarget - freeRevRpm_) * std::min(1.0f, dt * 12.0f);
        engine_.rpm = std::clamp(freeRevRpm_, drive.idleRpm * 0.9f, drive.maxRpm);
        return;
    }
    freeRevRpm_ += (freeTarget - freeRevRpm_) * std::min(1.0f, dt * (gas > 0 ? 6.0f : 3.0f));
    float coupled = std::max(wheelSideRpm, drive.idleRpm);
    // With the clutch slipping at launch the engine sits between its free revs and the wheels.
    float launch = std::max(coupled, std::min(freeRevRpm_, drive.idleRpm + 0.55f * (drive.maxRpm - drive.idleRpm)));
    float target = c >= 0.999f ? coupled : Lerp(freeRevRpm_, launch, c);
    engine_.rpm = std::clamp(target, drive.idleRpm * 0.9f, drive.maxRpm * 1.02f);
}

std::vector<WheelCollider*> VehicleController::DrivenWheels() const {
    std::vector<WheelCollider*> out;
    if (driveType != DriveType::RWD) {
        if (frontLeft) out.push_back(frontLeft);
        if (frontRight) out.push_back(frontRight);
    }
    if (driveType != DriveType::FWD) {
        if (rearLeft) out.push_back(rearLeft);
        if (rearRight) out.push_back(rearRight);
    }
    return out;
}

void VehicleController::DriveWheels(float dt) {
    const HandlingPreset& preset = VehicleSettings::Get().preset();
    float ratio = gearbox_.TotalRatio();
    float rpm = engine_.rpm;
    float torque = 0;
    if (engine_.running() && ratio != 0) {
        float mult = boost_.Update(dt, pedalGas_, rpm / drive.maxRpm, nitrousInput);
        // The pedal is progressive, as on a road car: half way gives about a
        // third of the torque, so a part-throttle corner stays in hand.
        float pedal = std::pow(pedalGas_, 1.6f);
        float engineTorque = currentTorqueNm() * drive.crankNmPerRatedNm * engine_.TorqueShareAt(rpm) * pedal * mult;
        // The limiter cuts in over its last 2 % of revs.
        engineTorque *= std::clamp((drive.maxRpm - rpm) / (drive.maxRpm * 0.02f), 0.0f, 1.0f);
        // The top speed holds: the drive fades over the last 3 km/h.
        if (gearbox_.direction() > 0) engineTorque *= std::clamp((maxSpeedKmh - fwdKmh_) / 3.0f, 0.0f, 1.0f);
        else engineTorque *= std::clamp((maxReverseSpeedKmh - speedKmh_) / 3.0f, 0.0f, 1.0f);
        // Off the gas, the engine holds the car back a little.
        float drag = pedalGas_ < 0.05f && rpm > drive.idleRpm * 1.2f ? -0.12f * currentTorqueNm() * drive.crankNmPerRatedNm * rpm / drive.maxRpm : 0.0f;
        torque = (engineTorque + drag) * clutch_.engagement() * ratio * kDriveEfficiency;
    } else {
        boost_.Update(dt, 0, 0, false);
    }
    // Traction control lives in the wheels: a driven wheel never spins past its slip.
    bool tcs = tcsEnabled && preset.tcs;
    float ceiling = tcs ? 1.0f : preset.driveSlipShare;
    for (WheelCollider* w : wheels()) {
        w->tractionSlip = tcs || ceiling > 1 ? drive.tyrePeakSlipRatio * ceiling : 0.0f;
        if (tcs && w->tractionActing()) brakes_.tcsActing = true;
    }
    auto driveAxle = [&](WheelCollider* l, WheelCollider* r, float axleTorque) {
        if (!l || !r) {
            if (l) l->motorTorqueNm = axleTorque;
            if (r) r->motorTorqueNm = axleTorque;
            return;
        }
        float tl, tr;
        diff_.Split(axleTorque, l->angularVelocity(), r->angularVelocity(), tl, tr);
        l->motorTorqueNm = tl;
        r->motorTorqueNm = tr;
    };
    for (WheelCollider* w : wheels()) w->motorTorqueNm = 0;
    switch (driveType) {
        case DriveType::FWD: driveAxle(frontLeft, frontRight, torque); break;
        case DriveType::RWD: driveAxle(rearLeft, rearRight, torque); break;
        case DriveType::AWD:
            driveAxle(frontLeft, frontRight, torque * 0.4f);
            driveAxle(rearLeft, rearRight, torque * 0.6f);
            break;
    }

    // Brakes: in automatic reverse the throttle pedal brakes.
    float pedal = BrakeDemand();
    bool abs = absEnabled && preset.abs;
    auto brakeWheel = [&](WheelCollider* w, bool front) {
        if (!w) return;
        float t = brakes_.WheelBrake(pedal, front);
        bool handbrake = !front && handbrakeInput > 0.02f;
        if (handbrake) t += brakes_.handbrakeTorqueNm * handbrakeInput;
        // A car left alone holds still instead of creeping.
        if (pedalGas_ < 0.02f && speedKmh_ < 1.5f && !neutralGear()) t = std::max(t, brakeTorqueNm * 0.3f);
        w->brakeTorqueNm = t;
        // The handbrake locks the rear on purpose: no anti-lock against it.
        w->antiLockSlip = abs && !handbrake ? brakes_.absSlipRatio : 0.0f;
        if (w->antiLockActing()) brakes_.absActing = true;
    };
    brakeWheel(frontLeft, true);
    brakeWheel(frontRight, true);
    brakeWheel(rearLeft, false);
    brakeWheel(rearRight, false);
}

void VehicleController::UpdateWheelieCom() {
    if (!wheelieCenterOfMass) return;
    bool lift = engine_.running() && gearbox_.direction() > 0 && gearbox_.gear() == 0 && pedalGas_ > 0.9f &&
                speedKmh_ < 40;
    if (lift == wheelieOn_) return;
    wheelieOn_ = lift;
    body_->SetCenterOfMass(lift ? body_->transform().InverseTransformPoint(wheelieCenterOfMass->position()) : restCom_);
}

}  // namespace tt
