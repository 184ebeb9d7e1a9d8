#include "platform/vehicle/vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/see_through.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tt {

namespace {
// Frame-rate independent approach factor.
float Approach(float sharpness, float dt) { return 1 - std::exp(-sharpness * dt); }

// The rotation whose +Z looks along dir with +Y as near up as it can be.
Quat LookRotation(const Vec3& dir, const Vec3& up) {
    Vec3 right = glm::normalize(glm::cross(std::abs(glm::dot(dir, up)) > 0.9999f ? kForward : up, dir));
    return glm::quat_cast(glm::mat3(right, glm::cross(dir, right), dir));
}

Vec3 Flat(const Vec3& v) {
    Vec3 f{v.x, 0, v.z};
    float l = glm::length(f);
    return l > 1e-4f ? f / l : kForward;
}

// The layers whose colliders a body on `layer` runs into.
std::uint32_t SolidTo(int layer) {
    std::uint32_t mask = 0;
    for (int l = 0; l < 32; ++l)
        if (!Physics::GetIgnoreLayerCollision(layer, l)) mask |= LayerBit(l);
    return mask;
}
// How close to the line of sight a thin thing fades.
constexpr float kSeeThroughRadiusM = 0.4f;

// How far along the ray the camera has a clear view. Only the standing world
// (walls, buildings) stops it: a car passing behind must not shove the camera
// into the back of the player's own, nor a volume the car itself drives
// through (a red light's stop volume), nor a thin post it sees through.
float ClearDistance(const Vec3& from, const Vec3& dir, float maxM, int carLayer) {
    float clear = maxM + 1;
    for (const RaycastHit& hit : Physics::RaycastAll(from, dir, maxM, SolidTo(carLayer))) {
        if (hit.rigidbody || (hit.collider && IsSeeThrough(hit.collider->gameObject()))) continue;
        clear = std::min(clear, hit.distance);
    }
    return clear;
}
}  // namespace

void VehicleCamera::Awake() {}

Camera* VehicleCamera::camera() const { return gameObject().GetComponentInChildren<Camera>(true); }

void VehicleCamera::SetTarget(VehicleController* vehicle) {
    bool changed = vehicle != target_;
    target_ = vehicle;
    if (changed) Snap();
}

void VehicleCamera::ForgetTarget(VehicleController* vehicle) {
    if (target_ == vehicle) target_ = nullptr;
}

void VehicleCamera::ResetTarget() { Snap(); }

void VehicleCamera::ToggleInsideView() {
    mode = mode == CameraMode::Chase ? CameraMode::Inside : CameraMode::Chase;
    orbitYaw_ = orbitPitch_ = 0;
    Snap();
}

void VehicleCamera::NextView() {
    if (!offersTopDown || mode == CameraMode::Chase) {
        ToggleInsideView();
        return;
    }
    mode = mode == CameraMode::Inside ? CameraMode::TopDown : CameraMode::Chase;
    orbitYaw_ = orbitPitch_ = 0;
    Snap();
}

// Straight down over the car, its nose towards the top of the screen, so
// the painted lines and what stands round the car read as on a plan.
void VehicleCamera::FollowFromAbove(const Transform& car, Camera* cam) {
    Vec3 heading = Flat(car.forward());
    transform().SetPosition(car.position() + heading * topDownAheadM + kUp * topDownHeightM);
    transform().SetRotation(LookRotation(-kUp, heading));
    if (cam) cam->fieldOfView = baseFieldOfView;
    FadeBetween(transform().position(), transform().position(), 0);
}

void VehicleCamera::Look(float yawDeg, float pitchDeg) {
    orbitYaw_ = std::fmod(orbitYaw_ + yawDeg, 360.0f);
    orbitPitch_ = std::clamp(orbitPitch_ + pitchDeg, -30.0f, 60.0f);
    idleLook_ = 0;
}

void VehicleCamera::Snap() {
    snapped_ = false;
    if (!target_) return;
    const Transform& t = target_->transform();
    Vec3 back = Flat(t.forward());
    transform().SetPosition(t.position() - back * distanceM + kUp * heightM);
    transform().LookAt(t.position() + kUp * 0.8f);
    lastTargetPosition_ = t.position();
    snapped_ = true;
}

void VehicleCamera::LateUpdate() {
    if (!target_ || target_->destroyed()) return;
    float dt = GameTime().deltaTime;
    if (dt <= 0) return;
    // Right stick looks around; the view drifts back behind the car when left alone.
    float sx = Input::GetAxis(GamepadAxis::RightX), sy = Input::GetAxis(GamepadAxis::RightY);
    if (std::abs(sx) > 0.15f || std::abs(sy) > 0.15f) Look(sx * 120 * dt, -sy * 80 * dt);
    if (Input::GetKeyDown(Key::C) || Input::GetButtonDown(GamepadButton::Y)) NextView();
    idleLook_ += dt;
    if (idleLook_ > 1.5f) {
        float k = Approach(2.5f, dt);
        orbitYaw_ = orbitYaw_ > 180 ? orbitYaw_ - 360 : (orbitYaw_ < -180 ? orbitYaw_ + 360 : orbitYaw_);
        orbitYaw_ -= orbitYaw_ * k;
        orbitPitch_ -= orbitPitch_ * k;
    }
    const Transform& t = target_->transform();
    Camera* cam = camera();
    float speed = target_->speedKmh();
    if (mode == CameraMode::TopDown) {
        FollowFromAbove(t, cam);
        return;
    }
    if (mode == CameraMode::Inside) {
        transform().SetPosition(t.TransformPoint(insideOffset));
        transform().SetRotation(t.rotation() * Euler(orbitPitch_, orbitYaw_, 0));
        if (cam) cam->fieldOfView = baseFieldOfView + 10;
        FadeBetween(transform().position(), transform().position(), 0);  // nothing in the way inside
        return;
    }
    if (!snapped_) Snap();
    // Behind the car's heading; in reverse the view stays behind, not ahead.
    Vec3 heading = Flat(t.forward());
    Quat orbit = glm::angleAxis(orbitYaw_ * kDeg2Rad, kUp);
    Vec3 back = orbit * heading;
    float pitchLift = std::sin(orbitPitch_ * kDeg2Rad) * distanceM;
    float dist = distanceM + std::clamp(speed / 200.0f, 0.0f, 1.0f) * 1.2f;
    Vec3 desired = t.position() - back * dist + kUp * (heightM + pitchLift);
    // Walls and buildings between the car and the camera pull it in.
    {
        Vec3 from = t.position() + kUp * 1.2f;
        Vec3 ray = desired - from;
        float len = glm::length(ray);
        float clear = len > 0.5f ? ClearDistance(from, ray / len, len + 0.3f, target_->gameObject().layer) : len + 1;
        if (clear <= len + 0.3f) desired = from + ray / len * std::max(1.0f, clear - 0.3f);
    }
    // The camera travels with the car and only its place around the car is
    // smoothed, so at speed it does not trail off and the car stays a
    // readable size on screen.
    Vec3 carMoved = t.position() - lastTargetPosition_;
    lastTargetPosition_ = t.position();
    Vec3 pos = glm::mix(transform().position() + carMoved, desired, Approach(followSharpness, dt));
    // Between half and one and a half times the distance (hard braking, a launch).
    Vec3 fromCar = pos - t.position();
    float l = glm::length(fromCar);
    if (l > 1e-3f) pos = t.position() + fromCar / l * std::clamp(l, dist * 0.5f, dist * 1.5f);
    transform().SetPosition(pos);
    Vec3 focus = t.position() + kUp * 0.9f;
    FadeBetween(pos, focus, kSeeThroughRadiusM);
    Quat want = LookRotation(glm::normalize(focus - pos), kUp);
    transform().SetRotation(glm::slerp(transform().rotation(), want, Approach(lookSharpness, dt)));
    if (cam) {
        float fov = baseFieldOfView + speedFieldOfView * std::clamp(speed / 220.0f, 0.0f, 1.0f);
        cam->fieldOfView += (fov - cam->fieldOfView) * Approach(3, dt);
    }
}

}  // namespace tt
