// The driving camera: follows the player's vehicle from behind with
// smoothing, can look around (drag, right stick, mouse), and has an inside
// view; a scene can offer a view from straight above the car as well (the
// parking lots). Sits on the camera rig; a render Camera is on the rig or
// below it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class VehicleController;
class Camera;

enum class CameraMode { Chase = 0, Inside = 1, TopDown = 2 };

class VehicleCamera : public Component {
public:
    float distanceM = 6.0f;
    float heightM = 2.0f;
    float followSharpness = 6;  // how fast the position catches up, 1/s
    float lookSharpness = 10;
    float baseFieldOfView = 55;
    float speedFieldOfView = 12;   // added at high speed
    Vec3 insideOffset{-0.35f, 1.1f, 0.05f};  // driver's eye in the car's space
    CameraMode mode = CameraMode::Chase;
    // The view from above, in the cycle after the inside view when offered.
    bool offersTopDown = false;
    float topDownHeightM = 14;
    float topDownAheadM = 1.5f;  // looks a little ahead of the car, where it goes

    VehicleController* target() const { return target_; }
    // Refocuses on a vehicle (jumps to it when it is a different one).
    void SetTarget(VehicleController* vehicle);
    void ForgetTarget(VehicleController* vehicle);
    // Snaps behind the current target (after a trailer couples, a tow…).
    void ResetTarget();
    void ToggleInsideView();
    // The next view: chase, inside, then from above where the scene offers it
    // (the camera button and C or the pad's Y).
    void NextView();
    // Look-around input: yaw and pitch offsets in degrees per call.
    void Look(float yawDeg, float pitchDeg);

    Camera* camera() const;

    void Awake() override;
    void LateUpdate() override;

private:
    void Snap();
    void FollowFromAbove(const Transform& car, Camera* cam);
    VehicleController* target_ = nullptr;
    float orbitYaw_ = 0, orbitPitch_ = 0;
    float idleLook_ = 0;
    bool snapped_ = false;
    Vec3 velocityFiltered_{0, 0, 0};
    Vec3 lastTargetPosition_{0, 0, 0};
};

}  // namespace tt
