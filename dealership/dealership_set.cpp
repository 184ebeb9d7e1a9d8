/*
 * Builds the dealership scene in code and hands back the two objects its caller needs, the stand
 * and the camera. BuildHall gathers the room into one mesh whose sub-meshes are numbered by Slot,
 * and its material list uses the same numbers, so the two must stay in step. BuildTurntable sets
 * the stand above the world origin, and the spot lights aim at that place. BuildDealershipPosters
 * hangs its pictures at positions that match the frames built here.
 */
#include "dealership/dealership_set.h"

#include "dealership/dealership_posters.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace tt {
namespace {

// Material slots of the hall mesh: one object, one draw per slot.
enum Slot { kFloor, kWall, kGlass, kMetal, kBand, kStrip, kTile, kSkirt, kSlotCount };

Mat4 At(Vec3 p) { return glm::translate(Mat4(1), p); }

MaterialRef Lit(const char* name, Color c, float metallic, float gloss, Color glow = {0, 0, 0, 1}) {
    MaterialRef m = Material::Create(name, c, metallic, gloss);
    m->emission = glow;
    return m;
}

// The position is set before LookAt, since the aim is worked out from where the light stands.
void AddLight(Scene& scene, const char* name, LightType type, Vec3 at, Vec3 lookAt, Color c, float intensity,
              float range = 20, float angle = 50) {
    GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = at;
    o.transform().LookAt(lookAt);
    auto& l = o.AddComponent<Light>();
    l.type = type;
    l.color = c;
    l.intensity = intensity;
    l.range = range;
    l.spotAngle = angle;
    l.shadows = LightShadows::None;  // only the sun casts
}

// SetSubMesh decides the slot of all geometry added after it, until the next call. Moving a box
// across such a call therefore changes its material.
void BuildHall(Scene& scene) {
    MeshBuilder b;
    b.SetSubMesh(kFloor);
    b.AddPlane(70, 70, 1, 1, {14, 14});
    // Polished tiles: thin joints every 2 m over the showroom floor.
    b.SetSubMesh(kTile);
    // The joints are 4 mm thick and centred at 2 mm, so they rest on the floor plane and rise just
    // above it instead of flickering in the same plane.
    for (float x = -12; x <= 15; x += 2) b.AddBox({0.03f, 0.004f, 40}, At({x, 0.002f, 0}));
    for (float z = -10; z <= 20; z += 2) b.AddBox({28, 0.004f, 0.03f}, At({1.5f, 0.002f, z}));
    // A dark skirting round the walls, and a wood-panelled lower back wall.
    b.SetSubMesh(kSkirt);
    // The back wall's face is at z = -10 + 0.2 = -9.8. This panel spans -9.81 to -9.75, so it
    // sinks 1 cm into the wall and leaves no gap.
    b.AddBox({44, 1.2f, 0.06f}, At({2, 0.6f, -9.78f}));
    b.AddBox({0.06f, 1.2f, 40}, At({15.78f, 0.6f, 0}));
    // Back wall with the maker's band and two dark poster panels.
    b.SetSubMesh(kWall);
    b.AddBox({44, 9, 0.4f}, At({2, 4.5f, -10}));
    b.AddBox({0.4f, 9, 40}, At({16, 4.5f, 0}));
    // The walls end at 9 m, and the slab, 0.4 m thick around 9.2 m, starts exactly there.
    b.AddBox({44, 0.4f, 40}, At({2, 9.2f, 0}));  // ceiling
    b.SetSubMesh(kBand);
    b.AddBox({44, 0.32f, 0.1f}, At({2, 3.6f, -9.75f}));
    b.AddBox({0.1f, 0.32f, 40}, At({15.75f, 3.6f, 0}));
    b.SetSubMesh(kMetal);
    // The x positions and the 2.4 m height are repeated in BuildDealershipPosters and must change
    // together. A poster of 1.56 by 2.26 m leaves a 12 cm border inside a frame of 1.8 by 2.5 m.
    for (float x : {-5.0f, 3.0f, 11.0f}) b.AddBox({1.8f, 2.5f, 0.08f}, At({x, 2.4f, -9.75f}));
    // The glass front on the left, daylight behind it, with its mullions.
    b.SetSubMesh(kGlass);
    b.AddBox({0.1f, 7.4f, 40}, At({-13, 4.2f, 0}));
    b.SetSubMesh(kMetal);
    for (float z = -10; z <= 10; z += 3.3f) b.AddBox({0.3f, 8.4f, 0.22f}, At({-12.9f, 4.2f, z}));
    b.AddBox({0.3f, 0.3f, 40}, At({-12.9f, 0.5f, 0}));
    b.AddBox({0.3f, 0.3f, 40}, At({-12.9f, 7.9f, 0}));
    // Round columns and a reception desk at the back.
    for (Vec3 p : {Vec3(-7, 4.5f, -6), Vec3(8, 4.5f, -6), Vec3(-7, 4.5f, 6)})
        b.AddCylinder(0.35f, 9, 20, true, true, At(p));
    // The slot is still kMetal from the mullions, so the columns and the desk body are metal too.
    b.AddBevelBox({3.6f, 1.1f, 0.9f}, 0.06f, 1, At({9.5f, 0.55f, -7.5f}));
    b.SetSubMesh(kBand);
    b.AddBox({3.62f, 0.08f, 0.92f}, At({9.5f, 1.05f, -7.5f}));
    // Light strips along the ceiling.
    b.SetSubMesh(kStrip);
    // Five strips, at x = -9, -3.5, 2, 7.5 and 13, each half sunk into the ceiling's underside at
    // 9 m.
    for (float x = -9; x <= 13; x += 5.5f) b.AddBox({0.28f, 0.08f, 30}, At({x, 9.0f, 0}));

    // Indexed by Slot, not by the order of the calls above; a new slot needs an entry here, or its
    // material reference stays empty.
    std::vector<MaterialRef> mats(kSlotCount);
    mats[kFloor] = Lit("Dealer Floor", Color::FromHex(0x2A2D33), 0.15f, 0.92f);
    mats[kWall] = Lit("Dealer Wall", Color::FromHex(0xE4DED4), 0, 0.25f);
    mats[kTile] = Lit("Dealer Tile Joint", Color::FromHex(0x50555E), 0.2f, 0.6f);
    mats[kSkirt] = Lit("Dealer Wood", Color::FromHex(0x6B4A33), 0, 0.45f);
    mats[kGlass] = Lit("Dealer Glass", Color::FromHex(0xA8C8EA), 0, 0.9f, Color(0.55f, 0.72f, 0.95f, 1));
    mats[kMetal] = Lit("Dealer Metal", Color::FromHex(0x30343C), 0.7f, 0.6f);
    mats[kBand] = Lit("Dealer Band", Color::FromHex(0xFF8A1F), 0, 0.5f, Color(1.5f, 0.7f, 0.18f, 1));
    mats[kStrip] = Lit("Dealer Strip", Color::FromHex(0xFFFFFF), 0, 0.5f, Color(2.2f, 2.2f, 2.1f, 1));
    GameObject& hall = scene.CreateObject("Hall");
    auto& r = hall.AddComponent<MeshRenderer>(b.Build("Dealership Hall"), mats);
    r.isStatic = true;
}

GameObject& BuildTurntable(Scene& scene) {
    MeshBuilder b;
    b.SetSubMesh(0);
    b.AddCylinder(3.0f, 0.16f, 64, true, true, At({0, 0.08f, 0}));
    b.SetSubMesh(1);
    // The glowing ring starts at radius 2.98 m, inside the 3 m disc, and ends at 3.05 m, so it
    // overlaps the edge and stands out by 5 cm.
    b.AddLathe({{2.98f, 0.1f}, {3.05f, 0.1f}, {3.05f, 0.15f}, {2.98f, 0.15f}}, 64, true, false);
    GameObject& table = scene.CreateObject("Turntable");
    table.AddComponent<MeshRenderer>(
        b.Build("Dealer Turntable"),
        std::vector<MaterialRef>{Lit("Dealer Turntable", Color::FromHex(0x1B1E24), 0.5f, 0.85f),
                                 Lit("Dealer Turntable Glow", Color::FromHex(0xFF8A1F), 0, 0.5f, Color(1.8f, 0.8f, 0.2f, 1))});
    GameObject& stand = scene.CreateObject("Stand", &table);
    // The disc is 0.16 m thick and starts at the ground, so its top is at 0.16 m. Change both
    // numbers together, or the car floats or sinks.
    stand.transform().localPosition = {0, 0.16f, 0};
    return stand;
}

// A bright hall with a pale sky behind its glass: no fog inside.
const SceneLook kDealershipLook{
    .skyZenith = Color::FromHex(0x6F8FB8),
    .skyHorizon = Color::FromHex(0xC8D6E6),
    .skyGround = Color::FromHex(0x2A2D33),
    .sun = {.rotation = SunShiningFrom({-10, 12, 4}), .color = Color::FromHex(0xFFF4E4), .intensity = 1.1f},
    .ambientSky = Color::FromHex(0x8E9BB0),
    .ambientGround = Color::FromHex(0x3A3632),
    .ambientIntensity = 0.9f,
    .fog = false};

}  // namespace

DealershipSet BuildDealershipSet(Scene& scene) {
    BuildHall(scene);
    BuildDealershipPosters(scene);
    DealershipSet set;
    set.stand = &BuildTurntable(scene);

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    // Composed for a landscape phone: the car sits right of centre, clear of
    // the figures panel on the left.
    cam.transform().localPosition = {-5.2f, 2.3f, 8.4f};
    // Aiming away from the turntable's centre at the origin is what shifts the car sideways in the
    // picture.
    cam.transform().LookAt({1.9f, 0.8f, 1.2f});
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 40;
    camera.farClipPlane = 120;
    set.camera = &cam;

    RenderSettings::Apply(kDealershipLook, scene.CreateObject("Sun").AddComponent<Light>());
    AddLight(scene, "KeyLeft", LightType::Spot, {-4, 6.5f, 4}, {0, 0.5f, 0}, Color::FromHex(0xFFE9CF), 1.5f, 16, 55);
    AddLight(scene, "KeyRight", LightType::Spot, {4.5f, 6.5f, 2}, {0, 0.5f, 0}, Color::FromHex(0xDDE8FF), 1.2f, 16, 55);
    AddLight(scene, "Back", LightType::Spot, {0, 7, -6}, {0, 0.5f, 0}, Color::FromHex(0xFFB06A), 1.3f, 16, 60);
    return set;
}

}  // namespace tt
