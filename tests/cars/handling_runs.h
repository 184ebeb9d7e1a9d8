// Test drives of the catalogue cars on a flat proving ground: the runs a
// demanding player makes (launch, top speed, full-brake stops, a steady
// circle, a handbrake flick, steady steering), shared by the handling tests
// and the handling bench. Headless, real physics, the real car templates.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/vehicle/digital_steering.h"

namespace tt {

class PhysicsWorld;
class SaveStore;
class VehicleController;
class VehicleRegistry;

enum class HandlingPresetId { Grip = 0, Sport = 1, Drift = 2 };

class ProvingGround {
public:
    ProvingGround();  // registers the car templates, opens a scratch save store
    ~ProvingGround();
    ProvingGround(const ProvingGround&) = delete;
    ProvingGround& operator=(const ProvingGround&) = delete;

    // Stores stock or every top level (and the turbo where it is offered),
    // instances the drivable car standing at `at`, registers it as the
    // player's with the engine running and lets it settle.
    VehicleController& Spawn(int carId, bool upgraded, HandlingPresetId preset, Vec3 at = {0, 0.05f, 0});
    // Stores one level of one performance list, the rest stock.
    void StoreLevels(int carId, bool upgraded);
    void StoreLevel(int carId, const char* list, int level);
    VehicleController& SpawnStored(int carId, HandlingPresetId preset, Vec3 at = {0, 0.05f, 0});
    void Remove();  // the spawned car
    void Steps(int n = 1);
    VehicleController& car() { return *car_; }

    // Straight lane along +z from z = -10000; the pad around the origin.
    static constexpr float kLaneStartZ = -10000;

private:
    Engine engine_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::filesystem::path dir_;
    std::unique_ptr<SaveStore> store_;
    VehicleRegistry* registry_ = nullptr;
    VehicleController* car_ = nullptr;
};

struct StraightFigures {
    float zeroTo100S = -1;   // -1: never reached
    float zeroTo400mS = -1;
    float topSpeedKmh = 0;   // reached in 60 s
    float maxHeatC = 0;
    float maxTravelShare = 0;  // deepest suspension compression, 0 … 1 of the travel
};
// Full throttle for 60 s from a standstill on the straight lane.
StraightFigures RunStraight(ProvingGround& g, VehicleController& c, float seconds = 60);

struct StopFigures {
    bool stopped = false;    // below 0.5 km/h within 20 s
    float distanceM = 0;
    float headingChangeDeg = 0;
    float sidewaysM = 0;     // off the line it was braked on
    float endKmh = 0;
};
// From a standstill on the lane: full throttle to `fromKmh`, then full brake.
StopFigures RunBrakeStop(ProvingGround& g, VehicleController& c, float fromKmh);

struct GripFigures {
    float lateralG = 0;  // peak steady lateral acceleration
    float rollDeg = 0;   // body roll at that peak
};
// On a tightening circle at 80 km/h, with the steering and traction helpers
// off so that only the tyres count.
GripFigures RunLateralGrip(ProvingGround& g, VehicleController& c);

struct FlickFigures {
    float peakDeg = 0;       // largest slide angle
    float recoverS = -1;     // from letting go until the slide is under 5°; -1: never (a spin)
};
// At 70 km/h: a handbrake flick, then the wheel straight with a little gas.
FlickFigures RunFlick(ProvingGround& g, VehicleController& c);

// After the flick, full throttle with the wheel straight (the preset's
// counter-steer catches the slide): how long the slide holds between 10° and
// 60°, in seconds, and whether it went round.
struct HoldFigures {
    float heldS = 0;
    bool spun = false;
};
HoldFigures RunFlickAndHold(ProvingGround& g, VehicleController& c);

// At 60 km/h: steady steering and half throttle for 8 s; the largest angle
// by which the tail steps out, in degrees (a spin reads 90 or more).
float RunSteadySteer(ProvingGround& g, VehicleController& c, float steer);

// At `kmh`: a key held full right for `seconds` through the key steering of
// `desc`, the speed held, then let go for as long again. Offsets are sideways
// from the line the car was on, in metres; yaw in degrees.
struct KeySteerFigures {
    float offsetAtReleaseM = 0;
    float yawAtReleaseDeg = 0;
    float offsetAfterM = 0;  // once the wheel is back, as long again later
    float yawAfterDeg = 0;
};
KeySteerFigures RunKeySteer(ProvingGround& g, VehicleController& c, const DigitalSteeringDesc& desc, float kmh = 60,
                            float seconds = 1);

}  // namespace tt
