// The vehicle controller: one per driven car. It is built from the car's
// parts (engine, clutch, gearbox, differential, brakes, fuel tank, boost) and
// drives the car's WheelColliders every physics step from its inputs.
//
// Units are in the names: Nm, km/h, rpm, litres, seconds (S), degrees (Deg).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/vehicle/car_boost.h"
#include "platform/vehicle/car_brakes.h"
#include "platform/vehicle/car_clutch.h"
#include "platform/vehicle/car_differential.h"
#include "platform/vehicle/car_drive_desc.h"
#include "platform/vehicle/car_engine.h"
#include "platform/vehicle/car_fuel_tank.h"
#include "platform/vehicle/car_gearbox.h"

namespace tt {

class Rigidbody;
class WheelCollider;
class Towable;
class EngineSound;
struct HandlingPreset;

enum class DriveType { FWD, RWD, AWD };

class VehicleController : public Component {
public:
    // ---- authored: the car's wheels and body ----
    WheelCollider* frontLeft = nullptr;
    WheelCollider* frontRight = nullptr;
    WheelCollider* rearLeft = nullptr;
    WheelCollider* rearRight = nullptr;
    DriveType driveType = DriveType::RWD;
    Transform* centerOfMass = nullptr;         // optional COM point; else the body's own
    Transform* wheelieCenterOfMass = nullptr;  // COM point used under hard launches (wheelies)
    int gearCount = 6;
    // How the car is built to drive; read when the car starts.
    CarDriveDesc drive;

    // ---- set by the game (tuning levels, races) ----
    // Torque and brake are ratings on the catalogue's scale; the description
    // turns them into newton metres at the crank and at each wheel.
    float maxTorqueNm = 150;      // engine's peak torque rating
    float maxSpeedKmh = 220;      // top speed: the drive fades out here
    float clutchInertiaS = 0.3f;  // time for the clutch to close after a change or launch
    float gearShiftDelayS = 0.25f;
    float brakeTorqueNm = 2000;   // per wheel at full pedal, rating
    bool useTurbo = false;
    bool useNitrous = false;
    float fuelCapacityLitres = 50;
    float fuelKmPerLitre = 11;     // the car's stated consumption at a light cruise
    float maxReverseSpeedKmh = 30;     // the drive fades out here in reverse
    float maxSteerAngleDeg = 38;       // at standstill
    float highSpeedSteerAngleDeg = 8;  // at highSpeedSteerAtKmh and above
    float highSpeedSteerAtKmh = 160;

    // ---- switches ----
    bool canControl = true;        // the player's inputs drive it
    bool automaticGear = true;
    bool isOpponent = false;       // a race opponent: no player state, random looks
    bool autoRun = false;          // full throttle by itself
    bool autoBrake = false;        // with autoRun: throttle off, full handbrake
    bool absEnabled = true, espEnabled = true, tcsEnabled = true;  // the preset may turn them off

    // ---- inputs, 0 … 1 (steer −1 … 1); written by the controls or the game ----
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    bool nitrousInput = false;
    bool hornInput = false;  // held: the horn sounds

    // The coupled trailer (set by the trailer when it couples, cleared when it lets go).
    Towable* trailer = nullptr;

    // A hold by a place (a fuel station, an entry zone, a house): no gas, no
    // brake pedal, the handbrake on, whatever the driver's controls ask, until
    // every holder has let go. Holding twice by the same holder counts once.
    void Hold(const void* holder);
    void Release(const void* holder);
    bool held() const { return !holders_.empty(); }

    // ---- state ----
    float speedKmh() const { return speedKmh_; }        // ground speed, never negative
    float forwardSpeedKmh() const { return fwdKmh_; }   // signed along the heading
    float engineRpm() const { return engine_.rpm; }
    float maxEngineRpm() const { return drive.maxRpm; }
    float idleRpm() const { return drive.idleRpm; }
    float engineHeatC() const { return engine_.heatC; }
    bool engineRunning() const { return engine_.running(); }
    bool engineStarting() const { return engine_.starting(); }
    int currentGear() const { return gearbox_.gear(); }    // 0 = first gear
    int direction() const { return gearbox_.direction(); } // +1 forward, −1 reverse
    bool neutralGear() const { return gearbox_.neutral(); }
    bool changingGear() const { return gearbox_.shifting(); }
    const std::vector<GearRatio>& gears() const { return gearbox_.gears; }
    int NumberOfGears() const { return static_cast<int>(gearbox_.gears.size()); }
    float fuelLitres() const { return tank_.litres(); }
    void SetFuelLitres(float litres);  // kept within 0 … capacity
    float nitrousLeft() const { return boost_.nitrousLeft(); }
    float turboPressure() const { return boost_.turboPressure(); }
    bool absActing() const { return brakes_.absActing; }
    bool espActing() const { return brakes_.espActing; }
    bool tcsActing() const { return brakes_.tcsActing; }
    bool parkBrakeOn() const { return handbrakeInput > 0.1f; }
    // Angle between the heading and the direction of travel, radians; positive
    // when the car slides towards its right. 0 below walking pace or in reverse.
    float driftAngleRad() const { return driftAngle_; }
    // The tuned torque with a running shift boost on top.
    float currentTorqueNm() const { return maxTorqueNm * shiftBoostFactor_; }

    // ---- operations ----
    void StartEngine(bool instant = false);  // refuses on an empty tank
    void KillEngine();
    void ShiftUp();
    void ShiftDown();
    void ShiftToReverse();
    // After a rated upshift: +1 gives 4/3 of the torque, 0 none, −1 one third, for 2 s.
    void ShiftBoost(int rating);
    bool shiftBoostRunning() const { return boostRoutine_.value != 0; }
    // Rebuilds the gear ratios after changing maxSpeedKmh, gearCount or the rpm limits.
    void RebuildGears();

    Rigidbody* rigidbody() const { return body_; }
    std::vector<WheelCollider*> wheels() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;  // feeds the car's EngineSound, when it has one
    void OnDestroy() override;

private:
    void ApplyDescription();
    void ApplyTuning();
    void ReadBody(float dt);
    void UpdateEngine(float dt);
    void AutomaticGearbox();
    void DriveWheels(float dt);
    void Steer(float dt);
    float Wheelbase() const;
    void Assists(float dt, const HandlingPreset& preset);
    void ApplyAeroAndAntiRoll();
    void UpdateWheelieCom();
    std::vector<WheelCollider*> DrivenWheels() const;
    float RpmInGear(int gear) const;
    // The pedal that drives the car the way its gear points: in automatic
    // reverse that is the brake pedal.
    float DriveDemand() const;
    float BrakeDemand() const;  // the pedal that brakes: in automatic reverse, the gas
    Routine BoostRoutine();

    CarEngine engine_;
    CarClutch clutch_;
    CarGearbox gearbox_;
    CarDifferential diff_;
    CarBrakes brakes_;
    CarFuelTank tank_;
    CarBoost boost_;
    Rigidbody* body_ = nullptr;
    EngineSound* sound_ = nullptr;
    float speedKmh_ = 0, fwdKmh_ = 0, driftAngle_ = 0;
    float steerSmoothed_ = 0;
    float shiftBoostFactor_ = 1;  // over the tuned torque while a shift boost runs
    RoutineId boostRoutine_{};
    float builtForSpeed_ = -1, builtForRpm_ = -1;
    int builtGears_ = -1;
    float launchTimer_ = 0;
    Vec3 lastPos_{0, 0, 0};
    bool havePos_ = false;
    float freeRevRpm_ = 900;
    float pedalGas_ = 0;
    bool wheelieOn_ = false;
    Vec3 restCom_{0, 0, 0};
    std::vector<float> baseSideStiffness_, baseFwdStiffness_;
    std::vector<const void*> holders_;
};

}  // namespace tt
