/*
 * Turns a lot's description into walls, glass and roofs in the lot's own frame: the origin is the
 * footprint's centre at ground level, x runs along the width, and the front faces +z. DrawBuilding
 * picks one drawing function by the lot's use, and that function combines boxes and wall quads
 * with the shared roof, window and shop front helpers. Kit::Use stays in force for the shapes that
 * follow, so it has to come before them.
 */
#include "world/city/building_meshes.h"

#include <algorithm>
#include <cmath>

namespace tt::city {
namespace {

// Pick takes the seed modulo the palette's size, so adding or removing an entry can recolour
// existing lots and change the city's hash.
const std::vector<unsigned> kStone{0xDCD6CB, 0xC2C8CE, 0xCDBBA2, 0x98A4AF, 0xE8E3D8, 0xB3A493};
const std::vector<unsigned> kTinted{0x4D6A86, 0x5C7C8C, 0x40596C, 0x6C8AA0, 0x55708A};
const std::vector<unsigned> kHouseWalls{0xEDE2CB, 0xDCC8A8, 0xF3EFE6, 0xBFD0DA, 0xE6C6B2, 0xCCD9BD};
const std::vector<unsigned> kRoofs{0x8C4A39, 0x5D6168, 0x74503E, 0x465260};
const std::vector<unsigned> kSheds{0xA9AFB4, 0x8E9CA5, 0xB8A88C, 0x7F8E82};
const std::vector<unsigned> kAwnings{0xC0392B, 0x2E86C1, 0x27AE60, 0xE59A1A, 0x8E44AD, 0x16A085};
const Color kWindowFrame = Color::FromHex(0x3B3F45);

// Flat roof: a darker deck, a parapet and a plant box or two.
void FlatRoof(Kit& kit, float w, float d, float top, int seed) {
    kit.Use(kMatte, Hex(0x6F7275));
    // The deck lies 2 cm above the body so the two faces do not flicker, and its 0.6 m reduction
    // ends it at the parapet's inner faces.
    kit.Flat({0, top + 0.02f, 0}, {w - 0.6f, d - 0.6f});
    kit.Use(kMatte, Hex(0xA9A59E));
    const float p = 0.3f, h = 0.7f;
    kit.Box({0, top + h / 2, d / 2 - p / 2}, {w, h, p});
    kit.Box({0, top + h / 2, -d / 2 + p / 2}, {w, h, p});
    kit.Box({w / 2 - p / 2, top + h / 2, 0}, {p, h, d - 2 * p});
    kit.Box({-w / 2 + p / 2, top + h / 2, 0}, {p, h, d - 2 * p});
    kit.Use(kMatte, Hex(0x8D9196));
    float s = std::min(w, d) * 0.25f;
    // For seeds from 0 up, the bracket gives -1, 0 or 1, so the box stands at x = -0.15 w, 0 or
    // 0.15 w.
    kit.Box({w * 0.15f * ((seed % 3) - 1), top + 1.2f, -d * 0.1f}, {s, 2.4f, s * 0.8f});
    if (seed % 2) kit.Box({-w * 0.25f, top + 0.6f, d * 0.2f}, {s * 0.6f, 1.2f, s * 0.6f});
}

// Punched windows in bays of `bay` metres on every floor of every wall.
void PunchedWindows(Kit& kit, float w, float d, int floors, float firstFloor, float bay, Color glass) {
    for (const Wall& wall : WallsOf(w, d)) {
        // Whole bays are counted, then stretched to fill the wall: 20 m at a bay of 3 m gives 6
        // bays of 3.33 m. A wall shorter than one bay still gets one.
        int bays = std::max(1, static_cast<int>(wall.length / bay));
        float step = wall.length / bays;
        for (int f = 0; f < floors; ++f) {
            float y = firstFloor + f * kFloorHeightM;
            for (int b = 0; b < bays; ++b) {
                float a = b * step + step * 0.22f, e = (b + 1) * step - step * 0.22f;
                kit.Use(kMatte, kWindowFrame);
                // The frame is a larger quad behind the glass. The glass needs the greater lift
                // (0.04 against 0.02), or the frame would cover it.
                kit.OnWall(wall.o, wall.u, wall.n, a - 0.08f, e + 0.08f, y + 0.82f, y + 2.58f, 0.02f);
                kit.Use(kGlass, glass);
                kit.OnWall(wall.o, wall.u, wall.n, a, e, y + 0.9f, y + 2.5f, 0.04f);
            }
        }
    }
}

// A glazed ground floor with a coloured fascia above, on the front wall.
void ShopFront(Kit& kit, float w, float d, Color fascia) {
    const Wall front = WallsOf(w, d)[0];
    kit.Use(kGlass, Hex(0x7FA3B8));
    kit.OnWall(front.o, front.u, front.n, 0.6f, w - 0.6f, 0.25f, 3.0f, 0.05f);
    kit.Use(kMatte, fascia);
    kit.Box({0, 3.35f, d / 2 + 0.35f}, {w - 0.4f, 0.6f, 0.7f});
    kit.Use(kMatte, kWindowFrame);
    // Posts stand 3.2 m apart from the glass's edge. With w = 20 they run from x = -9.4 to 6.6;
    // the next, at 9.8, is past the limit of 9.5.
    for (float x = -w / 2 + 0.6f; x <= w / 2 - 0.5f; x += 3.2f) kit.Box({x, 1.6f, d / 2 + 0.08f}, {0.14f, 2.8f, 0.12f});
}

void Tower(Kit& kit, const LotDesc& lot) {
    float w = lot.sizeM.x, d = lot.sizeM.y, h = lot.floors * kFloorHeightM;
    Color stone = Pick(kStone, lot.seed), glass = Pick(kTinted, lot.seed / 7);
    // Tall towers step back once, so the skyline is not a row of boxes.
    int lower = lot.floors > 14 ? lot.floors * 2 / 3 : lot.floors;
    struct Part {
        float w, d, y0;
        int floors;
    };
    // A tower of 20 floors splits into 13 and 7, the upper part starting at 13 * 3.4 = 44.2 m. Up
    // to 14 floors the second part has 0 floors and is skipped.
    Part parts[2] = {{w, d, 0, lower}, {w * 0.72f, d * 0.72f, lower * kFloorHeightM, lot.floors - lower}};
    for (const Part& p : parts) {
        if (p.floors <= 0) continue;
        float ph = p.floors * kFloorHeightM;
        kit.Use(kMatte, stone);
        kit.Box({0, p.y0 + ph / 2, 0}, {p.w, ph, p.d});
        // The ground part is glazed from floor 1, because the shop front takes floor 0. Each band
        // is 2.5 m tall, which leaves 0.9 m of stone between floors.
        for (const Wall& wall : WallsOf(p.w, p.d))
            for (int f = p.y0 == 0 ? 1 : 0; f < p.floors; ++f) {
                float y = p.y0 + f * kFloorHeightM;
                kit.Use(kGlass, glass);
                kit.OnWall(wall.o, wall.u, wall.n, 0.9f, wall.length - 0.9f, y + 0.55f, y + 3.05f);
            }
        // Every other tower carries vertical fins over its glass.
        if (lot.seed % 2 == 0) {
            kit.Use(kMatte, stone);
            for (const Wall& wall : WallsOf(p.w, p.d))
                for (float t = 0.9f + 3.0f; t < wall.length - 1.5f; t += 3.0f) {
                    // Fins on the ground part begin one floor up, clear of the shop front. With 10
                    // floors they run from 3.4 to 34 m: centre 18.7, height 30.6.
                    float y0 = p.y0 == 0 ? kFloorHeightM : p.y0;
                    Vec3 at = wall.o + wall.u * t + wall.n * 0.14f + Vec3(0, (y0 + p.y0 + ph) / 2, 0);
                    // A wall's u and n lie along single axes and may be negative. Their absolute
                    // values give a positive box size, whichever wall the fin is on.
                    kit.Box(at, glm::abs(wall.u) * 0.22f + glm::abs(wall.n) * 0.28f + Vec3(0, p.y0 + ph - y0, 0));
                }
        }
        FlatRoof(kit, p.w, p.d, p.y0 + ph, lot.seed);
    }
    ShopFront(kit, w, d, Pick(kAwnings, lot.seed));
    (void)h;
}

void Office(Kit& kit, const LotDesc& lot) {
    float w = lot.sizeM.x, d = lot.sizeM.y, h = lot.floors * kFloorHeightM;
    kit.Use(kMatte, Pick(kStone, lot.seed + 2));
    kit.Box({0, h / 2, 0}, {w, h, d});
    // One floor fewer, raised by one floor, leaves the ground level to the shop front; a one-floor
    // office gets no punched windows.
    PunchedWindows(kit, w, d, lot.floors - 1, kFloorHeightM, 3.0f, Pick(kTinted, lot.seed));
    ShopFront(kit, w, d, Pick(kAwnings, lot.seed + 1));
    FlatRoof(kit, w, d, h, lot.seed);
}

void Shop(Kit& kit, const LotDesc& lot) {
    float w = lot.sizeM.x, d = lot.sizeM.y, floors = static_cast<float>(std::max(1, lot.floors));
    // The extra 0.6 m lifts the upper floors clear of the fascia, whose top is at 3.65 m. The
    // windows below and BuildingHeight add the same amount.
    float h = floors * kFloorHeightM + 0.6f;
    kit.Use(kMatte, Pick(kHouseWalls, lot.seed));
    kit.Box({0, h / 2, 0}, {w, h, d});
    if (lot.floors > 1) PunchedWindows(kit, w, d, lot.floors - 1, kFloorHeightM + 0.6f, 3.2f, Hex(0x6A8797));
    ShopFront(kit, w, d, Pick(kAwnings, lot.seed));
    // A sloping awning over the shop window.
    kit.Use(kMatte, Pick(kAwnings, lot.seed + 3));
    kit.Box({0, 2.9f, d / 2 + 1.1f}, {w - 1.2f, 0.12f, 1.6f});
    FlatRoof(kit, w, d, h, lot.seed);
}

void House(Kit& kit, const LotDesc& lot) {
    float w = lot.sizeM.x, d = lot.sizeM.y, h = std::max(1, lot.floors) * 3.0f;
    Color wall = Pick(kHouseWalls, lot.seed);
    kit.Use(kMatte, Hex(0x8E8A84));
    kit.Box({0, 0.2f, 0}, {w + 0.3f, 0.4f, d + 0.3f});  // plinth
    kit.Use(kMatte, wall);
    kit.Box({0, h / 2 + 0.2f, 0}, {w, h, d});
    kit.Use(kMatte, Pick(kRoofs, lot.seed / 3));
    kit.Gable(w + 0.8f, d + 1.0f, h + 0.2f, d * 0.42f);
    // Front door with a small canopy, windows on every side.
    const Wall front = WallsOf(w, d)[0];
    kit.Use(kMatte, Hex(0x6B4A33));
    // The door starts at the plinth's top: the plinth juts out 0.15 m, further than the door's
    // lift, and would hide anything lower.
    kit.OnWall(front.o, front.u, front.n, w / 2 - 0.55f, w / 2 + 0.55f, 0.4f, 2.5f, 0.04f);
    kit.Use(kMatte, Hex(0xF4F1EA));
    kit.Box({w / 2 - w / 2, 2.75f, d / 2 + 0.5f}, {1.9f, 0.12f, 1.0f});
    for (const Wall& side : WallsOf(w, d))
        for (int f = 0; f < std::max(1, lot.floors); ++f)
            for (float t : {0.2f, 0.8f}) {
                float y = 0.2f + f * 3.0f, c = side.length * t;
                kit.Use(kMatte, Hex(0xF4F1EA));
                kit.OnWall(side.o, side.u, side.n, c - 0.75f, c + 0.75f, y + 0.85f, y + 2.25f, 0.02f);
                kit.Use(kGlass, Hex(0x6F8FA3));
                kit.OnWall(side.o, side.u, side.n, c - 0.62f, c + 0.62f, y + 0.95f, y + 2.15f, 0.04f);
            }
}

void Apartment(Kit& kit, const LotDesc& lot) {
    float w = lot.sizeM.x, d = lot.sizeM.y, h = lot.floors * kFloorHeightM;
    kit.Use(kMatte, Pick(kHouseWalls, lot.seed + 1));
    kit.Box({0, h / 2, 0}, {w, h, d});
    PunchedWindows(kit, w, d, lot.floors, 0, 3.6f, Hex(0x6A8797));
    // Balconies on the front.
    kit.Use(kMatte, Hex(0xE9E6DF));
    for (int f = 1; f < lot.floors; ++f)
        for (float x = -w / 2 + 3.6f; x < w / 2 - 1; x += 7.2f) kit.Box({x, f * kFloorHeightM + 0.1f, d / 2 + 0.7f}, {2.8f, 0.2f, 1.4f});
    const Wall front = WallsOf(w, d)[0];
    kit.Use(kMatte, Hex(0x4A3B30));
    // PunchedWindows also filled the ground floor, so the entrance is lifted to 0.05 to lie in
    // front of glass at 0.04.
    kit.OnWall(front.o, front.u, front.n, w / 2 - 1.2f, w / 2 + 1.2f, 0, 2.6f, 0.05f);
    FlatRoof(kit, w, d, h, lot.seed);
}

void Warehouse(Kit& kit, const LotDesc& lot) {
    float w = lot.sizeM.x, d = lot.sizeM.y, h = std::max(1, lot.floors) * 4.5f;
    Color shed = Pick(kSheds, lot.seed);
    kit.Use(kMatte, shed);
    kit.Box({0, h / 2, 0}, {w, h, d});
    kit.Use(kMatte, Hex(0x5E656C));
    kit.Box({0, h + 0.4f, 0}, {w + 0.4f, 0.8f, d + 0.4f});  // roof edge
    kit.Use(kMatte, Hex(0x7A8087));
    kit.Gable(w, d, h + 0.8f, 1.6f);
    // Steel ribs along every wall.
    kit.Use(kMatte, Hex(0x6E767D));
    for (const Wall& wall : WallsOf(w, d))
        for (float t = 3; t < wall.length - 1; t += 6) {
            Vec3 at = wall.o + wall.u * t + wall.n * 0.15f + Vec3(0, h / 2, 0);
            Vec3 size = glm::abs(wall.u) * 0.45f + glm::abs(wall.n) * 0.3f + Vec3(0, h, 0);
            kit.Box(at, size);
        }
    // Roller doors and a band of high windows on the front.
    const Wall front = WallsOf(w, d)[0];
    // One door for each full 9 m, centred in equal shares: a 30 m front has doors at 5, 15 and 25
    // m.
    int doors = std::max(1, static_cast<int>(w / 9));
    for (int i = 0; i < doors; ++i) {
        float c = (i + 0.5f) * w / doors;
        kit.Use(kMatte, Hex(0x8A9096));
        kit.OnWall(front.o, front.u, front.n, c - 2.4f, c + 2.4f, 0, 4.6f, 0.04f);
        kit.Use(kMatte, Hex(0xE2B33C));
        kit.OnWall(front.o, front.u, front.n, c - 2.6f, c + 2.6f, 4.6f, 4.9f, 0.05f);
    }
    for (const Wall& wall : WallsOf(w, d)) {
        kit.Use(kGlass, Hex(0x7F9AAA));
        kit.OnWall(wall.o, wall.u, wall.n, 1.0f, wall.length - 1.0f, h - 1.6f, h - 0.6f);
    }
}

}  // namespace

// Repeats the height formulas of the drawing functions, so the two have to change together.
// Parapets, roof boxes and gables rise above the result: a two-floor house gives 6.2 m, its eaves.
float BuildingHeight(const LotDesc& lot) {
    if (lot.use == "tower" || lot.use == "office" || lot.use == "apartment") return lot.floors * kFloorHeightM;
    if (lot.use == "shop") return std::max(1, lot.floors) * kFloorHeightM + 0.6f;
    if (lot.use == "house") return std::max(1, lot.floors) * 3.0f + 0.2f;
    if (lot.use == "warehouse") return std::max(1, lot.floors) * 4.5f + 0.8f;
    return 0;
}

// The kit must already be placed on the lot. An unknown use draws nothing, and a new one also has
// to be added to BuildingHeight and IsBuildingUse.
void DrawBuilding(Kit& kit, const LotDesc& lot) {
    if (lot.use == "tower") Tower(kit, lot);
    else if (lot.use == "office") Office(kit, lot);
    else if (lot.use == "shop") Shop(kit, lot);
    else if (lot.use == "house") House(kit, lot);
    else if (lot.use == "apartment") Apartment(kit, lot);
    else if (lot.use == "warehouse") Warehouse(kit, lot);
}

}  // namespace tt::city
