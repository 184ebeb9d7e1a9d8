/*
 * Turns a city plan into flat, vertex-coloured meshes stacked by height, so that what lies higher
 * covers what lies lower. BuildMapLayer hangs the ground and icon meshes under one root object,
 * while the route mesh and the car arrow are only handed to the caller. Streets and routes share
 * one ribbon builder, run twice: a wide dark pass, then a narrower bright one above it. PlaceColor
 * decides both an icon's colour and, through its alpha, whether there is an icon.
 */
#include "world/player/map_layer.h"

#include <cmath>

#include "platform/render/mesh_renderer.h"
#include "platform/store/save_store.h"
#include "shell/activities.h"
#include "shell/game_keys.h"

namespace tt::map {

namespace {

MaterialRef Unlit(const std::string& name, Color c) {
    return Material::Create(name, [&](Material& m) {
        m.color = c;
        m.unlit = true;
    });
}

Color DistrictColor(city::District d) {
    switch (d) {
    case city::District::Downtown: return Color::FromHex(0x3A4252);
    case city::District::Residential: return Color::FromHex(0x3E4B3F);
    case city::District::Industrial: return Color::FromHex(0x4A433A);
    case city::District::Park: return Color::FromHex(0x2F5C36);
    case city::District::Waterfront: return Color::FromHex(0x34495E);
    }
    // Reached only by a value outside the listed districts, which then looks like Downtown.
    return Color::FromHex(0x3A4252);
}

// A flat ring of quads along a polyline (x, z), `width` wide, at height y.
void AddRibbon(MeshBuilder& b, const std::vector<Vec2>& pts, float width, float y) {
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a = pts[i], c = pts[i + 1];
        Vec2 d = c - a;
        float len = glm::length(d);
        // Repeated points would divide by zero below; the joint disc still covers the spot.
        if (len < 1e-3f) continue;
        // The segment's perpendicular, scaled to half the width: for d = (0, 10) and width 8 it is
        // (4, 0), so the quad reaches 4 to each side of the line.
        Vec2 side = Vec2(d.y, -d.x) / len * (width * 0.5f);
        b.AddQuad({a.x - side.x, y, a.y - side.y}, {a.x + side.x, y, a.y + side.y}, {c.x + side.x, y, c.y + side.y},
                  {c.x - side.x, y, c.y - side.y}, kUp);
    }
    // Round joints so bends and junctions have no gaps.
    for (const Vec2& p : pts) b.AddDisc(width * 0.5f, 12, true, glm::translate(Mat4(1), Vec3(p.x, y, p.y)));
}

}  // namespace

MaterialRef MapMaterial() { return Unlit("Map Layer", Color(1, 1, 1, 1)); }
MaterialRef MarkerMaterial() { return Unlit("Map Car Marker", Color::FromHex(0xFFFFFF)); }

MeshRef CarArrowMesh() {
    // Built on the first call; later calls return the same mesh.
    static MeshRef mesh = [] {
        MeshBuilder b;
        // A white arrow with a dark rim, so it reads on any street colour.
        b.SetColor(Color::FromHex(0x10141C));
        b.AddTriangle(Vec3(0, 0, 9), Vec3(7.5f, 0, -6.5f), Vec3(-7.5f, 0, -6.5f), kUp);
        b.SetColor(Color::FromHex(0x34C3FF));
        // The two halves share the edge from the tip to z = -2, while their outer corners reach
        // back to -5, which notches the tail. The 0.2 lift keeps them from lying in the rim's
        // plane.
        b.AddTriangle(Vec3(0, 0.2f, 7), Vec3(5.5f, 0.2f, -5), Vec3(0, 0.2f, -2), kUp);
        b.AddTriangle(Vec3(0, 0.2f, 7), Vec3(0, 0.2f, -2), Vec3(-5.5f, 0.2f, -5), kUp);
        return b.Build("Map Car Arrow");
    }();
    return mesh;
}

// Alpha doubles as the flag, so an activity whose colour has zero alpha would lose its icon too.
bool HasIcon(const city::PlaceDesc& place) { return PlaceColor(place).a > 0; }

bool HouseOwned(const city::PlaceDesc& place) {
    // House 0 is the player's from the start.
    if (place.number == 0) return true;
    // HasCurrent must come first, since it guards the access to Current. Without a save, or with
    // no entry for this house, the answer is false.
    return SaveStore::HasCurrent() && SaveStore::Current().GetInt(keys::House(place.number), 0) == 1;
}

Color PlaceColor(const city::PlaceDesc& place) {
    using K = city::PlaceKind;
    switch (place.kind) {
    case K::FuelStation: return Color::FromHex(0xFF8A1F);
    case K::House: return HouseOwned(place) ? Color::FromHex(0x4CD964) : Color::FromHex(0x3D7BFF);
    case K::Parking: return Color::FromHex(0x9AA6BC);
    case K::CarChange: return ActivityOf(ActivityKind::CarChange).colour;
    case K::TowPoint: return Color::FromHex(0xE0E0E0);
    case K::Zone: {
        // An activity set on the place wins over the lookup by scene. If neither gives one, the
        // zone still gets a white icon.
        const ActivityDesc* a = place.activity ? place.activity : FindActivity(place.scene);
        return a ? a->colour : Color::FromHex(0xFFFFFF);
    }
    default: return Color(0, 0, 0, 0);
    }
}

MeshRef BuildGroundMesh(const city::CityPlan& plan) {
    MeshBuilder b;
    const Vec4& bounds = plan.boundsM;
    b.SetColor(Color::FromHex(0x1F2631));
    // The bounds hold min x, min z, max x, max z. The extra 200 adds 100 on each side: bounds from
    // -500 to 500 give a plane 1200 wide.
    b.AddPlane(bounds.z - bounds.x + 200, bounds.w - bounds.y + 200, 1, 1, {1, 1},
               glm::translate(Mat4(1), Vec3((bounds.x + bounds.z) * 0.5f, kGroundY - 0.5f, (bounds.y + bounds.w) * 0.5f)));
    // Blocks: the outline extruded a little downwards (concave outlines are fine).
    Mat4 flat = glm::translate(Mat4(1), Vec3(0, kGroundY, 0)) * glm::rotate(Mat4(1), 90 * kDeg2Rad, Vec3(1, 0, 0));
    for (const city::BlockDesc& block : plan.blocks) {
        // Fewer than three points enclose no area.
        if (block.outlineM.size() < 3) continue;
        b.SetColor(DistrictColor(block.district));
        // The quarter turn about X sends an outline's y to world z, so the point (30, 40) lands at
        // x 30, z 40.
        b.AddExtrusion(block.outlineM, 0.2f, 0, flat);
    }
    for (const city::StreetDesc& street : plan.streets) {
        float width = street.lanesEachWay * 2 * street.laneWidthM;
        b.SetColor(Color::FromHex(0x10141B));  // the kerb line around it
        // The extra 3 leaves a 1.5 m kerb on each side. Being 0.2 lower, one street's kerb stays
        // hidden under another street's surface where they cross, whatever their order in the
        // plan.
        AddRibbon(b, street.pointsM, width + 3, kStreetY - 0.2f);
        b.SetColor(street.kind == city::StreetKind::Avenue ? Color::FromHex(0xF4D27A) : Color::FromHex(0xD9DEE6));
        AddRibbon(b, street.pointsM, width, kStreetY);
    }
    return b.Build("Map Ground");
}

// Colours are fixed in the vertices when this runs, so a house bought afterwards keeps its old
// colour until the mesh is built again.
MeshRef BuildIconMesh(const city::CityPlan& plan) {
    MeshBuilder b;
    for (const city::PlaceDesc& place : plan.places) {
        if (!HasIcon(place)) continue;
        Mat4 at = glm::translate(Mat4(1), Vec3(place.positionM.x, kIconY, place.positionM.z));
        b.SetColor(Color::FromHex(0x0B0E14));
        b.AddDisc(9, 20, true, at);
        b.SetColor(PlaceColor(place));
        // Radius 7 over 9 leaves a dark rim 2 wide; each smaller disc sits 0.1 higher to stay
        // visible.
        b.AddDisc(7, 20, true, glm::translate(at, Vec3(0, 0.1f, 0)));
        b.SetColor(Color::FromHex(0xFFFFFF));
        b.AddDisc(2.2f, 12, true, glm::translate(at, Vec3(0, 0.2f, 0)));
    }
    // With no marked places the result is null, which BuildMapLayer skips.
    return b.vertexCount() ? b.Build("Map Icons") : nullptr;
}

MeshRef BuildRouteMesh(const std::vector<Vec3>& points, float widthM) {
    if (points.size() < 2) return nullptr;
    std::vector<Vec2> flat;
    for (const Vec3& p : points) flat.push_back({p.x, p.z});
    MeshBuilder b;
    b.SetColor(Color::FromHex(0x0A5FD6));
    // Even this lower pass, at -39.1, lies above the streets at -39.5, and both passes stay under
    // the icons.
    AddRibbon(b, flat, widthM + 3, kRouteY - 0.1f);
    b.SetColor(Color::FromHex(0x39C0FF));
    AddRibbon(b, flat, widthM, kRouteY);
    return b.Build("Map Route");
}

GameObject& BuildMapLayer(Scene& scene, const city::CityPlan& plan) {
    GameObject& root = scene.CreateObject("MapLayer");
    root.layer = kMapLayer;
    auto put = [&](const char* name, MeshRef mesh) {
        if (!mesh) return;
        GameObject& o = scene.CreateObject(name, &root);
        // Set on each object as well as the root: cameras choose by layer, and the walker's head
        // camera masks this one out.
        o.layer = kMapLayer;
        auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), MapMaterial());
        r.castShadows = false;
        r.receiveShadows = false;
    };
    put("MapGround", BuildGroundMesh(plan));
    put("MapIcons", BuildIconMesh(plan));
    return root;
}

}  // namespace tt::map
