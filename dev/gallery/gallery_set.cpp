/*
 * Builds a lit set from generated shapes: a road with posts, spheres and boxes in graded finishes,
 * a street lamp, a car-like block and two signs. BuildGallerySet places the main camera, sets the
 * sun and the fog, then calls one builder for each group. Simple pieces go through Finish for the
 * material and Put for the object, while the car and the lights are assembled by hand. The groups
 * are independent except for the map camera, which must exist before the signs because one of them
 * shows its texture. That same texture is returned to the caller.
 */
#include "dev/gallery/gallery_set.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/object.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace tt {
namespace {

// Metallic and gloss are stored under the shader's property names, so a misspelt name here would
// affect the look of nearly the whole set. The values used in this set run from 0 to 1.
MaterialRef Finish(const std::string& name, Color c, float metallic, float gloss) {
    MaterialRef m = Material::Create(name);
    m->color = c;
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// The position is local to the parent, or a world position when there is none. Objects are marked
// static unless the caller passes false, which anything meant to move or turn later needs. Mesh
// and material are handles taken by value, so callers can pass the same mesh many times.
GameObject& Put(Scene& s, const std::string& name, MeshRef mesh, MaterialRef mat, Vec3 pos, bool isStatic = true,
                GameObject* parent = nullptr) {
    GameObject& o = s.CreateObject(name, parent);
    o.transform().localPosition = pos;
    auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    r.isStatic = isStatic;
    return o;
}

void BuildFinishes(Scene& s) {
    const Color colours[4] = {{0.86f, 0.13f, 0.10f}, {0.12f, 0.32f, 0.86f}, {0.96f, 0.74f, 0.12f}, {0.92f, 0.92f, 0.90f}};
    const char* names[4] = {"Red", "Blue", "Yellow", "White"};
    // Rows front to back: matte, metallic, reflective.
    const struct {
        const char* name;
        float metallic, gloss;
    } finishes[3] = {{"Matte", 0.0f, 0.15f}, {"Metallic", 1.0f, 0.6f}, {"Reflective", 1.0f, 0.96f}};
    // One mesh serves all twelve spheres; only the materials differ.
    MeshRef sphere = Shapes::Sphere(0.8f, 20, 36);
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 4; ++c) {
            auto mat = Finish(std::string("Gallery ") + finishes[f].name + " " + names[c], colours[c],
                              finishes[f].metallic, finishes[f].gloss);
            // The columns stand at x = -4.5, -1.5, 1.5 and 4.5, the rows at z = 0, 2.6 and 5.2.
            // The height equals the radius, so the spheres rest on the ground.
            Put(s, std::string(finishes[f].name) + " " + names[c], sphere, mat, {-4.5f + 3.0f * c, 0.8f, 2.6f * f},
                false);
        }
    // Bevelled boxes in the three finishes, stacked to the left.
    MeshRef box = Shapes::BevelBox({1.4f, 1.0f, 1.4f}, 0.12f, 3);
    const Color green{0.18f, 0.62f, 0.30f};
    for (int f = 0; f < 3; ++f) {
        auto mat = Finish(std::string("Gallery Box ") + finishes[f].name, green, finishes[f].metallic, finishes[f].gloss);
        // A box is 1 high and the step is 1.02, so the lowest ends at 1.0 and the next starts at
        // 1.02. The small gap keeps their faces from coinciding. Not static, and turned just below
        // by 0, 20 and 40 degrees.
        GameObject& o = Put(s, std::string("Box ") + finishes[f].name, box, mat, {-8.5f, 0.5f + 1.02f * f, 2.0f}, false);
        o.transform().localRotation = Euler(0, 20.0f * f, 0);
    }
}

void BuildRoad(Scene& s) {
    auto ground = Finish("Gallery Ground", {0.47f, 0.52f, 0.44f}, 0, 0.1f);
    Put(s, "Ground", Shapes::Plane(400, 400), ground, {0, 0, 0});
    auto asphalt = Finish("Gallery Asphalt", {0.20f, 0.21f, 0.22f}, 0, 0.25f);
    // The slab is 0.04 thick and centred at 0.02, so it lies on the ground with its top at 0.04.
    // It runs from z = -10 to 290.
    Put(s, "Road", Shapes::Box({9, 0.04f, 300}), asphalt, {0, 0.02f, 140});
    auto paint = Finish("Gallery Road Paint", {0.95f, 0.95f, 0.9f}, 0, 0.3f);
    MeshRef dash = Shapes::Box({0.18f, 0.02f, 2.5f});
    // The dashes fill the height from 0.04 to 0.06, right on top of the asphalt; any lower and
    // they would sink into it. The last one is centred at z = 283, still on the road.
    for (int i = 0; i < 40; ++i) Put(s, "Dash", dash, paint, {0, 0.05f, 10.0f + 7.0f * i});
    // Posts down both sides: they fade into the fog with distance.
    auto post = Finish("Gallery Post", {0.85f, 0.85f, 0.82f}, 0, 0.4f);
    auto band = Finish("Gallery Post Band", {0.85f, 0.2f, 0.12f}, 0, 0.5f);
    MeshRef postMesh = Shapes::Cylinder(0.12f, 1.2f, 10);
    // Slightly wider than the post, 0.13 against 0.12, or the band would lie in the post's
    // surface.
    MeshRef bandMesh = Shapes::Cylinder(0.13f, 0.2f, 10);
    // The posts stand 1 outside the road's edge at 4.5 and run from z = 12 to 302. With the camera
    // at z = -11 and the fog complete at 170, those beyond roughly z = 159 vanish in it.
    for (int i = 0; i < 30; ++i)
        for (float x : {-5.5f, 5.5f}) {
            Put(s, "Post", postMesh, post, {x, 0.6f, 12.0f + 10.0f * i});
            Put(s, "Post Band", bandMesh, band, {x, 1.0f, 12.0f + 10.0f * i});
        }
}

// The position given is the foot of the pole; the arm reaches from there towards negative z, and
// the head, glass and light all hang 1.2 out.
void BuildLamp(Scene& s, Vec3 at) {
    auto metal = Finish("Gallery Lamp Metal", {0.3f, 0.32f, 0.34f}, 0.8f, 0.5f);
    auto glow = Material::Create("Gallery Lamp Glass");
    glow->color = {1.0f, 0.92f, 0.7f};
    // Emission makes the glass itself look lit. The light that falls on the surroundings comes
    // from the separate spot below.
    glow->emission = {1.0f, 0.85f, 0.55f};
    Put(s, "Lamp Pole", Shapes::Cylinder(0.09f, 4.6f, 12), metal, at + Vec3(0, 2.3f, 0));
    Put(s, "Lamp Arm", Shapes::Box({0.08f, 0.08f, 1.3f}), metal, at + Vec3(0, 4.55f, -0.6f));
    Put(s, "Lamp Head", Shapes::BevelBox({0.45f, 0.14f, 0.6f}, 0.04f), metal, at + Vec3(0, 4.5f, -1.2f));
    Put(s, "Lamp Glass", Shapes::Box({0.36f, 0.03f, 0.5f}), glow, at + Vec3(0, 4.42f, -1.2f));
    GameObject& light = s.CreateObject("Lamp Light");
    // Just below the glass, whose underside is at 4.405, so the source is outside the lamp's own
    // geometry.
    light.transform().localPosition = at + Vec3(0, 4.35f, -1.2f);
    // A spot shines along its forward axis, so 90 degrees about x points it straight down.
    light.transform().localRotation = Euler(90, 0, 0);
    auto& l = light.AddComponent<Light>();
    l.type = LightType::Spot;
    l.color = {1.0f, 0.8f, 0.5f};
    l.intensity = 5;
    l.range = 9;
    l.spotAngle = 75;
    auto& f = light.AddComponent<LensFlare>();
    f.color = {1.0f, 0.85f, 0.6f};
    f.size = 1.4f;
}

// A car-like block with two head lights shining at the viewer's side.
void BuildCar(Scene& s, Vec3 at, float yaw) {
    // An empty parent carries the place and the heading. All parts are positioned in its space, so
    // moving the car means changing only this object.
    GameObject& car = s.CreateObject("Car");
    car.transform().localPosition = at;
    car.transform().localRotation = Euler(0, yaw, 0);
    auto paint = Finish("Gallery Car Paint", {0.75f, 0.05f, 0.08f}, 0.0f, 0.88f);
    auto glass = Material::Create("Gallery Car Glass");
    glass->color = {0.12f, 0.16f, 0.2f, 0.8f};
    glass->transparent = true;
    glass->SetFloat("_Glossiness", 0.95f);
    auto tyre = Finish("Gallery Tyre", {0.08f, 0.08f, 0.08f}, 0, 0.2f);
    auto rim = Finish("Gallery Rim", {0.8f, 0.8f, 0.82f}, 1, 0.8f);
    // Side profiles (z forward, y up), extruded across the car's width: the
    // body to the belt line, the glass house narrower on top.
    std::vector<Vec2> profile = {{-2.1f, 0.3f},  {2.1f, 0.3f},   {2.18f, 0.55f}, {2.1f, 0.78f},
                                 {0.75f, 0.92f}, {-1.6f, 0.95f}, {-2.12f, 0.88f}, {-2.18f, 0.6f}};
    // The lower edge at 0.9 lies beneath the body's top, which runs from 0.92 to 0.95 there, so no
    // gap shows between glass and body.
    std::vector<Vec2> cabin = {{-1.55f, 0.9f}, {0.7f, 0.9f}, {0.05f, 1.32f}, {-1.15f, 1.34f}, {-1.6f, 1.0f}};
    // Profile x to car z, profile y to y, extrusion to car x: a mirroring map,
    // the builder keeps the faces outward.
    Mat4 side(Vec4(0, 0, 1, 0), Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 0, 1));
    MeshBuilder b;
    b.AddExtrusion(profile, 1.8f, 0.1f, side);
    GameObject& body = s.CreateObject("Body", &car);
    body.AddComponent<MeshRenderer>(b.Build("Car Body"), paint);
    MeshBuilder w;
    w.AddExtrusion(cabin, 1.56f, 0.08f, side);
    GameObject& win = s.CreateObject("Windows", &car);
    win.AddComponent<MeshRenderer>(w.Build("Car Windows"), glass);
    // Tyre: a rounded cross section turned around the axle.
    std::vector<Vec2> tyreProfile = {{0.22f, -0.11f}, {0.3f, -0.12f}, {0.34f, -0.08f}, {0.35f, 0.0f},
                                     {0.34f, 0.08f},  {0.3f, 0.12f},  {0.22f, 0.11f}};
    MeshBuilder tb;
    // Each profile point is a radius and a position along the axle. The largest radius, 0.35, is
    // also the height of the wheel centres, so the tyres touch the ground.
    tb.AddLathe(tyreProfile, 28, true);
    MeshRef tyreMesh = tb.Build("Tyre");
    MeshBuilder rb;
    // The rim's radius of 0.23 overlaps the tyre's inner 0.22, which closes the joint. Its profile
    // starts at radius 0 on the positive side only, so that side is a closed face and the other
    // stays open.
    rb.AddLathe({{0.0f, 0.09f}, {0.2f, 0.1f}, {0.23f, 0.07f}, {0.23f, -0.09f}}, 28, false, false);
    MeshRef rimMesh = rb.Build("Rim");
    for (float x : {-0.92f, 0.92f})
        for (float z : {-1.35f, 1.35f}) {
            GameObject& t = s.CreateObject("Tyre", &car);
            t.transform().localPosition = {x, 0.35f, z};
            // Lays the lathe's y axis along the axle, with opposite signs left and right so that
            // the closed face of the rim points outward on both sides.
            t.transform().localRotation = Euler(0, 0, x > 0 ? -90.0f : 90.0f);
            t.AddComponent<MeshRenderer>(tyreMesh, tyre);
            // As a child of the tyre the rim inherits its place and turn and needs none of its
            // own.
            GameObject& r = s.CreateObject("Rim", &t);
            r.AddComponent<MeshRenderer>(rimMesh, rim);
        }
    auto lamp = Material::Create("Gallery Head Lamp");
    lamp->color = {1, 1, 0.95f};
    lamp->emission = {1.2f, 1.2f, 1.1f};
    auto brake = Material::Create("Gallery Brake Lamp");
    brake->color = {0.8f, 0.05f, 0.05f};
    brake->emission = {0.9f, 0.05f, 0.03f};
    for (float x : {-0.62f, 0.62f}) {
        GameObject& h = s.CreateObject("Head Light", &car);
        h.transform().localPosition = {x, 0.68f, 2.14f};
        h.AddComponent<MeshRenderer>(Shapes::Box({0.38f, 0.14f, 0.04f}), lamp);
        auto& l = h.AddComponent<Light>();
        l.type = LightType::Spot;
        l.intensity = 1.6f;
        l.range = 14;
        l.spotAngle = 60;
        // Dips the beam by 8 degrees; the lamp's box tilts with it, as both sit on the same
        // object.
        h.transform().localRotation = Euler(8, 0, 0);
        auto& f = h.AddComponent<LensFlare>();
        f.color = {1, 0.97f, 0.9f};
        f.size = 1.0f;
        GameObject& t = s.CreateObject("Brake Light", &car);
        t.transform().localPosition = {x, 0.8f, -2.16f};
        t.AddComponent<MeshRenderer>(Shapes::Box({0.34f, 0.12f, 0.04f}), brake);
        // The brake lights get a glowing material and a flare but no Light, so they do not light
        // up the road.
        auto& bf = t.AddComponent<LensFlare>();
        bf.color = {1, 0.1f, 0.05f};
        bf.size = 0.6f;
        bf.brightness = 0.8f;
    }
}

// A white arrow pointing up on blue: shows that pictures sit upright on faces.
PictureRef ArrowPicture() {
    auto p = Picture::Solid(64, 64, 30, 80, 190);
    p->name = "Gallery Arrow";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Row 0 is the top of the picture. The head is a single pixel at y = 8 and widens by
            // one on each side per row, to 47 pixels at y = 31. The shaft below it is 15 pixels
            // wide.
            bool head = y >= 8 && y < 32 && std::abs(x - 32) <= (y - 8);
            bool shaft = y >= 32 && y < 56 && std::abs(x - 32) <= 7;
            bool rim = x < 3 || y < 3 || x > 60 || y > 60;
            // Four bytes make a pixel; only the first three are overwritten, so the alpha keeps
            // its value from the solid fill.
            if (head || shaft || rim) std::fill_n(&p->rgba[(y * 64 + x) * 4], 3, std::uint8_t(245));
        }
    return p;
}

// A sign with a picture and a screen showing the map camera's live texture.
void BuildSigns(Scene& s, Vec3 at, const RenderTextureRef& map) {
    auto metal = Material::Create("Gallery Lamp Metal");
    Put(s, "Sign Post", Shapes::Cylinder(0.06f, 2.2f, 10), metal, at + Vec3(0, 1.1f, 0.05f));
    auto sign = Material::Create("Gallery Sign");
    sign->mainTexture = ArrowPicture();
    sign->SetFloat("_Glossiness", 0.4f);
    Put(s, "Sign", Shapes::Box({0.9f, 0.9f, 0.04f}), sign, at + Vec3(0, 2.0f, 0));
    auto screen = Material::Create("Gallery Screen");
    screen->renderTexture = map;
    // The camera's picture is already lit, so shading it again by the set's sun would change its
    // colours.
    screen->unlit = true;
    Put(s, "Screen Frame", Shapes::Box({1.7f, 1.7f, 0.08f}), metal, at + Vec3(-2.0f, 1.65f, 0.06f));
    // The frame's front lies at z offset 0.02 and the screen at 0, slightly nearer to the viewer,
    // so the two do not fight for the same depth. The frame shows 0.1 around each edge.
    Put(s, "Screen", Shapes::Quad(1.5f, 1.5f), screen, at + Vec3(-2.0f, 1.65f, 0.0f), false);
    Put(s, "Screen Post", Shapes::Cylinder(0.06f, 0.9f, 10), metal, at + Vec3(-2.0f, 0.45f, 0.06f));
}

RenderTextureRef BuildMapCamera(Scene& s) {
    // Shared by the camera that draws into it, the screen that shows it and the caller.
    auto target = std::make_shared<RenderTexture>(256, 256);
    GameObject& o = s.CreateObject("Map Camera");
    o.transform().localPosition = {0, 60, 4};
    o.transform().localRotation = Euler(90, 0, 0);
    auto& c = o.AddComponent<Camera>();
    // Without perspective the height of 60 does not affect the scale; the camera only has to be
    // above everything it shows.
    c.orthographic = true;
    c.orthographicSize = 13;
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = {0.1f, 0.12f, 0.14f};
    c.targetTexture = target;
    c.depth = -1;
    return target;
}

}  // namespace

RenderTextureRef BuildGallerySet(Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    // Aimed a little right of the set's middle: the widget panel covers the right side.
    cam.transform().localPosition = {4.0f, 4.4f, -11.0f};
    cam.transform().LookAt({3.2f, 0.8f, 3.0f});
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 55;
    // Well past the fog's end at 170, so things fade out before the far plane could cut them off.
    c.farClipPlane = 500;

    // Daylight with the fog brought close, so the set's far side shows it.
    RenderSettings::Apply({.sun = {.rotation = Euler(40, -35, 0), .color = Color(1.0f, 0.95f, 0.86f), .intensity = 1.05f},
                           .fog = true,
                           .fogStartDistance = 30,
                           .fogEndDistance = 170},
                          s.CreateObject("Sun").AddComponent<Light>());

    BuildRoad(s);
    BuildFinishes(s);
    BuildLamp(s, {7.5f, 0, 7.5f});
    // A yaw of -150 turns the car's front to about (-0.5, 0, -0.87), roughly towards the main
    // camera, so that its head lights and their flares can be seen.
    BuildCar(s, {8.5f, 0, -0.5f}, -150);
    RenderTextureRef map = BuildMapCamera(s);
    BuildSigns(s, {-1.0f, 0, 9.0f}, map);
    return map;
}

}  // namespace tt
