/*
 * Builds the vehicle bodies, the pickup's load and a shared wheel out of boxes and extruded side
 * profiles, sized from one table of kinds. MeshesOf chooses the shape for a kind, builds it on the
 * first request and keeps it, so later vehicles reuse the same meshes. Bodies have the ground at y
 * 0, the nose towards +z and the origin midway along the length. Slot 0 holds what the paint
 * colours, slot 1 what keeps its own vertex colour.
 */
#include "traffic/traffic_models.h"

#include <map>

namespace tt::traffic {
namespace {

const Color kGlass{0.16f, 0.2f, 0.26f, 1};
const Color kTrim{0.12f, 0.12f, 0.13f, 1};
const Color kHead{1.0f, 0.96f, 0.82f, 1};
const Color kTail{0.85f, 0.08f, 0.06f, 1};
const Color kTyre{0.09f, 0.09f, 0.1f, 1};
const Color kRim{0.72f, 0.73f, 0.75f, 1};

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1), p); }

// A side profile (z forward, y up) extruded across the width, in slot `slot`.
void Profile(MeshBuilder& b, int slot, const Color& c, const std::vector<Vec2>& zy, float widthM, float bevel) {
    b.SetSubMesh(slot);
    b.SetColor(c);
    // The extrusion runs along its own Z; turned a quarter about Y, its Z
    // becomes the car's X (across) and its x the car's -Z, so mirror x.
    std::vector<Vec2> outline;
    // The outlines start at the bottom rear, run forward along the floor and return over the top.
    // Keep that direction in new ones, as the mirroring reverses it for the extrusion.
    for (const Vec2& p : zy) outline.push_back({-p.x, p.y});
    b.AddExtrusion(outline, widthM, bevel, glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 1, 0)));
}

void Box(MeshBuilder& b, int slot, const Color& c, const Vec3& size, const Vec3& at) {
    b.SetSubMesh(slot);
    b.SetColor(c);
    b.AddBox(size, At(at));
}

// Lamps, bumpers and plates at both ends of a body of length L and width W.
void Ends(MeshBuilder& b, float L, float W, float lampY, float bumperY) {
    float zf = L * 0.5f, zr = -L * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        // Lamps are 5 cm deep and centred 5 mm past the body's end, so 3 cm stand out and no faces
        // coincide.
        Box(b, 1, kHead, {0.34f, 0.12f, 0.05f}, {side * (W * 0.5f - 0.25f), lampY, zf + 0.005f});
        Box(b, 1, kTail, {0.3f, 0.12f, 0.05f}, {side * (W * 0.5f - 0.22f), lampY, zr - 0.005f});
    }
    Box(b, 1, kTrim, {W + 0.04f, 0.16f, 0.14f}, {0, bumperY, zf});
    Box(b, 1, kTrim, {W + 0.04f, 0.16f, 0.14f}, {0, bumperY, zr});
}

// A car: lower body in paint, glasshouse in glass, roof slab in paint.
MeshRef Car(const KindDesc& k, float hoodZ, float trunkZ, float beltY, bool taxiSign) {
    MeshBuilder b;
    float L = k.sizeM.z, W = k.sizeM.x, H = k.sizeM.y;
    float r = k.wheelRadiusM, floorY = r * 0.55f;
    Profile(b, 0, Color(1, 1, 1, 1),
            {{-L * 0.5f, floorY}, {L * 0.5f, floorY}, {L * 0.5f, beltY - 0.12f}, {L * 0.5f - 0.25f, beltY},
             {-L * 0.5f + 0.2f, beltY}, {-L * 0.5f, beltY - 0.1f}},
            W, 0.06f);
    float roofY = H - 0.06f;
    Profile(b, 1, kGlass,
            {{trunkZ, beltY}, {hoodZ, beltY}, {hoodZ - 0.55f, roofY}, {trunkZ + 0.35f, roofY}}, W - 0.16f, 0.03f);
    // The slab spans the distance between the tops of the two sloping windows, plus 6 cm. For the
    // sedan (hoodZ 0.85, trunkZ -1.35) those tops are at z 0.30 and -1.00, so it is 1.36 m long,
    // centred at -0.35.
    Box(b, 0, Color(1, 1, 1, 1), {W - 0.12f, 0.07f, (hoodZ - 0.55f) - (trunkZ + 0.35f) + 0.06f},
        {0, roofY + 0.03f, (hoodZ - 0.55f + trunkZ + 0.35f) * 0.5f});
    if (taxiSign) Box(b, 1, Color(1, 0.9f, 0.3f, 1), {0.6f, 0.16f, 0.22f}, {0, roofY + 0.14f, 0});
    Ends(b, L, W, beltY - 0.16f, floorY + 0.12f);
    return b.Build(std::string("traffic ") + k.name);
}

// A box body with a cab: vans, buses and trucks.
MeshRef Boxy(const KindDesc& k, float cabLengthM, float cabHeightM, bool windowsAlongSide) {
    MeshBuilder b;
    float L = k.sizeM.z, W = k.sizeM.x, H = k.sizeM.y, r = k.wheelRadiusM;
    float floorY = r * 0.6f, zf = L * 0.5f;
    // A cab length of 0 selects the one-piece body of the van and the bus, for which cabHeightM is
    // ignored.
    if (cabLengthM > 0) {
        // Cab in front, load box behind it.
        Box(b, 0, Color(1, 1, 1, 1), {W, cabHeightM - floorY, cabLengthM},
            {0, (cabHeightM + floorY) * 0.5f, zf - cabLengthM * 0.5f});
        Box(b, 1, kGlass, {W - 0.1f, 0.55f, 0.06f}, {0, cabHeightM - 0.42f, zf + 0.005f});
        for (float side : {-1.0f, 1.0f})
            Box(b, 1, kGlass, {0.04f, 0.5f, cabLengthM * 0.55f}, {side * (W * 0.5f + 0.005f), cabHeightM - 0.45f, zf - cabLengthM * 0.45f});
        // The truck, 7.6 m long with a 2 m cab, gets a 5.5 m box from z -3.8 to 1.7; the cab
        // starts at 1.8, which leaves the 0.1 m gap. Being in slot 1, the box stays off-white
        // whatever the paint.
        float boxL = L - cabLengthM - 0.1f;
        Box(b, 1, Color(0.9f, 0.9f, 0.88f, 1), {W + 0.06f, H - floorY, boxL}, {0, (H + floorY) * 0.5f, -L * 0.5f + boxL * 0.5f});
    } else {
        Profile(b, 0, Color(1, 1, 1, 1),
                {{-zf, floorY}, {zf, floorY}, {zf, H * 0.55f}, {zf - 0.5f, H - 0.05f}, {-zf, H - 0.05f}}, W, 0.08f);
        Box(b, 1, kGlass, {W - 0.2f, H * 0.3f, 0.06f}, {0, H * 0.72f, zf - 0.27f});
        if (windowsAlongSide)
            for (float side : {-1.0f, 1.0f})
                Box(b, 1, kGlass, {0.04f, H * 0.28f, L - 1.6f}, {side * (W * 0.5f + 0.005f), H * 0.7f, -0.3f});
        else
            for (float side : {-1.0f, 1.0f})
                Box(b, 1, kGlass, {0.04f, H * 0.25f, 0.9f}, {side * (W * 0.5f + 0.005f), H * 0.7f, zf - 0.9f});
    }
    Ends(b, L, W, floorY + 0.42f, floorY + 0.1f);
    return b.Build(std::string("traffic ") + k.name);
}

MeshRef Pickup(const KindDesc& k) {
    MeshBuilder b;
    float L = k.sizeM.z, W = k.sizeM.x, H = k.sizeM.y, r = k.wheelRadiusM;
    // MakeTrafficVehicle repeats bedTop as the height of the load, so change both together. With
    // zf at 2.65 the cab's rear wall is at z 0.35, and the bed runs from there to the tail.
    float floorY = r * 0.6f, zf = L * 0.5f, bedTop = 1.05f, cabRear = zf - 2.3f;
    Profile(b, 0, Color(1, 1, 1, 1),
            {{-zf, floorY}, {zf, floorY}, {zf, bedTop - 0.1f}, {zf - 0.3f, bedTop}, {-zf, bedTop}}, W, 0.05f);
    Profile(b, 0, Color(1, 1, 1, 1), {{cabRear, bedTop}, {zf - 1.2f, bedTop}, {zf - 1.6f, H}, {cabRear, H}}, W - 0.08f, 0.04f);
    Box(b, 1, kGlass, {W - 0.2f, 0.42f, 0.05f}, {0, H - 0.3f, zf - 1.42f});
    for (float side : {-1.0f, 1.0f})
        Box(b, 1, kGlass, {0.04f, 0.4f, 0.7f}, {side * ((W - 0.08f) * 0.5f + 0.005f), H - 0.3f, cabRear + 0.5f});
    // The open bed: a dark floor inside the walls.
    Box(b, 1, kTrim, {W - 0.2f, 0.04f, cabRear + zf - 0.15f}, {0, bedTop - 0.02f, (cabRear - zf) * 0.5f});
    Ends(b, L, W, bedTop - 0.2f, floorY + 0.12f);
    return b.Build("traffic pickup");
}

MeshRef PickupCargo() {
    MeshBuilder b;
    Color wood{0.55f, 0.4f, 0.22f, 1};
    // Both crates rest on y 0, their centres being at half their height, so the mesh can be set
    // down at bed height without a further offset.
    Box(b, 0, wood, {0.7f, 0.5f, 0.6f}, {-0.35f, 0.25f, 0.0f});
    Box(b, 0, wood, {0.6f, 0.4f, 0.5f}, {0.4f, 0.2f, -0.45f});
    return b.Build("traffic cargo");
}

}  // namespace

const std::vector<KindDesc>& Kinds() {
    // KindOf indexes this table by the enum's value, so the rows must stay in the order of Kind.
    // The last number of a row is its pool share; the shares add up to 60, of which 14 are sedans.
    static const std::vector<KindDesc> kinds = {
        {Kind::Hatchback, "hatchback", {1.75f, 1.48f, 3.9f}, 0.3f, 2.45f, 50, true, {}, 1.15f, 12},
        {Kind::Sedan, "sedan", {1.82f, 1.45f, 4.6f}, 0.32f, 2.75f, 55, true, {}, 1.0f, 14},
        {Kind::Taxi, "taxi", {1.82f, 1.45f, 4.6f}, 0.32f, 2.75f, 55, false, {0.98f, 0.78f, 0.12f, 1}, 1.0f, 8},
        {Kind::Van, "van", {1.98f, 2.3f, 5.1f}, 0.34f, 3.2f, 45, true, {}, 0.85f, 8},
        {Kind::Pickup, "pickup", {1.92f, 1.8f, 5.3f}, 0.38f, 3.3f, 50, true, {}, 0.8f, 8},
        {Kind::Bus, "bus", {2.5f, 3.1f, 11.0f}, 0.5f, 6.4f, 40, false, {0.15f, 0.45f, 0.8f, 1}, 0.6f, 5},
        {Kind::Truck, "truck", {2.4f, 3.3f, 7.6f}, 0.48f, 4.4f, 40, true, {}, 0.65f, 5},
    };
    return kinds;
}

const KindDesc& KindOf(Kind kind) { return Kinds()[static_cast<int>(kind)]; }

const KindMeshes& MeshesOf(Kind kind) {
    // A std::map does not move its entries when it grows, so references handed out earlier stay
    // valid.
    static std::map<Kind, KindMeshes> built;
    auto it = built.find(kind);
    if (it != built.end()) return it->second;
    const KindDesc& k = KindOf(kind);
    KindMeshes m;
    switch (kind) {
        case Kind::Hatchback: m.body = Car(k, 1.05f, -1.85f, 0.92f, false); break;
        case Kind::Sedan: m.body = Car(k, 0.85f, -1.35f, 0.9f, false); break;
        case Kind::Taxi: m.body = Car(k, 0.85f, -1.35f, 0.9f, true); break;
        case Kind::Van: m.body = Boxy(k, 0, 0, false); break;
        case Kind::Pickup: m.body = Pickup(k); m.cargo = PickupCargo(); break;
        case Kind::Bus: m.body = Boxy(k, 0, 0, true); break;
        case Kind::Truck: m.body = Boxy(k, 2.0f, 2.6f, false); break;
    }
    return built.emplace(kind, m).first->second;
}

MeshRef WheelMesh() {
    static MeshRef wheel = [] {
        MeshBuilder b;
        // Turns the cylinder's axis from Y to X, across the car. The radius is 1 so that a wheel's
        // scale is its radius: at 0.32 the tyre is about 0.2 m wide.
        Mat4 axis = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 0, 1));
        b.SetColor(kTyre);
        b.AddCylinder(1.0f, 0.62f, 12, true, false, axis);
        b.SetColor(kRim);
        // The rim is 0.02 wider than the tyre, so it shows 0.01 past it on both sides instead of
        // flickering in the same plane.
        b.AddCylinder(0.62f, 0.64f, 8, true, false, axis);
        return b.Build("traffic wheel");
    }();
    return wheel;
}

MaterialRef PaintMaterial() {
    return Material::Create("TrafficPaint", Color(1, 1, 1, 1), 0.35f, 0.6f);
}

MaterialRef DetailMaterial() {
    return Material::Create("TrafficDetail", Color(1, 1, 1, 1), 0.1f, 0.45f);
}

}  // namespace tt::traffic
