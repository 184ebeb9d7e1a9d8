/*
 * Assembles a drivable hatchback from a physics rig and primitive meshes. BuildTestCar lets
 * BuildCarRig make the controller and wheels on the root, then hangs the visible body under a
 * "Model" child and wires lamps, flares and flames to CarLamps. Last it gives each of the rig's
 * wheels a model of its own. The same CarRigDesc feeds the rig and the wheel meshes, so the drawn
 * radius follows the physical one.
 */
#include "dev/testtrack/test_car.h"

#include "cars/car_lamps.h"
#include "platform/audio/engine_sound.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_rig.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "platform/physics/wheel_collider.h"

namespace tt {

namespace {
MaterialRef Paint(const std::string& name, Color c, float metallic, float gloss) {
    // The name identifies the material: if one exists already it is returned as it is, and the
    // colour, metallic and gloss passed here are ignored.
    MaterialRef m = Material::Find(name);
    if (m) return m;
    m = Material::Create(name);
    m->color = c;
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Adds a renderer but no collider, so parts shape the look of the car and not its collisions.
// Position and angles are relative to the parent.
GameObject& Part(Scene& scene, GameObject& parent, const char* name, MeshRef mesh, MaterialRef mat, const Vec3& at,
                 const Vec3& euler = {0, 0, 0}) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.transform().localPosition = at;
    o.transform().SetLocalEulerAngles(euler);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}
}  // namespace

VehicleController& BuildTestCar(Scene& scene, const Vec3& position, float yawDeg) {
    GameObject& root = scene.CreateObject("TestCar");
    root.tag = "Player";
    root.transform().localPosition = position;
    root.transform().SetLocalEulerAngles({0, yawDeg, 0});
    CarRigDesc desc;
    desc.trackM = 1.64f;  // wheels flush with the body
    VehicleController& car = BuildCarRig(root, desc);
    // These replace values on the controller that BuildCarRig returns, so they have to come after
    // that call.
    car.maxTorqueNm = 190;
    car.maxSpeedKmh = 210;
    car.useNitrous = true;
    car.useTurbo = true;
    root.AddComponent<EngineSound>();

    MaterialRef paint = Paint("TestCar Paint", Color::FromHex(0xD7261E), 0.6f, 0.8f);
    // Tinted, not opaque: the inside view looks out through it.
    MaterialRef glass = Paint("TestCar Glass", Color(0.08f, 0.1f, 0.13f, 0.45f), 0.2f, 0.95f);
    glass->transparent = true;
    MaterialRef trim = Paint("TestCar Trim", Color(0.07f, 0.07f, 0.08f, 1), 0.1f, 0.4f);
    MaterialRef tyre = Paint("TestCar Tyre", Color(0.05f, 0.05f, 0.05f, 1), 0, 0.2f);
    MaterialRef rim = Paint("TestCar Rim", Color(0.75f, 0.76f, 0.78f, 1), 1, 0.85f);
    MaterialRef lamp = Paint("TestCar Lamp", Color(1, 0.96f, 0.85f, 1), 0, 0.9f);
    lamp->emission = Color(1.2f, 1.1f, 0.9f, 1);
    MaterialRef tail = Paint("TestCar Tail", Color(0.8f, 0.05f, 0.04f, 1), 0, 0.9f);
    tail->emission = Color(0.9f, 0.05f, 0.03f, 1);

    GameObject& model = scene.CreateObject("Model", &root);
    // Lower body, cabin and glass, bumpers and lamps: a compact hatchback.
    Part(scene, model, "Body", Shapes::BevelBox({1.78f, 0.62f, 4.2f}, 0.12f, 2), paint, {0, 0.62f, 0});
    Part(scene, model, "Cabin", Shapes::BevelBox({1.5f, 0.52f, 2.1f}, 0.16f, 2), paint, {0, 1.17f, -0.35f});
    // The screens tilt in opposite directions, -28 here and 24 at the rear, so the top edges of
    // both lean in towards the cabin.
    Part(scene, model, "Windscreen", Shapes::Box({1.4f, 0.44f, 0.05f}), glass, {0, 1.17f, 0.72f}, {-28, 0, 0});
    Part(scene, model, "SideGlassL", Shapes::Box({0.03f, 0.36f, 1.7f}), glass, {-0.76f, 1.2f, -0.35f});
    Part(scene, model, "SideGlassR", Shapes::Box({0.03f, 0.36f, 1.7f}), glass, {0.76f, 1.2f, -0.35f});
    Part(scene, model, "RearGlass", Shapes::Box({1.36f, 0.4f, 0.05f}), glass, {0, 1.2f, -1.42f}, {24, 0, 0});
    Part(scene, model, "FrontBumper", Shapes::BevelBox({1.82f, 0.24f, 0.3f}, 0.08f), trim, {0, 0.4f, 2.05f});
    Part(scene, model, "RearBumper", Shapes::BevelBox({1.82f, 0.24f, 0.3f}, 0.08f), trim, {0, 0.4f, -2.05f});
    // CarLamps sits on the root and is given the controller to follow; the loop below fills in its
    // lamp bodies, flares and flames for both sides.
    auto& lamps = root.AddComponent<CarLamps>();
    lamps.vehicle = &car;
    for (float x : {-0.6f, 0.6f}) {
        Part(scene, model, "HeadLamp", Shapes::Box({0.38f, 0.12f, 0.05f}), lamp, {x, 0.72f, 2.1f});
        GameObject& tailLamp = Part(scene, model, "TailLamp", Shapes::Box({0.36f, 0.12f, 0.05f}), tail, {x, 0.76f, -2.1f});
        lamps.tailLampBodies.push_back(tailLamp.GetComponent<MeshRenderer>());
        // The lamp box reaches back to z = -2.125, so a flare at -2.16 sits just clear of its
        // face. The head flares keep the same distance in front, at 2.16.
        lamps.AddTailFlare(model, "TailFlare", {x, 0.76f, -2.16f});
        // Scaling x brings these nearer the middle than the tail lamps and keeps left and right
        // symmetrical: 0.6 * 0.62 gives about 0.37, and the flames below sit at 0.33.
        lamps.AddReverseFlare(model, "ReverseFlare", {x * 0.62f, 0.72f, -2.16f});
        lamps.AddNitrousFlame(model, "NitrousFlame", {x * 0.55f, 0.36f, -2.22f});
        GameObject& flare = scene.CreateObject("HeadFlare", &model);
        flare.transform().localPosition = {x, 0.72f, 2.16f};
        auto& f = flare.AddComponent<LensFlare>();
        f.color = Color(1, 0.95f, 0.85f, 1);
        f.size = 0.35f;
    }

    // Wheels: tyre and rim turned to roll about X; each model follows its collider.
    GameObject* wheelsParent = root.Find("Wheels");
    MeshBuilder tyreMesh, rimMesh;
    // A quarter turn about Z, in radians, lays the cylinder's upright axis along X, the axle.
    Mat4 axle = glm::rotate(Mat4(1), 1.5707963f, Vec3(0, 0, 1));
    tyreMesh.AddCylinder(desc.wheelRadiusM, 0.24f, 28, true, true, axle);
    // The rim is 0.26 wide against the tyre's 0.24, so it stands out 0.01 on both sides. Were it
    // narrower, the tyre's closed caps would hide it.
    rimMesh.AddCylinder(desc.wheelRadiusM * 0.62f, 0.26f, 20, true, false, axle);
    MeshRef tyreRef = tyreMesh.Build("TestCar Tyre"), rimRef = rimMesh.Build("TestCar Rim");
    // This is a reference to the live child list. The new holders go under the root and not under
    // "Wheels", so the list does not change while the loop walks it.
    const auto& wheels = wheelsParent->children();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        GameObject* w = wheels[i];
        GameObject& holder = scene.CreateObject(w->name + "Model", &root);
        // The wheel mirrors the holders of the left side; tyre and rim are the
        // same on both faces, so the left ones undo it and keep their faces
        // outward (a mirrored model shows its inside: the outer cap vanishes).
        GameObject& turned = scene.CreateObject("Model", &holder);
        // Even indices are taken as left wheels, so this depends on the rig listing its wheels
        // left, right, left, right.
        if (i % 2 == 0) turned.transform().localScale = {-1, 1, 1};
        GameObject& t = scene.CreateObject("Tyre", &turned);
        t.AddComponent<MeshRenderer>(tyreRef, tyre);
        GameObject& r = scene.CreateObject("Rim", &turned);
        r.AddComponent<MeshRenderer>(rimRef, rim);
        // The wheel drives the holder, while the mirroring stays on the child below it, so moving
        // the holder leaves that scale alone.
        if (auto* vw = w->GetComponent<VehicleWheel>()) vw->wheelModel = &holder;
        if (auto* wc = w->GetComponent<WheelCollider>()) {
            Vec3 p;
            Quat q;
            // Puts the model at the wheel's place straight away, before the first update. Just the
            // position is used; the rotation in q is dropped.
            wc->GetWorldPose(p, q);
            holder.transform().SetPosition(p);
        }
    }
    return car;
}

}  // namespace tt
