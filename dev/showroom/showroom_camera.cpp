/*
 * Turns player input into an orbit around one of several stands. The index current ties it
 * together: input changes it, then the caption, the detail pins and the orbit's target follow it.
 * LateUpdate does this in one frame, so a step shows its caption at once while the pivot glides
 * over. Start puts the camera in place without a glide.
 */
#include "dev/showroom/showroom_camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/lod_group.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace tt {

void ShowroomCamera::Step(int delta) {
    if (stands.empty()) return;
    int n = static_cast<int>(stands.size());
    // The second modulo keeps the index in range for negative steps, since C++ keeps the sign:
    // with 5 stands, 0 - 1 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4.
    current = ((current + delta) % n + n) % n;
}

void ShowroomCamera::Start() {
    if (!stands.empty()) pivot = stands[static_cast<size_t>(current)]->transform().position() + Vec3(0, 0.7f, 0);
    Place(1);
}

void ShowroomCamera::ReadInput() {
    auto down = [](Key k, GamepadButton g) { return Input::GetKeyDown(k) || Input::GetButtonDown(g); };
    if (Input::GetKeyDown(Key::Right) || down(Key::D, GamepadButton::RightShoulder)) Step(1);
    if (Input::GetKeyDown(Key::Left) || down(Key::A, GamepadButton::LeftShoulder)) Step(-1);
    for (int k = 0; k < 10; ++k)
        if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Num0) + k)) && k < static_cast<int>(stands.size()))
            current = k;
    // Unscaled time keeps the orbit and zoom speeds independent of the game's time scale.
    float dt = GameTime().unscaledDeltaTime;
    if (Input::GetKey(Key::Up)) pitch += 40 * dt;
    if (Input::GetKey(Key::Down)) pitch -= 40 * dt;
    if (Input::GetKey(Key::Q)) yaw += 60 * dt;
    if (Input::GetKey(Key::E)) yaw -= 60 * dt;
    // The gamepad's right stick orbits, the triggers zoom.
    yaw -= Input::GetAxis(GamepadAxis::RightX) * 90 * dt;
    pitch += Input::GetAxis(GamepadAxis::RightY) * 50 * dt;
    distance += (Input::GetAxis(GamepadAxis::TriggerLeft) - Input::GetAxis(GamepadAxis::TriggerRight)) * 6 * dt;
    distance -= Input::mouseScrollDelta() * 0.8f;
    if (Input::touchCount() > 0 && !Input::IsPointerOverUI(Input::GetTouch(0).fingerId)) {
        const Touch& t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) {
            dragged_ = false;
            tapTime_ = 0;
        }
        tapTime_ += dt;
        // Stays set until the next touch begins, so a drag that returns to its starting point does
        // not count as a tap.
        if (glm::length(t.position - t.startPosition) > 12) dragged_ = true;
        if (t.phase == TouchPhase::Moved) {
            yaw += t.deltaPosition.x * 0.3f;
            pitch -= t.deltaPosition.y * 0.2f;
        }
        // A short tap at either edge steps to the neighbouring car.
        if (t.phase == TouchPhase::Ended && !dragged_ && tapTime_ < 0.4f) {
            Camera* cam = gameObject().GetComponent<Camera>();
            float w = cam ? static_cast<float>(cam->pixelWidth()) : 1280;
            if (t.position.x > w * 0.75f) Step(1);
            if (t.position.x < w * 0.25f) Step(-1);
        }
    }
    pitch = std::clamp(pitch, -2.0f, 60.0f);
    distance = std::clamp(distance, minDistance, maxDistance);
}

void ShowroomCamera::LateUpdate() {
    ReadInput();
    // A stand without a caption leaves the old text and shown_ as they are.
    if (caption && shown_ != current && current < static_cast<int>(captions.size())) {
        caption->text = captions[static_cast<size_t>(current)];
        shown_ = current;
    }
    PinCurrent();
    // Covers a fraction of the remaining way, about 0.067 at 60 frames a second. The clamp stops
    // the pivot from overshooting when a frame takes longer than 0.25 s.
    Place(Clamp01(4 * GameTime().unscaledDeltaTime));
}

void ShowroomCamera::PinCurrent() {
    if (pinned_ == current) return;
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (auto* lod = cars[i] ? cars[i]->GetComponent<LodGroup>() : nullptr)
            lod->PinFullDetail(static_cast<int>(i) == current);
    pinned_ = current;
}

void ShowroomCamera::Place(float blend) {
    if (!stands.empty()) {
        Vec3 target = stands[static_cast<size_t>(current)]->transform().position() + Vec3(0, 0.7f, 0);
        pivot = glm::mix(pivot, target, blend);
    }
    Quat q = Euler(pitch, yaw, 0);
    // Backing off from the pivot along the view direction keeps the pivot in the centre of the
    // view.
    transform().SetPosition(pivot - q * kForward * distance);
    transform().SetRotation(q);
}

}  // namespace tt
