// The workshop's orbit camera: one finger (or the mouse) turns it round the
// car, two fingers (or the wheel) zoom. A menu for one area of the car glides
// it to that area's focus point with its own limits, and switches off the
// lift arms that would hide the area; without a focus the arm nearest the
// camera hides by itself.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace tt {

class Camera;

// A focus point; the object's name is the menu type it serves ("spoiler", "sound"…).
class Focus : public Component {
public:
    int minHorizontal = 0, maxHorizontal = 0, minVertical = -2, maxVertical = 40;
    bool noLimitX = true, littleZoom = false;
    bool CarLiftFL = true, CarLiftFR = true, CarLiftRL = true, CarLiftRR = true;
    // Looks down this steeply (degrees) in place of the pitch its limits give:
    // a trunk is looked into from above.
    std::optional<float> pitch;
};

class CameraOficina : public Component {
public:
    GameObject* lastFocus = nullptr;  // the smoothed pivot
    GameObject* focus = nullptr;      // the pivot's target
    GameObject* car = nullptr;        // found by the tag "Player" when empty
    int minHorizontal = 0, maxHorizontal = 0, minVertical = -2, maxVertical = 40;
    bool noLimitX = true, littleZoom = false;
    float distance = 6.4f, lerpDistance = 6.4f;
    Vec3 rotationVector{10, 225, 0};  // target pitch (x) and yaw (y), degrees
    float myAngel = 225, lerpRotationX = 10;
    float MaxZoom = 12, MinZoom = 4;
    bool newZoom = false;
    float minFov = 30, maxFov = 80;
    bool RotPermitida = false, ZoomPermitido = false;
    int DedoAtual = 0;
    bool BlockCarLift = true, CantBlock = false;
    GameObject *CarLift_FL = nullptr, *CarLift_FR = nullptr, *CarLift_RL = nullptr, *CarLift_RR = nullptr;
    Camera* cam = nullptr;
    float pivotHeight = 0.7f;  // the car's pivot above its origin

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void ResetFocus();
    void SetupFocus(const Focus& next);
    // SetupFocus with the focus point moved to the middle of `part`, the box
    // (world space) the part takes on this car: the view goes to where the
    // part really is, whatever the car's size.
    void SetupFocus(Focus& next, const Bounds& part);
    // Moves the active focus point onto another part's box without turning
    // the view (a preview of another model in the same list).
    void FollowPart(const Bounds& part);
    // Turns the targets by a pointer movement (pixels) over dt seconds.
    void Rotate(float dx, float dy, float dt);
    // Zooms by a pinch amount p (pixels the fingers closed).
    void Zoom(float p);
    // The arm the camera angle hides (0 FL, 1 FR, 2 RL, 3 RR), or -1.
    static int HiddenArm(float yaw);

private:
    void ReadTouches(float dt);
    void ApplyArmRule();
    GameObject* carPivot_ = nullptr;
    float lastPinch_ = -1;
};

}  // namespace tt
