/*
 * Drives the walking figure from stored stick and look values, and assembles it in BuildWalker.
 * Each Update aims the camera, then turns the body, then sets the horizontal velocity along the
 * new heading. A trigger sphere around the figure reports cars coming into and out of reach to the
 * canvas.
 */
#include "world/player/player_controller.h"

#include <algorithm>

#include "cars/car_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "world/player/canvas_player.h"
#include "world/player/collider_detect.h"
#include "world/player/map_layer.h"
#include "world/player/walk_cycle.h"

namespace tt {

// The values replace the previous ones and hold until the next call. Rotation is therefore a total
// angle, not a change since the last frame.
void PlayerController::FeedInput(float movX, float movY, float rotX, float rotY) {
    inputMov = {movX, movY};
    inputRot = {rotX, rotY};
}

void PlayerController::Awake() {
    if (!controller) controller = gameObject().GetComponent<Rigidbody>();
    // Falls back on the first child, so the camera has to be created before any other child.
    if (!mainCamera && !gameObject().children().empty()) mainCamera = gameObject().children()[0];
}

void PlayerController::OnEnable() {
    // A fresh start for the body after standing hidden in a car.
    if (controller) {
        controller->Sleep();
        controller->WakeUp();
    }
}

void PlayerController::Update() {
    // Only the applied pitch is limited: an input of 95 gives 80 here, while inputRot keeps 95.
    cameraPitch = std::clamp(inputRot.y, -kPitchLimitDeg, kPitchLimitDeg);
    if (mainCamera) {
        Quat pitch = Euler(cameraPitch, 0, 0);
        mainCamera->transform().localRotation = pitch;
        // Behind the figure the camera swings on the pitch around the head.
        mainCamera->transform().localPosition = thirdPerson ? Vec3(0, 1.55f, 0) + pitch * Vec3(0.45f, 0.35f, -3.2f) : eyeM;
    }
    Vec3 e = transform().eulerAngles();
    // Yaw turns the whole body while pitch stays on the camera, so looking up or down never tilts
    // the walking direction. It must precede TransformDirection below for the step to follow this
    // frame's heading.
    transform().SetEulerAngles({e.x, inputRot.x, e.z});
    if (!controller) return;
    Vec3 v = controller->velocity();
    if (inputMov != Vec2(0, 0)) {
        Vec3 d = transform().TransformDirection(Vec3(inputMov.x, 0, inputMov.y));
        moveDirection = d * moveSpeed;
        // Speed scales with the stick: (0, 0.5) gives 2.1 m/s. The vertical part is passed through
        // so falling continues.
        controller->SetVelocity({d.x * moveSpeed, v.y, d.z * moveSpeed});
        tempBlock = true;
    } else if (tempBlock) {
        // Written once after release; from then on the body's velocity is left to the physics.
        controller->SetVelocity({0, v.y, 0});
        tempBlock = false;
    }
}

// Colliders that belong to no car are ignored, and so is everything until canvasPlayer is set,
// which BuildWalker leaves to its caller.
void PlayerController::OnTriggerEnter(Collider& other) {
    if (CarController* car = ColliderDetect::CarOf(other); car && canvasPlayer) canvasPlayer->CarNear(*car, other, true);
}

void PlayerController::OnTriggerExit(Collider& other) {
    if (CarController* car = ColliderDetect::CarOf(other); car && canvasPlayer) canvasPlayer->CarNear(*car, other, false);
}

PlayerController& BuildWalker(Scene& scene, const Vec3& position) {
    GameObject& root = scene.CreateObject("Player");
    root.tag = "Player";
    root.transform().localPosition = position;
    // The head camera is the first child.
    GameObject& head = scene.CreateObject("HeadCamera", &root);
    head.transform().localPosition = {0, 1.68f, 0.14f};
    auto& cam = head.AddComponent<Camera>();
    cam.fieldOfView = 62;
    cam.nearClipPlane = 0.08f;
    cam.farClipPlane = 1500;
    cam.cullingMask = ~LayerBit(kMapLayer);
    head.AddComponent<AudioListener>();

    auto& body = root.AddComponent<Rigidbody>();
    body.massKg = 75;
    // Contacts cannot tip the figure over; its yaw comes from Update alone.
    body.SetConstraints(kFreezeRotation);
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    // Half the height, which puts the capsule's bottom at the root's origin, where the figure's
    // feet are.
    capsule.center = {0, 0.9f, 0};
    capsule.friction = 0;
    // Reach: a car within about a metre of the figure offers the enter button.
    GameObject& reach = scene.CreateObject("Reach", &root);
    auto& sphere = reach.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.triggerLayers = LayerBit(kDefaultLayer);  // the player's own cars are the ones to get into
    sphere.radius = 1.6f;
    sphere.center = {0, 0.9f, 0};

    // Built after the head camera, so the limbs do not take the first-child place.
    WalkCycle& cycle = BuildFigure(root);
    cycle.body = &body;
    auto& pc = root.AddComponent<PlayerController>();
    pc.controller = &body;
    pc.mainCamera = &head;
    pc.walkCycle = &cycle;
    return pc;
}

}  // namespace tt
