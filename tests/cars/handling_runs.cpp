/*
 * Drives one car at a time through scripted manoeuvres in a simulated world and reduces each to a
 * few figures. The proving ground owns the engine, the physics, a scratch save store and the
 * current car, and it sets up store and settings that are global to the process. Spawning writes
 * the upgrade levels before the car is instanced, then lets it settle. Each run sets the pedals
 * and wheel, advances one step, then reads the car's state, so the figures describe the end of a
 * step. Runs start from whatever state the car is in, so a freshly spawned car is expected.
 */
#include "tests/cars/handling_runs.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/performance_lists.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/store/save_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tt {

namespace {
// The runs count simulated seconds in this step, 50 to the second, so their results do not depend
// on the wall clock.
constexpr float kDt = 0.02f;

// The slide over the full circle, degrees: 0 straight, ±90 sideways, ±180 backwards.
float SlideDeg(const VehicleController& c) {
    const Transform& t = c.transform();
    Vec3 v = c.rigidbody()->velocity();
    float vf = glm::dot(v, t.forward()), vr = glm::dot(v, t.right());
    // Below 1 m/s the direction of travel means little, so a nearly standing car counts as
    // straight.
    if (std::sqrt(vf * vf + vr * vr) < 1) return 0;
    // Positive when the car moves to the right of its nose: 10 m/s forward with 10 m/s to the
    // right gives 45.
    return std::atan2(vr, vf) * kRad2Deg;
}

// The result is not unit length; callers normalise it where they need a direction.
Vec3 Planar(Vec3 v) { return {v.x, 0, v.z}; }

// Gas to hold a speed, no brake.
void HoldSpeed(VehicleController& c, float kmh) {
    // Proportional control: 0.2 gas at the target, full gas from 3.2 km/h below it, none from 0.8
    // km/h above.
    c.throttleInput = std::clamp((kmh - c.speedKmh()) * 0.25f + 0.2f, 0.0f, 1.0f);
    c.brakeInput = 0;
}

// Full throttle straight ahead until the speed is reached; false when it never is.
bool RunUpTo(ProvingGround& g, VehicleController& c, float kmh, float maxSeconds = 60) {
    for (float t = 0; t < maxSeconds; t += kDt) {
        // Tested before the inputs are touched, so a car already fast enough returns at once.
        // After a run-up the throttle is still at 1, and the caller sets the next inputs.
        if (c.speedKmh() >= kmh) return true;
        c.throttleInput = 1;
        c.steerInput = 0;
        g.Steps();
    }
    return false;
}
}  // namespace

ProvingGround::ProvingGround() {
    Log::SetQuiet(true);
    std::string error;
    if (!TryRegisterCarTemplates(error)) Log::Error(error);
    // The process id keeps test processes running side by side out of each other's store.
    dir_ = std::filesystem::temp_directory_path() / ("tt_proving_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    store_ = SaveStore::Open(dir_, &error);
    SaveStore::SetCurrent(store_.get());
    physics_ = std::make_unique<PhysicsWorld>(engine_);
    VehicleSettings::Get().Reset();
    // One slab: a 14 km straight lane whose far end is a wide pad around the origin.
    GameObject& floor = engine_.CreateObject("Floor");
    auto& box = floor.AddComponent<BoxCollider>();
    // Spans z from -11000 to 3000 and x from -600 to 600, with the top face at y = 0. The lane
    // start at z = -10000 keeps 1 km of floor behind it.
    box.size = {1200, 1, 14000};
    box.center = {0, -0.5f, -4000};
    registry_ = &engine_.CreateObject("Registry").AddComponent<VehicleRegistry>();
}

ProvingGround::~ProvingGround() {
    // The car goes first because removing it still steps the engine. The current-store pointer is
    // cleared before the store is freed, and the directory is deleted only after that.
    if (car_) Remove();
    physics_.reset();
    SaveStore::SetCurrent(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
    VehicleSettings::Get().Reset();
}

void ProvingGround::StoreLevel(int carId, const char* list, int level) {
    const PackParts& p = CatalogueCar(carId).packParts;
    // Only this key changes. The other lists keep what was stored before, so StoreLevels goes
    // first when they need a known state.
    store_->SetInt(p.nameCar + list, level);
}

void ProvingGround::StoreLevels(int carId, bool upgraded) {
    const PackParts& p = CatalogueCar(carId).packParts;
    for (const PerformanceList& row : kPerformanceTable) {
        const char* list = row.name;
        // Levels count from 0, so a list of four has top level 3. An empty list gives -1, which is
        // raised to 0 below.
        int top = static_cast<int>(p.PerformanceList(list)->size()) - 1;
        store_->SetInt(p.nameCar + list, upgraded ? std::max(0, top) : 0);
    }
    if (upgraded && p.turboPrice > 0) store_->SetInt(p.nameCar + "turbo", 1);
    else store_->DeleteKey(p.nameCar + "turbo");
}

VehicleController& ProvingGround::Spawn(int carId, bool upgraded, HandlingPresetId preset, Vec3 at) {
    StoreLevels(carId, upgraded);
    return SpawnStored(carId, preset, at);
}

VehicleController& ProvingGround::SpawnStored(int carId, HandlingPresetId preset, Vec3 at) {
    // Only one car exists at a time: a reference returned by an earlier spawn must not be used
    // after this.
    if (car_) Remove();
    registry_->SetHandlingPreset(static_cast<int>(preset));
    GameObject& root = Instantiate(DrivableCarTemplate(carId), at);
    car_ = root.GetComponent<VehicleController>();
    Steps(1);
    registry_->RegisterPlayerVehicle(car_, true, true);
    // One second for the suspension to come to rest before a run begins.
    Steps(50);
    return *car_;
}

void ProvingGround::Remove() {
    // Needs a spawned car. It is deregistered while it still exists, and the null pointer
    // afterwards tells the destructor and the next spawn that nothing is left to remove.
    registry_->DeregisterPlayerVehicle();
    Destroy(&car_->gameObject());
    car_ = nullptr;
    Steps(1);
}

void ProvingGround::Steps(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kDt);
}

StraightFigures RunStraight(ProvingGround& g, VehicleController& c, float seconds) {
    StraightFigures f;
    Vec3 from = c.transform().position();
    float lastKmh = c.speedKmh(), lastMetres = 0;
    for (float t = 0; t < seconds; t += kDt) {
        c.throttleInput = 1;
        c.steerInput = 0;
        g.Steps();
        float now = t + kDt;
        // Crossings between two steps are interpolated, so small gains show.
        float kmh = c.speedKmh(), metres = glm::length(c.transform().position() - from);
        // Only the first crossing counts, as the field is negative until then. A step ending at
        // 10.00 s that went from 99 to 101 km/h gives 10.00 - 0.02 * 1 / 2 = 9.99 s. The lower
        // bound on the divisor prevents a division by zero.
        if (f.zeroTo100S < 0 && kmh >= 100) f.zeroTo100S = now - kDt * (kmh - 100) / std::max(1e-3f, kmh - lastKmh);
        if (f.zeroTo400mS < 0 && metres >= 400)
            f.zeroTo400mS = now - kDt * (metres - 400) / std::max(1e-3f, metres - lastMetres);
        lastKmh = kmh;
        lastMetres = metres;
        f.topSpeedKmh = std::max(f.topSpeedKmh, c.speedKmh());
        f.maxHeatC = std::max(f.maxHeatC, c.engineHeatC());
        for (WheelCollider* w : c.wheels()) f.maxTravelShare = std::max(f.maxTravelShare, w->compression());
    }
    c.throttleInput = 0;
    return f;
}

StopFigures RunBrakeStop(ProvingGround& g, VehicleController& c, float fromKmh) {
    StopFigures f;
    // A car that never gets there returns the defaults, with stopped false.
    if (!RunUpTo(g, c, fromKmh)) return f;
    Vec3 from = c.transform().position();
    float startKmh = c.speedKmh();
    Vec3 heading = Planar(c.transform().forward());
    Vec3 side = Planar(c.transform().right());
    // After 20 s without a stop the figures are still filled in, so a failing test can report
    // them.
    for (float t = 0; t < 20; t += kDt) {
        c.throttleInput = 0;
        c.brakeInput = 1;
        g.Steps();
        // Signed: an automatic box that backs up after the stop does not hide it.
        if (c.forwardSpeedKmh() < 0.5f) {
            f.stopped = true;
            break;
        }
    }
    // Braking distance grows with the square of the speed, so the speed ratio is applied twice
    // below: 40 m from 101 km/h becomes about 39.2 m from 100.
    Vec3 moved = Planar(c.transform().position() - from);
    // Scaled to the asked speed: the run-up overshoots it by up to a step.
    f.distanceM = glm::length(moved) * (fromKmh / startKmh) * (fromKmh / startKmh);
    f.sidewaysM = std::abs(glm::dot(moved, glm::normalize(side)));
    Vec3 now = glm::normalize(Planar(c.transform().forward()));
    // Rounding can push the dot product just past 1, where acos would return NaN; hence the clamp.
    f.headingChangeDeg = std::acos(std::clamp(glm::dot(now, glm::normalize(heading)), -1.0f, 1.0f)) * kRad2Deg;
    f.endKmh = c.speedKmh();
    c.brakeInput = 0;
    return f;
}

GripFigures RunLateralGrip(ProvingGround& g, VehicleController& c) {
    // Only the tyres: the helpers that turn the velocity or damp the yaw are off.
    auto& presets = VehicleSettings::Get().handlingPresets;
    HandlingPreset& preset = presets[static_cast<std::size_t>(VehicleSettings::Get().activePreset)];
    // The preset is edited in place in the shared settings, so this copy must be put back on every
    // way out; the loop leaves only by its end or a break.
    const HandlingPreset kept = preset;
    preset.steeringHelper = 0;
    preset.tractionHelper = 0;
    RunUpTo(g, c, 80);
    GripFigures best;
    float sum = 0, rollSum = 0;
    int n = 0;
    Vec3 lastV = c.rigidbody()->velocity();
    // At a held 80 km/h the wheel winds in slowly until the tyres give up.
    for (float t = 0; t < 16; t += kDt) {
        HoldSpeed(c, 80);
        c.steerInput = std::min(1.0f, t / 16);
        g.Steps();
        Vec3 v = c.rigidbody()->velocity();
        Vec3 a = Planar(v - lastV) / kDt;
        lastV = v;
        // A nearly standing car has no direction to normalise, so a fixed one stands in.
        Vec3 dir = glm::length(Planar(v)) > 1 ? glm::normalize(Planar(v)) : Vec3{0, 0, 1};
        // Removing the part along the travel leaves the cornering part: (8, 0, 2) while moving
        // along z leaves 8 m/s², about 0.82 g.
        sum += glm::length(a - dir * glm::dot(a, dir));
        rollSum += std::asin(std::clamp(std::abs(c.transform().right().y), 0.0f, 1.0f)) * kRad2Deg;
        if (++n == 25) {  // half-second means
            // The roll comes from the same half second as the best grip, not from its own peak. A
            // window cut short by the end of the run is dropped.
            if (sum / n / 9.81f > best.lateralG) best = {sum / n / 9.81f, rollSum / n};
            sum = rollSum = 0;
            n = 0;
        }
        if (std::abs(SlideDeg(c)) > 25) break;  // it let go: a spin is no grip
    }
    c.steerInput = 0;
    c.throttleInput = 0;
    preset = kept;
    return best;
}

FlickFigures RunFlick(ProvingGround& g, VehicleController& c) {
    FlickFigures f;
    RunUpTo(g, c, 70);
    for (int i = 0; i < 20; ++i) {  // 0.4 s: wheel over and the handbrake pulled
        c.throttleInput = 0;
        c.steerInput = 1;
        c.handbrakeInput = 1;
        g.Steps();
        f.peakDeg = std::max(f.peakDeg, std::abs(SlideDeg(c)));
    }
    c.handbrakeInput = 0;
    for (float t = 0; t < 6; t += kDt) {
        c.steerInput = 0;
        c.throttleInput = 0.3f;
        g.Steps();
        float slide = std::abs(SlideDeg(c));
        f.peakDeg = std::max(f.peakDeg, slide);
        if (f.peakDeg >= 90) break;  // round it went
        // The first tenth of a second is skipped, since the tail may still be swinging out from a
        // small angle. The first moment under 5° is kept until a later slide clears it.
        if (slide < 5 && f.recoverS < 0 && t > 0.1f) f.recoverS = t + kDt;
        if (slide >= 5) f.recoverS = -1;  // it must stay recovered
    }
    c.throttleInput = 0;
    return f;
}

HoldFigures RunFlickAndHold(ProvingGround& g, VehicleController& c) {
    HoldFigures f;
    RunUpTo(g, c, 60);
    for (int i = 0; i < 20; ++i) {
        c.throttleInput = 0;
        c.steerInput = 1;
        c.handbrakeInput = 1;
        g.Steps();
    }
    c.handbrakeInput = 0;
    for (float t = 0; t < 4; t += kDt) {
        c.steerInput = 0;
        c.throttleInput = 1;
        g.Steps();
        float slide = std::abs(SlideDeg(c));
        if (slide >= 90) {
            f.spun = true;
            break;
        }
        // Adds up all time inside the band, even if the slide leaves it and returns; 4 s is the
        // most it can reach.
        if (slide >= 10 && slide <= 60) f.heldS += kDt;
    }
    c.throttleInput = 0;
    return f;
}

float RunSteadySteer(ProvingGround& g, VehicleController& c, float steer) {
    RunUpTo(g, c, 60);
    // Starting at 0 means a car that only pushes its nose wide reads 0. In a right turn a slide of
    // -12 counts as 12, and a left turn mirrors the sign.
    float worst = 0;
    for (float t = 0; t < 8; t += kDt) {
        c.steerInput = steer;
        c.throttleInput = 0.5f;
        g.Steps();
        // Tail out: the nose points further into the corner than the car goes.
        worst = std::max(worst, -SlideDeg(c) * (steer >= 0 ? 1.0f : -1.0f));
    }
    c.steerInput = 0;
    c.throttleInput = 0;
    return worst;
}

KeySteerFigures RunKeySteer(ProvingGround& g, VehicleController& c, const DigitalSteeringDesc& desc, float kmh,
                            float seconds) {
    RunUpTo(g, c, kmh);
    for (float t = 0; t < 2; t += kDt) {  // settle on the line
        HoldSpeed(c, kmh);
        c.steerInput = 0;
        g.Steps();
    }
    const Vec3 from = c.transform().position(), ahead = glm::normalize(Planar(c.transform().forward()));
    // Facing +z, this gives +x.
    const Vec3 side{ahead.z, 0, -ahead.x};  // to the right of the line
    auto yawDeg = [&] {
        Vec3 f = glm::normalize(Planar(c.transform().forward()));
        return std::atan2(glm::dot(f, side), glm::dot(f, ahead)) * kRad2Deg;
    };
    KeySteerFigures f;
    float steer = 0;
    for (float t = 0; t < 2 * seconds; t += kDt) {
        // The previous output is fed back in, so the wheel moves gradually from step to step
        // instead of jumping with the key.
        steer = DigitalSteer(steer, t < seconds ? 1.0f : 0.0f, c.speedKmh(), kDt, desc);
        c.steerInput = steer;
        HoldSpeed(c, kmh);
        g.Steps();
        // True for the last step with the key held, whether or not the steps add up exactly to the
        // release time.
        if (t + kDt >= seconds && t < seconds) {
            f.offsetAtReleaseM = glm::dot(c.transform().position() - from, side);
            f.yawAtReleaseDeg = yawDeg();
        }
    }
    f.offsetAfterM = glm::dot(c.transform().position() - from, side);
    f.yawAfterDeg = yawDeg();
    c.steerInput = 0;
    c.throttleInput = 0;
    return f;
}

}  // namespace tt
