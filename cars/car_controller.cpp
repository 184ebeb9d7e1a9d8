/*
 * Runs a car's dashboard, saved state and moving parts from two entry points. Start launches
 * SetUp, which finds the vehicle controller and settles whether this is the player's car; Update
 * relies on both results each frame to turn the needles and pin the detail level. Saving runs on
 * its own timer, and only for cars whose savesPlace was set before Start.
 */
#include "cars/car_controller.h"

#include <cmath>

#include "cars/extras.h"
#include "platform/render/lod_group.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/store/stored_ranges.h"
#include "cars/car_keys.h"

namespace tt {
namespace {
constexpr float kPlaceSavePeriodS = 10;

void Flip(AnimatedPart* part) {
    if (part) part->SetBool("Open", !part->GetBool("Open"));
}
}  // namespace

void CarController::Start() { StartRoutine(SetUp()); }

Routine CarController::SetUp() {
    if (MirrorParent) MirrorParent->SetActive(true);
    car = gameObject().GetComponent<VehicleController>();
    // Decided once, here: a car with no vehicle controller also counts as the player's.
    player = !(car && car->isOpponent);
    if (savesPlace) InvokeRepeating([this] { Save(); }, 0, kPlaceSavePeriodS);
    // The tank's capacity is both the upper bound and the fallback, so a car with no stored fuel
    // starts full.
    if (player && car)
        car->SetFuelLitres(GetFloatIn(SaveStore::Current(), keys::CarFuel(id), {0, car->fuelCapacityLitres},
                                      car->fuelCapacityLitres));
    if (COMWheelie && car) car->wheelieCenterOfMass = COMWheelie;
    co_await Wait(0.5f);
    // Until this point the mirrors show whatever the setting; now the stored choice, FPSCam and
    // player decide.
    SetMirrorOn(true);
}

void CarController::Save() {
    SaveStore& store = SaveStore::Current();
    if (!placeSettled_) {
        store.SetVector3(keys::CarPos(id), transform().position());
        store.SetRotation(keys::CarRot(id), transform().rotation());
    }
    SaveFuel();
}

void CarController::SaveFuel() {
    if (car) SaveStore::Current().SetFloat(keys::CarFuel(id), car->fuelLitres());
}

void CarController::SetMirrorOn(bool on) {
    if (!MirrorParent) return;
    MirrorParent->SetActive(on && FPSCam && SaveStore::Current().GetInt(keys::kMirror, 1) == 1 && player);
}

void CarController::Action_Trunk() { Flip(Trunk); }
void CarController::Action_Doors() { Flip(Doors); }
void CarController::Action_DoorExtra() { Flip(DoorExtra); }

void CarController::Update() {
    if (player) Panel();
    // The car the player drives is always seen whole, shadow included; only
    // a change is passed on, so a pin set by others (a race's near opponent) stays.
    if (!lod_) lod_ = gameObject().GetComponent<LodGroup>();
    bool driven = car && VehicleRegistry::instance && VehicleRegistry::instance->activePlayerVehicle() == car;
    // While no LodGroup is found, pinnedAsPlayer_ stays as it was, so the change is passed on once
    // the group turns up.
    if (lod_ && driven != pinnedAsPlayer_) {
        lod_->PinFullDetail(driven);
        pinnedAsPlayer_ = driven;
    }
}

void CarController::TurnNeedle(GameObject* needle, Quat& rest, float angle) {
    // The rest pose is taken once, on the first frame. (Re-taking it whenever
    // it reads as zero would make a needle authored at rest spin on and on.)
    if (rest == Quat(0, 0, 0, 0)) rest = needle->transform().localRotation;
    Vec3 axis = needleRotateAround == NeedleRotateAround::XAxis   ? kRight
                : needleRotateAround == NeedleRotateAround::YAxis ? kUp
                                                                  : kForward;
    // Turned from the rest pose, not from the last frame's, so angles never add up.
    needle->transform().localRotation = rest * glm::angleAxis(angle * kDeg2Rad, axis);
}

void CarController::Panel() {
    if (car) Panel(car->speedKmh(), car->engineRpm());
}

void CarController::Panel(float kmh, float rpm) {
    if (RPMNeedle) {
        RPM = rpm;
        // 3000 rpm gives -60 degrees at a multiplier of 1.
        TurnNeedle(RPMNeedle, orgRPMRot, RPM / -50.0f * RPMMultiplier);
    }
    if (KMHNeedle) {
        KMH = kmh;
        // One degree per km/h: at 100, a needle resting at 130 degrees about Z stands at 30.
        TurnNeedle(KMHNeedle, orgKMHRot, -(KMH * KMHMultiplier));
    }
    if (KMHDigital) {
        KMH = kmh;
        // Truncated, not rounded: 99.9 shows as 99.
        KMHDigital->text = std::to_string(static_cast<int>(std::trunc(KMH)));
    }
}

}  // namespace tt
