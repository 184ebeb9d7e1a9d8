// The walking figure: moved by the on-foot joystick, turned by the look area,
// seen through the head camera. Gravity keeps acting; releasing the stick
// stops the horizontal motion in the next frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/math.h"

namespace tt {

class CanvasPlayer;
class Rigidbody;
class WalkCycle;

class PlayerController : public Component {
public:
    Vec2 inputMov{0, 0};  // x sideways, y forward, -1 … 1
    Vec2 inputRot{0, 0};  // x yaw degrees, y pitch input degrees
    Rigidbody* controller = nullptr;
    float moveSpeed = 4.2f;  // m/s, a brisk walk
    Vec3 moveDirection{0, 0, 0};
    GameObject* mainCamera = nullptr;  // the first child: the head camera
    float cameraPitch = 0;
    bool tempBlock = false;
    CanvasPlayer* canvasPlayer = nullptr;
    WalkCycle* walkCycle = nullptr;
    // Off: through the eyes; on: from behind the shoulder, the figure in view.
    bool thirdPerson = false;
    Vec3 eyeM{0, 1.68f, 0.14f};

    static constexpr float kPitchLimitDeg = 80;

    void FeedInput(float movX, float movY, float rotX, float rotY);
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// The figure with its body, trigger, head camera and walk cycle.
PlayerController& BuildWalker(Scene& scene, const Vec3& position);

}  // namespace tt
