/*
 * Runs an orbit camera by keeping targets and eased values apart. Touches, wheel, stick and keys
 * only change the targets (rotationVector, distance, or the field of view with newZoom), and
 * SetupFocus or ResetFocus replace them when the view changes. Update glides lastFocus toward the
 * focus object; LateUpdate eases yaw, pitch and distance toward their targets and places the
 * camera from them. Start has to run first, since it creates the pivots the rest works on.
 */
#include "garage/workshop_cameras.h"

#include <algorithm>
#include <cmath>

#include "cars/inside_camera.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace tt {

void CameraOficina::Start() {
    if (!car) car = engine().FindWithTag("Player");
    if (!cam) cam = gameObject().GetComponent<Camera>();
    if (!lastFocus) lastFocus = &engine().CreateObject("CameraPivot");
    // The car's origin is on the floor; the camera looks at its middle.
    carPivot_ = &engine().CreateObject("CarPivot", car);
    // A child of the car, so the pivot goes with it when it moves.
    carPivot_->transform().localPosition = {0, pivotHeight, 0};
    lastFocus->transform().localPosition = carPivot_->transform().position();
    ResetFocus();
    // Copying the targets into the eased values makes the first frame start in place instead of
    // gliding in from the defaults.
    lerpDistance = distance;
    myAngel = rotationVector.y;
    lerpRotationX = rotationVector.x;
}

// Back to the free orbit round the car. Distance lands midway, 4 + (12 - 4) * 0.5 = 8 with the
// default zoom range. The zero yaw limits have no effect while noLimitX is set, and clearing
// CantBlock hands the arms back to ApplyArmRule.
void CameraOficina::ResetFocus() {
    noLimitX = true;
    littleZoom = false;
    focus = carPivot_ ? carPivot_ : car;
    minHorizontal = maxHorizontal = 0;
    minVertical = -2;
    maxVertical = 40;
    distance = MinZoom + (MaxZoom - MinZoom) * 0.5f;
    float parentYaw = gameObject().parent() ? gameObject().parent()->transform().localEulerAngles().y : 0;
    rotationVector = {10, parentYaw + 225, 0};
    CantBlock = false;
}

void CameraOficina::SetupFocus(const Focus& f) {
    // FollowPart moves this object later, so the pointer has to be a non-const one.
    focus = &const_cast<GameObject&>(f.gameObject());
    minHorizontal = f.minHorizontal, maxHorizontal = f.maxHorizontal;
    minVertical = f.minVertical, maxVertical = f.maxVertical;
    noLimitX = f.noLimitX, littleZoom = f.littleZoom;
    CantBlock = true;
    const std::pair<GameObject*, bool> arms[] = {
        {CarLift_FL, f.CarLiftFL}, {CarLift_FR, f.CarLiftFR}, {CarLift_RL, f.CarLiftRL}, {CarLift_RR, f.CarLiftRR}};
    for (auto [arm, on] : arms)
        if (arm) arm->SetActive(on);
    // Limited views start at the middle yaw and a fifth of the summed pitch limits, in whole
    // numbers: 240 to 300 and -2 to 30 give yaw 270 and pitch 28 / 5 = 5.
    if (noLimitX) rotationVector = {10, 270, 0};
    else
        rotationVector = {static_cast<float>((minVertical + maxVertical) / 5),
                          static_cast<float>((minHorizontal + maxHorizontal) / 2), 0};
    if (f.pitch) rotationVector.x = *f.pitch;
    float lo = littleZoom ? MinZoom * 0.5f : MinZoom, hi = littleZoom ? MaxZoom * 0.5f : MaxZoom;
    // A quarter into the range: 6 for the default 4 to 12, or 3 when littleZoom halves it to 2 to
    // 6.
    distance = lo + (hi - lo) * 0.25f;
}

void CameraOficina::SetupFocus(Focus& f, const Bounds& part) {
    f.transform().SetPosition(part.center);
    SetupFocus(f);
}

void CameraOficina::FollowPart(const Bounds& part) {
    // In the free orbit focus is the car's own pivot; moving that would leave the orbit off centre
    // after the menu closes.
    if (focus && focus != carPivot_ && focus->GetComponent<Focus>()) focus->transform().SetPosition(part.center);
}

void CameraOficina::Rotate(float dx, float dy, float dt) {
    rotationVector.y += dt * dx * 4;
    if (!noLimitX) rotationVector.y = std::clamp(rotationVector.y, float(minHorizontal), float(maxHorizontal));
    rotationVector.x = std::clamp(rotationVector.x - dt * dy * 4, float(minVertical), float(maxVertical));
}

// Positive p moves away or widens the view: fingers closing by 100 pixels add 0.7 to distance.
// littleZoom takes precedence over newZoom.
void CameraOficina::Zoom(float p) {
    if (littleZoom) distance = std::clamp(distance + p * 0.007f, MinZoom * 0.5f, MaxZoom * 0.5f);
    else if (newZoom && cam) cam->fieldOfView = std::clamp(cam->fieldOfView + p * 0.03f, minFov, maxFov);
    else distance = std::clamp(distance + p * 0.007f, MinZoom, MaxZoom);
}

void CameraOficina::ReadTouches(float dt) {
    int n = Input::touchCount();
    if (n < 1 || n > 2) return;
    for (int i = 0; i < n; ++i) {
        const Touch& t = Input::GetTouch(i);
        // The first touch off the UI turns the camera and a second one allows the pinch. Lifting
        // the turning finger stops the turn until a new touch begins.
        if (t.phase == TouchPhase::Began && !Input::IsPointerOverUI(t.fingerId)) {
            if (RotPermitida) ZoomPermitido = true;
            else RotPermitida = true, DedoAtual = i;
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            ZoomPermitido = false;
            lastPinch_ = -1;
            if (i == DedoAtual) RotPermitida = false;
            else if (i == 0 && DedoAtual == 1) DedoAtual = 0;
        }
    }
    if (ZoomPermitido && n == 2) {
        float now = glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position);
        // Position minus deltaPosition is where each finger was before, so the pinch needs no
        // distance kept between frames.
        float before = glm::length((Input::GetTouch(0).position - Input::GetTouch(0).deltaPosition) -
                                   (Input::GetTouch(1).position - Input::GetTouch(1).deltaPosition));
        Zoom(before - now);
    } else if (RotPermitida && DedoAtual < n) {
        Vec2 d = Input::GetTouch(DedoAtual).deltaPosition;
        Rotate(d.x, d.y, dt);
    }
}

void CameraOficina::Update() {
    float dt = engine().time().deltaTime;
    if (lastFocus && focus) {
        Vec3 p = lastFocus->transform().position();
        // Covers 3 * dt of the remaining way, 5% at 60 frames a second. The clamp stops a frame
        // longer than a third of a second from overshooting.
        lastFocus->transform().localPosition = p + (focus->transform().position() - p) * std::clamp(3 * dt, 0.0f, 1.0f);
    }
    ReadTouches(dt);
    // The desktop's wheel zooms; the right stick or Q / E and R / F turn.
    if (float s = Input::mouseScrollDelta()) Zoom(s * 60);
    float sx = Input::GetAxis(GamepadAxis::RightX) + (Input::GetKey(Key::E) ? 1.f : 0.f) - (Input::GetKey(Key::Q) ? 1.f : 0.f);
    float sy = Input::GetAxis(GamepadAxis::RightY) + (Input::GetKey(Key::R) ? 1.f : 0.f) - (Input::GetKey(Key::F) ? 1.f : 0.f);
    // dt * 25 * 4 in Rotate makes a full stick turn 100 degrees a second; the 0.15 threshold
    // ignores a stick resting slightly off centre.
    if (std::abs(sx) > 0.15f || std::abs(sy) > 0.15f) Rotate(sx * 25, sy * 25, dt);
    if (BlockCarLift && !CantBlock) ApplyArmRule();
}

// Each range is the quarter where the camera stands over that corner: 225 looks from the front
// right and gives 1. In the gaps between, near the straight views, no arm is hidden.
int CameraOficina::HiddenArm(float a) {
    if (a > 20 && a < 80) return 2;
    if (a > 100 && a < 170) return 0;
    if (a > 190 && a < 260) return 1;
    if (a > 280 && a < 350) return 3;
    return -1;
}

// Goes by the eased yaw, so an arm switches when the picture gets there, not when the target does.
// The array order must match HiddenArm's numbers; -1 matches none and shows all four.
void CameraOficina::ApplyArmRule() {
    int hidden = HiddenArm(myAngel);
    GameObject* arms[] = {CarLift_FL, CarLift_FR, CarLift_RL, CarLift_RR};
    for (int i = 0; i < 4; ++i)
        if (arms[i]) arms[i]->SetActive(i != hidden);
}

void CameraOficina::LateUpdate() {
    if (!lastFocus) return;
    float k = std::clamp(4 * engine().time().deltaTime, 0.0f, 1.0f);
    // HiddenArm compares against angles between 20 and 350, so a yaw that passes either end of the
    // circle restarts at the other.
    if (myAngel > 360) myAngel = 0;
    if (myAngel < 0) myAngel = 360;
    myAngel = EaseAngle(myAngel, rotationVector.y, k);
    lerpRotationX += (rotationVector.x - lerpRotationX) * k;
    lerpDistance += (distance - lerpDistance) * k;
    Vec3 pivot = lastFocus->transform().position();
    Vec3 dir = Euler(lerpRotationX, myAngel, 0) * kForward;
    // Stepping back against the view direction: at yaw 0 the camera looks along +z and so stands
    // behind the car.
    transform().localPosition = pivot - dir * lerpDistance;
    transform().LookAt(pivot);
}

}  // namespace tt
