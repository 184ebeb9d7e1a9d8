/*
 * Turns a menu type or a part's box into a camera view. BuildFocusPoints creates named Focus
 * objects holding limits and arm choices; ViewOf pairs one of those names with the world-space box
 * of the real part, and Look passes both to CameraOficina. The focus points must exist in the
 * scene before Look is called, or the view stays as it is. Boxes measured in car space go through
 * OnCar before they reach the camera.
 */
#include "garage/workshop_views.h"

#include "cars/catalogue.h"
#include "cars/wheel_aux.h"
#include "garage/workshop_cameras.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace tt::workshop_view {
namespace {

// An all-zero box stands for "nothing measured"; a box without size anywhere but the origin still
// counts.
bool Empty(const Bounds& b) { return b.extents == Vec3(0) && b.center == Vec3(0); }

// Starting from an empty a returns b as it is; encapsulating instead would stretch the result to
// the origin.
Bounds Join(const Bounds& a, const Bounds& b) {
    if (Empty(a)) return b;
    Bounds out = a;
    out.Encapsulate(b);
    return out;
}

// Depth first, o itself included: the first match wins, and null means no such name.
const GameObject* FindDeep(const GameObject& o, const std::string& name) {
    if (o.name == name) return &o;
    for (const GameObject* ch : o.children())
        if (const GameObject* found = FindDeep(*ch, name)) return found;
    return nullptr;
}

// The body's own box in car space: the car's length, width and height.
Bounds BodyBox(const GameObject& car) {
    const GameObject* body = FindDeep(car, "Body");
    auto* r = body ? body->GetComponent<MeshRenderer>() : nullptr;
    // Without a body mesh a box 1.8 wide, 1.4 high and 4.4 long, standing on the ground, keeps the
    // callers' thirds and quarters meaningful.
    return r && r->mesh ? r->mesh->bounds() : Bounds{{0, 0.7f, 0}, {0.9f, 0.7f, 2.2f}};
}

// World-space box of one wheel, or an empty box when the car has no such wheel.
Bounds Wheel(const GameObject& car, int i) {
    auto* aux = car.GetComponent<WheelAux>();
    if (!aux || static_cast<int>(aux->WheelsMesh.size()) <= i || !aux->WheelsMesh[static_cast<size_t>(i)]) return {};
    return BoxOf(*aux->WheelsMesh[static_cast<size_t>(i)]);
}

// The children are bare positions, so each counts as a box reaching 0.1 every way. Only direct
// children are read.
Bounds Points(const GameObject* group) {
    Bounds b;
    if (!group) return b;
    bool first = true;
    for (const GameObject* ch : group->children()) {
        Vec3 p = ch->transform().position();
        if (first) b = {p, Vec3(0.1f)}, first = false;
        else b.Encapsulate(Bounds{p, Vec3(0.1f)});
    }
    return b;
}

}  // namespace

// Positions in the table are relative to the car's origin; lift is added to bring them to where
// the car stands.
void BuildFocusPoints(Scene& scene, Vec3 lift) {
    // Yaw 0 looks from behind the car, 90 from its left, 180 from the front,
    // 270 from its right. The menus move each point onto their part.
    struct Point {
        const char* name;
        Vec3 at;
        int minH, maxH, minV, maxV;
        bool little;
        bool fl, fr, rl, rr;  // arms left standing
        std::optional<float> pitch;
    };
    // The arms switched off are those on the side the camera looks from: the rear pair for
    // "spoiler", the front pair for "hood", both left ones for "sideskirt". Yaw limits are centred
    // on the opening view, so -40 to 40 starts straight behind.
    const Point points[] = {
        {"spoiler", {0, 1.2f, -1.7f}, -40, 40, 8, 40, false, true, true, false, false, {}},
        {"backskirt", {0, 0.5f, -1.9f}, -35, 35, -2, 20, false, true, true, false, false, {}},
        {"exhaust", {0, 0.4f, -1.9f}, -35, 35, -2, 20, true, true, true, false, false, {}},
        // Into the open trunk from above, over its rear wall.
        {"sound", {0, 1.0f, -1.6f}, -25, 25, 20, 85, true, true, true, false, false, 55.0f},
        {"hood", {0, 1.0f, 1.4f}, 140, 220, 10, 45, false, false, false, true, true, {}},
        {"frontskirt", {0, 0.5f, 1.9f}, 145, 215, -2, 20, false, false, false, true, true, {}},
        {"roof", {0, 1.5f, 0}, 60, 120, 30, 60, false, true, true, true, true, {}},
        {"sideskirt", {-0.9f, 0.5f, 0}, 60, 120, -2, 20, false, false, true, false, true, {}},
        {"wheel", {0.8f, 0.3f, 1.3f}, 240, 300, -2, 30, true, true, false, true, true, {}},
        {"suspension", {0.8f, 0.3f, 0}, 240, 300, -2, 20, false, true, false, true, false, {}},
        {"engine", {0, 0.8f, 1.4f}, 150, 210, 10, 40, false, false, false, true, true, {}},
        {"sidemirror", {0.9f, 1.0f, 0.6f}, 200, 250, 0, 30, true, true, false, true, true, {}},
        {"headlights", {0, 0.7f, 2.0f}, 150, 210, 0, 30, true, false, false, true, true, {}},
    };
    for (const Point& p : points) {
        // This name is the key Look searches for, so it must match the names ViewOf and FocusNear
        // return.
        GameObject& o = scene.CreateObject(p.name);
        o.transform().localPosition = lift + p.at;
        auto& f = o.AddComponent<Focus>();
        f.minHorizontal = p.minH, f.maxHorizontal = p.maxH, f.minVertical = p.minV, f.maxVertical = p.maxV;
        // Without this the yaw limits would be ignored, both by the clamp in Rotate and by the
        // opening angle in SetupFocus.
        f.noLimitX = false, f.littleZoom = p.little;
        f.CarLiftFL = p.fl, f.CarLiftFR = p.fr, f.CarLiftRL = p.rl, f.CarLiftRR = p.rr;
        f.pitch = p.pitch;
    }
}

// The first renderer's box replaces the starting one, so the object's origin does not widen the
// result. With no renderers the box is a point at the object, which still gives the camera
// somewhere to look.
Bounds BoxOf(const GameObject& o) {
    Bounds box{o.transform().position(), Vec3(0)};
    bool first = true;
    for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>()) {
        if (first) box = r->bounds(), first = false;
        else box.Encapsulate(r->bounds());
    }
    return box;
}

Bounds OnCar(const GameObject& root, const Bounds& carSpace) {
    return carSpace.Transformed(root.transform().WorldMatrix());
}

// Joins the boxes in car space and moves the result to the world once. An empty list ends up at
// the root's origin.
Bounds ModelsOnCar(const GameObject& root, const std::vector<Parts>& models) {
    Bounds all;
    for (const Parts& p : models) all = Join(all, p.onCar);
    return OnCar(root, all);
}

Bounds ModelsOnCar(const GameObject& root, const std::vector<SoundBox>& items) {
    Bounds all;
    for (const SoundBox& s : items) all = Join(all, s.onCar);
    return OnCar(root, all);
}

// No value means the type has no view here, or that this car lacks the mirror or lamps it needs.
std::optional<View> ViewOf(const GameObject& car, const std::string& type) {
    // The right-hand side is the one the free orbit starts on.
    constexpr int kFrontRight = 1, kRearRight = 3;
    if (type == "wheel" || type == "rim" || type == "brake") return View{"wheel", Wheel(car, kFrontRight)};
    // Joining both right wheels puts the centre between them, at the middle of the car's side.
    if (type == "suspension") return View{"suspension", Join(Wheel(car, kFrontRight), Wheel(car, kRearRight))};
    if (type == "power" || type == "velocity" || type == "sprint" || type == "clutch" || type == "turbo" ||
        type == "nos") {
        // The engine bay: the front third of the body.
        Bounds body = BodyBox(car);
        Vec3 mn = body.min(), mx = body.max();
        // +z is the front. With the fallback body, from -2.2 to 2.2, the bay starts at 2.2 - 4.4 /
        // 3, about 0.73.
        mn.z = mx.z - body.size().z / 3;
        return View{"engine", OnCar(car, Bounds::FromMinMax(mn, mx))};
    }
    if (type == "sidemirror")
        if (const GameObject* mirror = FindDeep(car, "MirrorR")) return View{"sidemirror", BoxOf(*mirror)};
    if (type == "headlights")
        if (const GameObject* lamps = FindDeep(car, "HeadLights")) return View{"headlights", Points(lamps)};
    return std::nullopt;
}

std::string FocusNear(const GameObject& car, const Bounds& part) {
    Bounds body = BodyBox(car);
    // Back in car space, the lift's height and the car's heading no longer affect the comparisons.
    Vec3 c = car.transform().InverseTransformPoint(part.center);
    // Height is tested first, so it beats the ends: on the fallback body the limit is 1.4 - 0.35 =
    // 1.05, and a part centred at y 1.1, z -1.9 gives "roof", not "backskirt".
    if (c.y > body.max().y - body.size().y * 0.25f) return "roof";
    if (c.z > body.max().z - body.size().z / 3) return "frontskirt";
    if (c.z < body.min().z + body.size().z / 3) return "backskirt";
    return "sideskirt";
}

// The result tells whether the type has a view, not whether a camera was there to move.
bool LookAtArea(Engine& engine, const GameObject& car, const std::string& type) {
    std::optional<View> view = ViewOf(car, type);
    if (view) Look(engine, *view);
    return view.has_value();
}

void Look(Engine& engine, const View& view) {
    auto* cam = engine.FindObjectOfType<CameraOficina>();
    GameObject* at = engine.Find(view.focus);
    auto* f = at ? at->GetComponent<Focus>() : nullptr;
    if (!cam || !f) return;
    // Types that share a focus point, such as "turbo" and "nos", keep the player's angle and zoom;
    // SetupFocus would reset both.
    if (cam->focus == at) cam->FollowPart(view.part);
    else cam->SetupFocus(*f, view.part);
}

// Changes nothing in the free orbit, where FollowPart refuses to move the car's pivot.
void Follow(Engine& engine, const Bounds& part) {
    if (auto* cam = engine.FindObjectOfType<CameraOficina>()) cam->FollowPart(part);
}

void Free(Engine& engine) {
    if (auto* cam = engine.FindObjectOfType<CameraOficina>()) cam->ResetFocus();
}

}  // namespace tt::workshop_view
