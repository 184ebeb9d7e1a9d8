/*
 * Builds the workshop's static room, the four lift arms and the lighting. The room is a single
 * mesh whose sub-meshes pair with a material list by Slot, while each arm is an object of its own
 * so that it can be switched off alone. BuildRoom has to come before the arms, because they look
 * up one of its materials by name.
 */
#include "garage/workshop_set.h"

#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace tt {
namespace {

// Each value is both a sub-mesh number and an index into the material list in BuildRoom. A new
// slot goes before kSlotCount, which sizes that list, and needs its material set there.
enum Slot { kFloor, kWall, kBoard, kRed, kSteel, kYellow, kStrip, kSlotCount };

Mat4 At(Vec3 p) { return glm::translate(Mat4(1), p); }

MaterialRef Lit(const char* name, Color c, float metallic, float gloss, Color glow = {0, 0, 0, 1}) {
    MaterialRef m = Material::Create(name, c, metallic, gloss);
    m->emission = glow;
    return m;
}

void ToolWall(MeshBuilder& b, float z) {
    b.SetSubMesh(kBoard);
    for (float x : {-6.0f, 0.0f, 6.0f}) b.AddBox({4.6f, 2.2f, 0.06f}, At({x, 2.6f, z + 0.25f}));
    // Tools hanging on the boards: spanners, hammers and a saw, in outline.
    b.SetSubMesh(kSteel);
    for (float x : {-6.0f, 0.0f, 6.0f})
        for (int i = 0; i < 9; ++i) {
            // Lengths repeat as 0.3, 0.37, 0.44 and 0.51. Handles share one centre height, so the
            // crosspiece has to be raised by half the length to sit on the top end.
            float h = 0.3f + 0.07f * static_cast<float>(i % 4);
            b.AddBox({0.06f, h, 0.05f}, At({x - 2 + i * 0.5f, 2.9f, z + 0.3f}));
            b.AddBox({0.18f, 0.06f, 0.05f}, At({x - 2 + i * 0.5f, 2.9f + h * 0.5f, z + 0.3f}));
        }
    // Red roll cabinets under the boards.
    b.SetSubMesh(kRed);
    for (float x : {-6.0f, -2.0f, 6.0f}) b.AddBevelBox({1.8f, 1.0f, 0.7f}, 0.04f, 1, At({x, 0.5f, z + 0.6f}));
    b.SetSubMesh(kSteel);
    // The cabinets' fronts are at z + 0.95; strips centred at z + 0.97 stand out from them instead
    // of vanishing inside.
    for (float x : {-6.0f, -2.0f, 6.0f})
        for (float y : {0.3f, 0.55f, 0.8f}) b.AddBox({1.5f, 0.03f, 0.05f}, At({x, y, z + 0.97f}));
}

void BuildRoom(Scene& scene) {
    MeshBuilder b;
    b.SetSubMesh(kFloor);
    b.AddPlane(40, 40, 1, 1, {8, 8});
    b.SetSubMesh(kYellow);  // the bay's painted lines
    // Centred at 0.006 and 0.01 thick, the paint starts 0.001 above the floor, which keeps the two
    // surfaces from flickering through each other.
    for (float x : {-2.6f, 2.6f}) b.AddBox({0.12f, 0.01f, 7.4f}, At({x, 0.006f, 0}));
    b.AddBox({5.3f, 0.01f, 0.12f}, At({0, 0.006f, 3.7f}));
    b.AddBox({5.3f, 0.01f, 0.12f}, At({0, 0.006f, -3.7f}));
    b.SetSubMesh(kWall);
    b.AddBox({30, 7, 0.3f}, At({0, 3.5f, -8}));
    b.AddBox({0.3f, 7, 30}, At({-11, 3.5f, 0}));
    b.AddBox({0.3f, 7, 30}, At({11, 3.5f, 0}));
    b.AddBox({30, 0.3f, 30}, At({0, 7.1f, 0}));
    ToolWall(b, -8);
    // The two lift posts with their yellow carriages.
    for (float x : {-1.9f, 1.9f}) {
        // SetSubMesh holds for all boxes added after it, so each post has to switch back to red
        // after the last one's yellow carriage.
        b.SetSubMesh(kRed);
        b.AddBox({0.36f, 3.6f, 0.36f}, At({x, 1.8f, 0.2f}));
        b.AddBox({0.6f, 0.08f, 0.6f}, At({x, 0.04f, 0.2f}));
        b.SetSubMesh(kYellow);
        b.AddBox({0.4f, 0.3f, 0.4f}, At({x, 0.35f, 0.2f}));
    }
    // The posts end at 3.6 and the beam's underside is at 3.61, so it rests on top of them.
    b.SetSubMesh(kSteel);
    b.AddBox({4.2f, 0.18f, 0.25f}, At({0, 3.7f, 0.2f}));  // the beam across the posts
    b.SetSubMesh(kStrip);
    // The ceiling's underside is at 6.95 and the strips reach 6.94, so they hang just clear of it.
    for (float x : {-5.0f, 0.0f, 5.0f}) b.AddBox({0.3f, 0.08f, 9}, At({x, 6.9f, 0}));

    std::vector<MaterialRef> mats(kSlotCount);
    mats[kFloor] = Lit("Workshop Floor", Color::FromHex(0x5A5C60), 0, 0.35f);
    mats[kWall] = Lit("Workshop Wall", Color::FromHex(0x8C939C), 0, 0.15f);
    mats[kBoard] = Lit("Workshop Pegboard", Color::FromHex(0x9C7A52), 0, 0.2f);
    mats[kRed] = Lit("Workshop Red", Color::FromHex(0xB3261E), 0.2f, 0.7f);
    mats[kSteel] = Lit("Workshop Steel", Color::FromHex(0x9AA1A8), 0.9f, 0.6f);
    mats[kYellow] = Lit("Workshop Yellow", Color::FromHex(0xF2C12E), 0, 0.5f);
    // Emission above 1 makes the strips brighter than plain white; the light falling on the car
    // comes from separate Light objects.
    mats[kStrip] = Lit("Workshop Strip", Color::FromHex(0xFFFFFF), 0, 0.5f, Color(2.4f, 2.4f, 2.3f, 1));
    scene.CreateObject("Workshop").AddComponent<MeshRenderer>(b.Build("Workshop Room"), mats).isStatic = true;
}

// The mesh runs from its origin along +z, so yaw swings the arm about the end at the post. From x
// = -1.9, z = 0.2 a yaw of 25 puts the pad near x = -1.37, z = 1.33: inward and forward.
GameObject& Arm(Scene& scene, const char* name, float x, float z, float yaw) {
    MeshBuilder b;
    b.AddBox({0.16f, 0.08f, 1.3f}, At({0, 0, 0.65f}));
    b.AddCylinder(0.12f, 0.12f, 12, true, true, At({0, 0.08f, 1.25f}));
    GameObject& arm = scene.CreateObject(name);
    arm.transform().localPosition = {x, 0.6f, z};
    arm.transform().localRotation = Euler(0, yaw, 0);
    // Found by name, so BuildRoom must already have created this material.
    arm.AddComponent<MeshRenderer>(b.Build(std::string("Lift ") + name),
                                   std::vector<MaterialRef>{Material::Find("Workshop Yellow")});
    return arm;
}

// A closed grey room under strip lights: no fog inside its walls.
const SceneLook kWorkshopLook{
    .skyZenith = Color::FromHex(0x3A3F47),
    .skyHorizon = Color::FromHex(0x6B7078),
    .skyGround = Color::FromHex(0x2B2C2E),
    .sun = {.rotation = SunShiningFrom({3, 10, 6}), .color = Color::FromHex(0xFFF6EA), .intensity = 0.9f},
    .ambientSky = Color::FromHex(0x9AA3B0),
    .ambientGround = Color::FromHex(0x4A4640),
    .ambientIntensity = 0.85f,
    .fog = false};

}  // namespace

// The returned arm pointers refer to objects created in the scene and are usable only while those
// exist.
WorkshopSet BuildWorkshopSet(Scene& scene) {
    BuildRoom(scene);
    WorkshopSet set;
    // Arms swing in from the posts under the sills.
    set.arms[0] = &Arm(scene, "ArmFL", -1.9f, 0.2f, 25);
    set.arms[1] = &Arm(scene, "ArmFR", 1.9f, 0.2f, -25);
    set.arms[2] = &Arm(scene, "ArmRL", -1.9f, 0.2f, 155);
    set.arms[3] = &Arm(scene, "ArmRR", 1.9f, 0.2f, -155);
    auto light = [&](const char* name, LightType type, Vec3 at, Vec3 to, Color c, float intensity) {
        GameObject& o = scene.CreateObject(name);
        o.transform().localPosition = at;
        o.transform().LookAt(to);
        auto& l = o.AddComponent<Light>();
        l.type = type, l.color = c, l.intensity = intensity, l.range = 16, l.spotAngle = 70;
        l.shadows = LightShadows::None;  // only the sun casts
    };
    RenderSettings::Apply(kWorkshopLook, scene.CreateObject("Sun").AddComponent<Light>());
    // Two lamps on opposite sides and ends, one cooler and one warmer, both aimed at the car's
    // middle. They are placed apart from the strip mesh, so moving one does not move the other.
    light("StripLeft", LightType::Spot, {-3, 6.5f, 2}, {0, 0.6f, 0}, Color::FromHex(0xF2F6FF), 1.3f);
    light("StripRight", LightType::Spot, {3, 6.5f, -2}, {0, 0.6f, 0}, Color::FromHex(0xFFF0DC), 1.2f);
    return set;
}

}  // namespace tt
