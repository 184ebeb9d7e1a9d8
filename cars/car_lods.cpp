#include "cars/car_lods.h"

#include "cars/body_mesh.h"
#include "cars/car_model.h"
#include "cars/lamps.h"
#include "cars/prism.h"
#include "cars/slots.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_simplify.h"

namespace tt::cars {
namespace {

// The cheaper levels draw in two slots: the model's paint, and every other
// material as its colour baked into the vertices (lamps with their glow).
enum LodSlot : int { kLodPaint = 0, kLodDetails = 1 };

MeshRef TwoSlots(const Mesh& src, const std::vector<MaterialRef>& mats, std::string name) {
    std::vector<int> target(kSlotCount, kLodDetails);
    std::vector<Color> tint(kSlotCount);
    target[kPaint] = target[kMirror] = kLodPaint;
    for (int s = 0; s < kSlotCount; ++s) {
        if (target[s] == kLodPaint || !mats[s]) continue;
        const Color& c = mats[s]->color;
        const Color& e = mats[s]->emission;
        tint[s] = Color(std::min(1.0f, c.r + e.r), std::min(1.0f, c.g + e.g), std::min(1.0f, c.b + e.b), 1);
    }
    return RegroupSubMeshes(src, target, tint, std::move(name));
}

// Everything that shows from outside with the doors and lids shut.
MeshRef MergedBody(const CarModel& m) {
    MeshBuilder b;
    b.Append(*m.body, Mat4(1), true);
    for (const Leaf& l : m.doors) b.Append(*l.mesh, Translate(l.hinge), true);
    if (m.trunk.mesh) b.Append(*m.trunk.mesh, Translate(m.trunk.hinge), true);
    if (m.sliding.mesh) b.Append(*m.sliding.mesh, Translate(m.sliding.hinge), true);
    MeshRef merged = TwoSlots(*b.Build("merged body"), m.lodMaterials, "merged body");
    // Seen from 15 m on, the paint keeps its outline to about 7 cm (every
    // triangle the software renderer draws costs at least a block of pixels);
    // lamps, windows, grilles and trim to about 3.5 cm, so they keep their shapes.
    SimplifyDesc desc{.keepRatio = 0.2f, .maxError = 0.015f, .slots = {}};
    desc.slots.resize(2);
    desc.slots[kLodPaint] = {0.2f, 0.015f};
    desc.slots[kLodDetails] = {0.35f, 0.008f};
    MeshRef simple = SimplifyMesh(*merged, desc, "car body, merged");
    // The mirrors as blocks: simplified with the body they would melt away,
    // and they set the model's width.
    MeshBuilder out;
    out.Append(*simple, Mat4(1), true);
    out.SetSubMesh(kLodPaint);
    for (const Leaf& l : m.doors) {
        if (!l.front) continue;
        Bounds mb = m.mirror[l.side < 0 ? 0 : 1]->bounds().Transformed(Translate(MirrorPosition(m.shape, l.side)));
        AddBoxMinMax(out, mb.min(), mb.max());
    }
    MeshRef mesh = out.Build("car body, merged");
    OptimizeVertexCache(*mesh);
    return mesh;
}

// A plain tyre with a rim-coloured face, facing +X like the wheel models.
MeshRef SimpleWheel(const BodyShape& s) {
    MeshBuilder b;
    float r = s.wheelRadius, w = 0.2f;
    Mat4 side = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 0, 1));
    b.SetSubMesh(kTyre);
    b.AddCylinder(r, w, 8, false, false, side);
    b.SetSubMesh(kRim);
    b.AddDisc(r * 0.68f, 8, true, Translate({w * 0.5f + 0.002f, 0, 0}) * glm::rotate(Mat4(1), glm::radians(-90.0f), Vec3(0, 0, 1)));
    b.SetSubMesh(kTyre);
    b.AddDisc(r, 8, false, Translate({-w * 0.5f, 0, 0}) * glm::rotate(Mat4(1), glm::radians(-90.0f), Vec3(0, 0, 1)));
    MeshRef mesh = b.Build("simple wheel");
    OptimizeVertexCache(*mesh);
    return mesh;
}

// Points of a chain that matter at `tolerance` (Douglas–Peucker).
void KeepShape(const std::vector<Vec2>& p, std::size_t a, std::size_t b, float tolerance, std::vector<bool>& keep) {
    if (b <= a + 1) return;
    Vec2 d = p[b] - p[a];
    float len = std::max(glm::length(d), 1e-6f);
    std::size_t far = a;
    float most = 0;
    for (std::size_t i = a + 1; i < b; ++i) {
        float off = std::abs(d.x * (p[i].y - p[a].y) - d.y * (p[i].x - p[a].x)) / len;
        if (off > most) most = off, far = i;
    }
    if (most <= tolerance) return;
    keep[far] = true;
    KeepShape(p, a, far, tolerance, keep);
    KeepShape(p, far, b, tolerance, keep);
}

// The lower body's side outline without the wheel arches, to a few points.
std::vector<Vec2> FarProfile(const BodyShape& s) {
    std::vector<Vec2> all;
    for (const Vec2& q : LowerProfile(s)) {
        bool arch = q.y > s.clearance + 0.03f && q.y < s.wheelRadius + s.archRadius + 0.01f &&
                    (std::abs(q.x - s.zAxleF) <= s.archRadius + 1e-3f || std::abs(q.x - s.zAxleR) <= s.archRadius + 1e-3f);
        if (!arch) all.push_back(q);
    }
    std::vector<bool> keep(all.size(), false);
    keep.front() = keep.back() = true;
    KeepShape(all, 0, all.size() - 1, 0.03f, keep);
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (keep[i]) out.push_back(all[i]);
    return out;
}

// A lamp as one flat face just outside the body, facing `facing` (±Z).
void LampFace(MeshBuilder& b, const LampLens& l, float facing) {
    float hx = l.size.x * 0.5f, hy = (l.round ? l.size.x : l.size.y) * 0.5f, z = l.centre.z + facing * 0.03f;
    Vec3 c = l.centre;
    b.AddQuad({c.x - hx, c.y - hy, z}, {c.x + hx, c.y - hy, z}, {c.x + hx, c.y + hy, z}, {c.x - hx, c.y + hy, z},
              {0, 0, facing});
}

// Box-like: the outline as a slab, the greenhouse and roof, blocks for the
// wheels and mirrors, flat lamps: under two hundred triangles.
MeshRef FarBody(const BodyShape& s, const std::vector<MaterialRef>& mats) {
    MeshBuilder b;
    b.SetSubMesh(kPaint);
    AddSlab(b, FarProfile(s), s.halfWidth() - 0.03f);
    float roof = s.roofY - 0.03f;
    Prism glass;
    glass.yLow = s.cowlY - 0.02f;
    glass.yHigh = roof;
    glass.halfWidthLow = s.halfWidth() - 0.05f;
    glass.halfWidthHigh = s.roofHalfWidth();
    float back = s.hasBed ? s.zRoofRear - 0.08f : s.zDeck;
    float backY = s.hasBed ? s.cowlY - 0.02f : s.deckY - 0.02f;
    if (s.style == Style::Van) back = s.zRear + 0.04f, backY = roof - 0.08f;
    glass.profile = {{s.zCowl, s.cowlY - 0.02f}, {s.zRoofFront, roof}, {s.style == Style::Van ? s.zRear + 0.06f : s.zRoofRear, roof},
                     {back, backY}};
    if (s.style == Style::Van) glass.profile.push_back({s.zRear + 0.04f, s.cowlY - 0.02f});
    b.SetSubMesh(kGlass);
    AddPrism(b, glass);
    b.SetSubMesh(kPaint);
    float rear = s.style == Style::Van ? s.zRear + 0.02f : s.zRoofRear - 0.02f;
    AddSlab(b, {{s.zRoofFront - 0.1f, roof - 0.02f}, {s.zRoofFront - 0.1f, s.roofY}, {rear, s.roofY}, {rear, roof - 0.02f}},
            s.roofHalfWidth() + 0.01f);
    // The dark sill and bumper band along the bottom, as the full body has.
    b.SetSubMesh(kTrim);
    float bottom = s.clearance + 0.02f;
    AddBoxMinMax(b, {-s.halfWidth() + 0.015f, bottom, s.zRear + 0.02f}, {s.halfWidth() - 0.015f, bottom + 0.14f, s.zFront - 0.02f});
    for (int side : {-1, 1}) {
        b.SetSubMesh(kHeadLamp);
        LampFace(b, HeadLamps(s, side).front(), 1);
        b.SetSubMesh(kTailLamp);
        LampFace(b, TailLamps(s, side).front(), -1);
        // The side mirrors as blocks: they set the model's width.
        b.SetSubMesh(kMirror);
        Bounds mb = BuildMirrorMesh(s, side)->bounds().Transformed(Translate(MirrorPosition(s, side)));
        AddBoxMinMax(b, mb.min(), mb.max());
    }
    b.SetSubMesh(kTyre);
    for (int i = 0; i < 4; ++i) {
        Vec3 w = s.WheelPosition(i);
        float r = s.wheelRadius;
        AddBoxMinMax(b, w - Vec3(0.1f, r, r * 0.8f), w + Vec3(0.1f, r * 0.6f, r * 0.8f));
    }
    MeshRef mesh = TwoSlots(*b.Build("far body"), mats, "car body, far");
    OptimizeVertexCache(*mesh);
    return mesh;
}

}  // namespace

void BuildCarLods(CarModel& m) {
    // Painted-on windows: opaque and dark, as tinted glass over a dark cabin
    // looks from a distance.
    std::vector<MaterialRef> look = m.materials;
    look[kGlass] = Material::Create("Car Glass Painted", Color(0.07f, 0.09f, 0.12f, 1), 0.3f, 0.95f);
    m.lodMaterials = look;
    m.mergedBody = MergedBody(m);
    m.simpleWheel = SimpleWheel(m.shape);
    m.farBody = FarBody(m.shape, look);
    m.lodMaterials = {m.materials[kPaint], Material::Create("Car Details", Color(1, 1, 1, 1), 0.2f, 0.6f)};
}

void EnsureCarLods(CarModel& m) {
    if (!m.farBody) BuildCarLods(m);
}

CarLodRenderers AddCarLods(GameObject& root, const CarModel& m, const std::vector<MeshRenderer*>& full,
                           const std::vector<GameObject*>& wheelHolders) {
    auto& group = root.AddComponent<LodGroup>();
    Bounds box = m.body->bounds();
    box.Encapsulate(m.farBody->bounds());
    group.localBounds = box;
    // Fully detailed within about 15 m (at a 60° view), merged to about 50 m.
    group.switchHeights = {0.3f, 0.09f};
    // Fitted parts (skirts, spoilers, exhausts) draw near and at the merged
    // level; their shadow is the merged body's, unless the car is pinned.
    group.unassignedCastLevels = 0;
    // Exhaust tips, badges and small lamps are gone by the merged level.
    group.smallPartRadius = 0.35f;
    const auto merged = LodLevel(int(CarLevel::Merged)), far = LodLevel(int(CarLevel::Far));
    // The merged body casts the shadow of the full car: one draw a model.
    for (MeshRenderer* r : full) LodGroup::Assign(*r, LodLevel(int(CarLevel::Full)), 0);
    CarLodRenderers out;
    GameObject& mergedObj = root.scene().CreateObject("BodyMerged", &root);
    out.merged = &mergedObj.AddComponent<MeshRenderer>(m.mergedBody, m.lodMaterials);
    LodGroup::Assign(*out.merged, merged, LodLevel(int(CarLevel::Full)));
    GameObject& farObj = root.scene().CreateObject("BodyFar", &root);
    out.far = &farObj.AddComponent<MeshRenderer>(m.farBody, m.lodMaterials);
    // From the merged level on, the box-like body casts: a shadow's outline
    // that far away is a few texels of the shadow map.
    LodGroup::Assign(*out.far, far, merged | far);
    // The simple wheel sits on the holder itself, so it spins and steers with
    // it; the holder's children are the fitted wheel, which the loader swaps.
    for (GameObject* holder : wheelHolders) {
        group.MarkDetailOnly(*holder);
        auto& r = holder->AddComponent<MeshRenderer>(m.simpleWheel, m.materials);
        LodGroup::Assign(r, merged, 0);
    }
    return out;
}

}  // namespace tt::cars
