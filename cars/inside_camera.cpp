/*
 * Pointer and stick input only move the clamped target angles, through Look; Update then carries
 * the camera's local pitch and yaw part of the way there, so the view keeps gliding after input
 * stops.
 */
#include "cars/inside_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/input.h"

namespace tt {

// The result is not wrapped: from 350 to 10, fmod leaves -340, adding 360 gives 20, and a share of
// 0.5 returns 360.
float EaseAngle(float current, float target, float t) {
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    return current + d * t;
}

void CamInternaOficina::Awake() {
    if (!cam) cam = &gameObject();
}

void CamInternaOficina::Look(float dx, float dy, float dt) {
    NovaYRot = std::clamp(NovaYRot + dx * 5 * dt, minX, maxX);
    NovaXRot = std::clamp(NovaXRot - dy * 5 * dt, minY, maxY);
}

void CamInternaOficina::Update() {
    if (!cam || !cam->activeInHierarchy()) return;
    float dt = engine().time().deltaTime;
    int n = Input::touchCount();
    if (n == 1 || n == 2)
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Moved && !Input::IsPointerOverUI(t.fingerId))
                Look(t.deltaPosition.x, t.deltaPosition.y, dt);
    // The right stick looks around at the pace of a brisk finger.
    float sx = Input::GetAxis(GamepadAxis::RightX), sy = Input::GetAxis(GamepadAxis::RightY);
    if (std::abs(sx) > 0.15f || std::abs(sy) > 0.15f) Look(sx * 30, sy * 30, dt);
    Vec3 e = cam->transform().localEulerAngles();
    // Capping the share at 1 keeps a long frame from overshooting the target.
    float k = std::clamp(4 * dt, 0.0f, 1.0f);
    cam->transform().SetLocalEulerAngles({EaseAngle(e.x, NovaXRot, k), EaseAngle(e.y, NovaYRot, k), e.z});
}

}  // namespace tt
