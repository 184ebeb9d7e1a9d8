/*
 * Lays out a straight street of boxes along z and moves cars down it. BuildStreet places road,
 * pavements, dashes and houses as static objects between kNear and kFar, then sets the daylight.
 * StreetDriver advances its car on each physics step and wraps it around; its default range, -30
 * to 330, lies inside the street, so the jump happens on the road.
 */
#include "dev/street/street_set.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace tt {
namespace {

constexpr float kNear = -40, kFar = 360;

void Static(Scene& scene, const char* name, MeshRef mesh, MaterialRef mat, Vec3 at) {
    GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = at;
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat)).isStatic = true;
}

}  // namespace

void BuildStreet(Scene& scene) {
    float length = kFar - kNear, mid = (kFar + kNear) * 0.5f;
    Static(scene, "Road", Shapes::Box({16, 0.1f, length}), Material::Create("Street Asphalt", Color(0.2f, 0.2f, 0.22f, 1), 0, 0.25f),
           {0, -0.05f, mid});
    auto kerb = Material::Create("Street Kerb", Color(0.62f, 0.62f, 0.6f, 1), 0, 0.2f);
    // Each pavement covers 8 to 13 m from the middle, filling the space between the road's edge at
    // 8 and the house fronts at 13.
    for (float x : {-10.5f, 10.5f}) Static(scene, "Pavement", Shapes::Box({5, 0.3f, length}), kerb, {x, 0.05f, mid});
    auto paint = Material::Create("Street Line", Color(0.9f, 0.9f, 0.85f, 1), 0, 0.3f);
    MeshRef dash = Shapes::Box({0.15f, 0.02f, 3});
    for (float z = kNear; z < kFar; z += 9) Static(scene, "Line", dash, paint, {0, 0.01f, z});
    // House fronts in a few colours, so the street has an end and a scale.
    const Color walls[] = {Color::FromHex(0xC9B79C), Color::FromHex(0x9FA8B3), Color::FromHex(0xB98A6E), Color::FromHex(0xDAD4C8)};
    int i = 0;
    for (float z = kNear; z < kFar; z += 14, ++i)
        for (float side : {-1.0f, 1.0f}) {
            // Gives heights of 8, 11, 14 or 17 m in a fixed pattern. For i = 1 the left house gets
            // 7 % 4 = 3, so 17 m, and the right one 13 % 4 = 1, so 11 m.
            float h = 8 + float((i * 7 + int(side + 1) * 3) % 4) * 3;
            // The right side is two colours ahead of the left, so facing houses differ. The name
            // carries the same index as the colour.
            auto wall = Material::Create("Street Wall " + std::to_string((i + int(side + 1)) % 4), walls[(i + int(side + 1)) % 4], 0, 0.2f);
            Static(scene, "House", Shapes::Box({8, h, 13.4f}), wall, {side * 17, h * 0.5f, z + 7});
        }
    // Daylight, the street's far end lost in a bluer haze.
    RenderSettings::Apply({.sun = {.rotation = Euler(48, 35, 0)},
                           .fog = true,
                           .fogColor = Color(0.72f, 0.78f, 0.86f, 1),
                           .fogStartDistance = 60,
                           .fogEndDistance = 420},
                          scene.CreateObject("Sun").AddComponent<Light>());
}

void StreetDriver::Start() {
    body_ = gameObject().GetComponent<Rigidbody>();
    // Kinematic, so forces and collisions don't push the car off its steady course.
    if (body_) body_->SetKinematic(true);
}

void StreetDriver::FixedUpdate() {
    Vec3 p = transform().position() + transform().forward() * (speedMs * GameTime().fixedDeltaTime);
    bool up = transform().forward().z > 0;
    // The way the car faces decides which end counts as the last: facing +z it goes from zEnd back
    // to zStart, otherwise the reverse. Just z changes, so it keeps its lane.
    if (up ? p.z > zEnd : p.z < zStart) p.z = up ? zStart : zEnd;
    if (body_) body_->MovePosition(p);
    else
        transform().SetPosition(p);
}

}  // namespace tt
