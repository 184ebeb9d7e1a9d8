/*
 * Assembles the fixed objects of a driving scene in one call and returns plain pointers to them,
 * with no vehicle targeted yet.
 */
#include "platform/vehicle/driving_rig.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_registry.h"

namespace tt {

DrivingRig BuildDrivingRig(Scene& scene, const DrivingRigDesc& desc) {
    DrivingRig rig;
    rig.registry = &scene.CreateObject("VehicleRegistry").AddComponent<VehicleRegistry>();
    GameObject& chaseObject = scene.CreateObject("CameraRig");
    rig.chase = &chaseObject.AddComponent<VehicleCamera>();
    // Parented to the rig because VehicleCamera moves only its own transform and finds its Camera
    // by searching itself and its children.
    GameObject& camObject = scene.CreateObject("MainCamera", &chaseObject);
    camObject.tag = "MainCamera";
    rig.camera = &camObject.AddComponent<Camera>();
    // A starting value: once following a target, VehicleCamera sets the field of view from its own
    // baseFieldOfView.
    rig.camera->fieldOfView = desc.fieldOfViewDeg;
    rig.camera->farClipPlane = desc.farClipM;
    rig.camera->cullingMask = desc.cullingMask;
    camObject.AddComponent<AudioListener>();
    rig.registry->activeCamera = rig.chase;
    return rig;
}

}  // namespace tt
