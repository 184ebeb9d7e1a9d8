// The 3D set behind the main menu: a showroom turntable under warm and cool
// lights.
#include "shell/menu_stand.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace tt {

namespace {

// Sets the piece up as static scenery. It is returned so that the caller can still add a collider
// or turn it during the build.
GameObject& Piece(Scene& scene, const std::string& name, MeshRef mesh, MaterialRef mat, Vec3 at) {
    GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    r.isStatic = true;
    return o;
}

// A dark night-blue room whose floor fades into fog a few metres behind the stand.
const SceneLook kMenuLook{.skyZenith = Color::FromHex(0x07090F),
                          .skyHorizon = Color::FromHex(0x1B2233),
                          .skyGround = Color::FromHex(0x07080B),
                          .sun = {.rotation = Euler(58, -30, 0), .color = Color::FromHex(0xFFF1DD), .intensity = 1.25f},
                          .ambientSky = Color::FromHex(0x3A4660),
                          .ambientGround = Color::FromHex(0x1A1614),
                          .ambientIntensity = 0.7f,
                          .fog = true,
                          .fogColor = Color::FromHex(0x0C0F17),
                          .fogStartDistance = 14,
                          .fogEndDistance = 45};

}  // namespace

void BuildMenuStand(Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {-5.6f, 2.9f, 6.4f};
    cam.transform().LookAt({0.7f, 1.55f, 0});
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 38;
    camera.farClipPlane = 200;

    Piece(scene, "Floor", Shapes::Plane(120, 120), Material::Create("MenuFloor", Color::FromHex(0x1C1F27), 0.2f, 0.75f), {0, 0, 0});
    MeshBuilder table;
    table.AddCylinder(kStandRadiusM, kStandHeightM, 64, true, true, glm::translate(Mat4(1), Vec3(0, kStandHeightM * 0.5f, 0)));
    GameObject& turntable = Piece(scene, "Turntable", table.Build("Turntable"),
                                  Material::Create("MenuStand", Color::FromHex(0x20242D), 0.6f, 0.7f), {});
    // Solid, so the shown car's wheels rest on its top from the first step
    // instead of hanging at full droop; a car turning on it keeps its wheels
    // well inside the round top.
    auto& top = turntable.AddComponent<BoxCollider>();
    top.size = {kStandRadiusM * 2, kStandHeightM, kStandRadiusM * 2};
    top.center = {0, kStandHeightM * 0.5f, 0};
    // A lit band just under the turntable's top edge.
    MeshBuilder rim;
    rim.AddLathe({{3.09f, 0.84f}, {3.16f, 0.84f}, {3.16f, 0.93f}, {3.09f, 0.93f}}, 64, true, false);
    auto glow = Material::Create("MenuStandGlow", Color::FromHex(0xFF8A1F), 0, 0.5f);
    glow->emission = Color(1.6f, 0.75f, 0.2f, 1);
    Piece(scene, "StandGlow", rim.Build("StandGlow"), glow, {});
    // A curved wall of light slats far behind the car.
    auto slat = Material::Create("MenuSlat", Color::FromHex(0x3B4663), 0, 0.2f);
    slat->emission = Color(0.25f, 0.32f, 0.5f, 1);
    for (int i = 0; i < 9; ++i) {
        float a = (i - 4) * 0.19f;
        GameObject& s = Piece(scene, "Slat", Shapes::Box({0.35f, 7, 0.35f}), slat,
                              {std::sin(a) * 16 + 2, 3.5f, -std::cos(a) * 16 + 2});
        s.transform().localRotation = Euler(0, a * kRad2Deg, 0);
    }

    RenderSettings::Apply(kMenuLook, scene.CreateObject("Sun").AddComponent<Light>());
    AddStudioLight(scene, {.name = "KeyWarm", .type = LightType::Spot, .position = {-4, 6, 4}, .eulerDeg = {50, 135, 0},
                           .color = Color::FromHex(0xFFB468), .intensity = 1.2f, .rangeM = 18, .spotAngleDeg = 50});
    AddStudioLight(scene, {.name = "RimCool", .type = LightType::Spot, .position = {4.5f, 5, -4}, .eulerDeg = {40, -45, 0},
                           .color = Color::FromHex(0x6FA8FF), .intensity = 2.0f, .rangeM = 18, .spotAngleDeg = 50});
    AddStudioLight(scene, {.name = "Fill", .type = LightType::Point, .position = {0, 4, 5}, .eulerDeg = {0, 0, 0},
                           .color = Color::FromHex(0xCFD8FF), .intensity = 1.2f, .rangeM = 12});
}

}  // namespace tt
