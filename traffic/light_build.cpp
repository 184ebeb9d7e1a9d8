/*
 * Builds the scene objects for the lights of one crossing. For each approach BuildLightGroup makes
 * a pole with a red and a green lamp, a stop volume just before the line and a fine trigger just
 * past it, and ties them to one TrafficLights component. The meshes and lamp materials are made
 * once and shared by the crossings. Places come from the plan's stop line, lane width and yaw,
 * used as local positions under a group object that is given no offset.
 */
#include "traffic/light_build.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/see_through.h"
#include "traffic/traffic_layers.h"
#include "traffic/traffic_lights.h"
#include "world/city/plan.h"

namespace tt {
namespace {

constexpr float kHousingY = 3.1f;  // centre of the lamp housing
constexpr float kLampStepM = 0.3f;

// Pole, arm and housing with three dark lenses, facing +Z, in one mesh.
MeshRef PoleMesh() {
    static MeshRef mesh = [] {
        MeshBuilder b;
        b.SetColor(Color(0.22f, 0.23f, 0.24f, 1));
        // The pole is 3.6 m high (3.1 + 0.5); raising its centre by half of that puts the foot at
        // y 0.
        b.AddCylinder(0.08f, kHousingY + 0.5f, 8, true, true, glm::translate(Mat4(1), Vec3(0, (kHousingY + 0.5f) * 0.5f, 0)));
        b.SetColor(Color(0.1f, 0.1f, 0.11f, 1));
        b.AddBevelBox({0.36f, 1.0f, 0.26f}, 0.04f, 1, glm::translate(Mat4(1), Vec3(0, kHousingY, 0.1f)));
        b.SetColor(Color(0.05f, 0.05f, 0.05f, 1));
        Mat4 facing = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0));
        // Lenses at 2.8, 3.1 and 3.4 m. Their z of 0.235 is 5 mm in front of the housing's face
        // (0.1 + 0.13), so they are not buried in it.
        for (int i = -1; i <= 1; ++i)
            b.AddDisc(0.11f, 12, true, glm::translate(Mat4(1), Vec3(0, kHousingY + i * kLampStepM, 0.235f)) * facing);
        return b.Build("traffic light pole");
    }();
    return mesh;
}

MeshRef LensMesh() {
    static MeshRef mesh = [] {
        MeshBuilder b;
        b.AddSphere(0.115f, 6, 12);
        return b.Build("traffic light lens");
    }();
    return mesh;
}

MaterialRef LitLens(const char* name, const Color& c) {
    MaterialRef m = Material::Find(name);
    // Looked up by name first, so the crossings share one material; the colour passed in counts
    // only when the material is created.
    if (m) return m;
    m = Material::Create(name, c, 0, 0.8f);
    m->emission = Color(c.r * 3, c.g * 3, c.b * 3, 1);
    return m;
}

GameObject& Lens(Scene& scene, GameObject& pole, float y, MaterialRef mat) {
    GameObject& lens = scene.CreateObject("Lamp", &pole);
    // The sphere reaches to z 0.315, in front of the dark disc at 0.235, so an active lamp covers
    // its dark lens.
    lens.transform().localPosition = {0, y, 0.2f};
    auto& r = lens.AddComponent<MeshRenderer>(LensMesh(), std::move(mat));
    r.castShadows = false;
    return lens;
}

}  // namespace

bool BuildLightGroup(Scene& scene, const city::IntersectionDesc& crossing, GameObject& parent, int fine) {
    if (crossing.approaches.empty()) return false;
    GameObject& groupObject = scene.CreateObject("Lights " + std::to_string(crossing.id), &parent);
    auto& group = groupObject.AddComponent<TrafficLights>();
    group.time = crossing.greenSeconds;
    MaterialRef red = LitLens("TrafficLampRed", Color(1.0f, 0.12f, 0.08f, 1));
    MaterialRef green = LitLens("TrafficLampGreen", Color(0.15f, 1.0f, 0.35f, 1));
    int index = 0;
    for (const city::ApproachDesc& a : crossing.approaches) {
        // The yaw is the direction the cars drive, so the pole is turned by another 180 degrees to
        // face them.
        Quat travel = Euler(0, a.yawDeg, 0);
        Vec3 right = travel * kRight;
        // The pole stands on the kerb to the right, facing the oncoming cars.
        GameObject& pole = scene.CreateObject("Light", &groupObject);
        // Half the lane plus 1.2 m: for a lane 4 m wide the pole stands 3.2 m to the right of its
        // centre.
        pole.transform().localPosition = a.stopLineM + right * (a.widthM * 0.5f + 1.2f);
        pole.transform().localRotation = Euler(0, a.yawDeg + 180, 0);
        pole.AddComponent<MeshRenderer>(PoleMesh(), Material::Create("TrafficPole", Color(1, 1, 1, 1), 0.3f, 0.4f));
        // Not merged into the static batch: the chase camera fades a pole
        // that stands in its view, and the poles still draw together, instanced.
        pole.AddComponent<SeeThrough>();
        TrafficLight light;
        // Red is the top lens and green the bottom one; the middle lens gets no lamp and stays
        // dark.
        light.red = &Lens(scene, pole, kHousingY + kLampStepM, red);
        light.green = &Lens(scene, pole, kHousingY - kLampStepM, green);

        // Across the lane just before the stop line: only the traffic's sensors see it.
        GameObject& stop = scene.CreateObject("Stop volume", &groupObject);
        stop.layer = traffic::kStopVolumeLayer;
        // With a depth of 0.6 m the volume reaches from 0.8 to 0.2 m before the line, and from the
        // road up to 2 m.
        stop.transform().localPosition = a.stopLineM - travel * kForward * 0.5f + Vec3(0, 1.0f, 0);
        stop.transform().localRotation = travel;
        auto& volume = stop.AddComponent<BoxCollider>();
        volume.size = {a.widthM, 2.0f, 0.6f};
        light.collider = &volume;

        GameObject& fineTrigger = scene.CreateObject("Fine trigger", &groupObject);
        // Centred 1.5 m past the line and 2 m deep, it starts 0.5 m beyond the line: a car that
        // stops with its nose slightly over does not touch it.
        fineTrigger.transform().localPosition = a.stopLineM + travel * kForward * 1.5f + Vec3(0, 1.0f, 0);
        fineTrigger.transform().localRotation = travel;
        auto& t = fineTrigger.AddComponent<BoxCollider>();
        t.size = {a.widthM, 2.0f, 2.0f};
        t.isTrigger = true;
        t.triggerLayers = ~LayerBit(traffic::kTrafficLayer);  // only the player's car runs a light
        auto& multa = fineTrigger.AddComponent<Multa>();
        multa.group = &group;
        // This index is the light's place in group.trafficLights, because each approach pushes
        // exactly one light; skipping one of the two would pair a trigger with the wrong light.
        multa.approach = index++;
        multa.fine = fine;
        group.trafficLights.push_back(light);
    }
    return true;
}

}  // namespace tt
