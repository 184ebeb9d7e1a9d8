/*
 * Lays out the land between and around the streets as blocks and lots, and notes the spots that
 * places are later set on. BuildDistricts walks the grid from west to east, and from south to
 * north within each column, picks a filler for each block, then adds the outskirts from the plan's
 * bounds, which must be set beforehand. Spots are appended as lots are made, so an index into a
 * Spots list depends on this walking order. One Dice runs through all lots, so a lot added or
 * moved changes the floors and seeds drawn after it.
 */
#include "tools/city_plan/districts.h"

#include <cmath>

namespace tt::cityplan {
namespace {

struct Rect {
    float x0, z0, x1, z1;
    Vec2 Centre() const { return {(x0 + x1) / 2, (z0 + z1) / 2}; }
    float Width() const { return x1 - x0; }
    float Depth() const { return z1 - z0; }
};

// The land inside the pavements of block (column, row).
Rect BlockRect(int c, int r) {
    // Reads streets c + 1 and r + 1, so c stops at 3 and r at 2. Block (1, 1) runs in x from -120
    // + 3.5 + 3 = -113.5 to 0 - 7 - 4 = -11, the wider avenue taking more from that side.
    return {kStreetX[c] + HalfRoadWidth(true, c) + PavementWidth(true, c),
            kStreetZ[r] + HalfRoadWidth(false, r) + PavementWidth(false, r),
            kStreetX[c + 1] - HalfRoadWidth(true, c + 1) - PavementWidth(true, c + 1),
            kStreetZ[r + 1] - HalfRoadWidth(false, r + 1) - PavementWidth(false, r + 1)};
}

float Round(float v) { return std::round(v * 100) / 100; }

// The reference points into plan.blocks and may dangle once the vector grows, so callers finish a
// block's lots before adding the next block.
city::BlockDesc& AddBlock(city::CityPlan& plan, city::District district, Rect r) {
    city::BlockDesc block;
    block.district = district;
    block.outlineM = {{Round(r.x0), Round(r.z0)}, {Round(r.x1), Round(r.z0)}, {Round(r.x1), Round(r.z1)}, {Round(r.x0), Round(r.z1)}};
    plan.blocks.push_back(std::move(block));
    return plan.blocks.back();
}

// Draws one seed per lot, even for plazas and parks, after any floor count the caller has drawn.
void AddLot(city::BlockDesc& block, const char* use, Vec2 centre, Vec2 size, float yaw, int floors, Dice& dice) {
    block.lots.push_back({use, {Round(centre.x), Round(centre.y)}, size, yaw, floors, dice.Range(0, 9999)});
}

// The four sides of a rect: outward direction and the yaw that faces it.
struct Side {
    Vec2 out;
    float yaw;
};
// Even entries are the north and south sides, odd ones east and west; OnSide relies on that to
// choose between depth and width.
constexpr Side kSides[4] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}};

// Along side s at offset t from its middle, `inset` metres inside the edge.
Vec2 OnSide(const Rect& r, int s, float t, float inset) {
    Vec2 c = r.Centre();
    Vec2 out = kSides[s].out;
    // A quarter turn left of out, so positive t runs west on the north side and north on the east
    // side.
    Vec2 along{-out.y, out.x};
    float half = (s % 2 == 0) ? r.Depth() / 2 : r.Width() / 2;
    return c + out * (half - inset) + along * t;
}

void Downtown(city::BlockDesc& block, const Rect& r, Dice& dice, Spots& spots, bool showroom) {
    float cell = r.Width() / 3;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vec2 at{r.x0 + cell * (i + 0.5f), r.z0 + (r.Depth() / 3) * (j + 0.5f)};
            if (i == 1 && j == 1) {
                AddLot(block, "plaza", at, {cell - 4, cell - 4}, 0, 0, dice);
                spots.plazas.push_back({at, 0, {cell - 4, cell - 4}});
                continue;
            }
            // The north row is tested first, then the east column, so each corner gets one street:
            // both northern corners face north, the south-east one east and the south-west one
            // south.
            int side = j == 2 ? 0 : (i == 2 ? 1 : (j == 0 ? 2 : 3));
            float yaw = kSides[side].yaw;
            if (showroom && i == 2 && j == 1) {
                // A low showroom set back behind its forecourt, facing the avenue.
                AddLot(block, "shop", at - kSides[1].out * 8.0f, {cell - 8, 14}, yaw, 2, dice);
                // Building and forecourt each move 8 m from the cell centre, in opposite
                // directions. Both are 14 m deep, so 2 m stays clear between them.
                spots.showroomForecourt = {at + kSides[1].out * 8.0f, yaw, {cell - 8, 14}};
                continue;
            }
            bool corner = i != 1 && j != 1;
            int floors = corner ? dice.Range(12, 24) : dice.Range(5, 11);
            AddLot(block, corner ? "tower" : "office", at, {cell - 6, cell - 6}, yaw, floors, dice);
        }
}

void Residential(city::BlockDesc& block, const Rect& r, Dice& dice, Spots& spots, int fuelSide, int apartmentSide) {
    constexpr float kOffsets[4] = {-36, -12, 12, 36};
    for (int s = 0; s < 4; ++s) {
        if (s == fuelSide) {
            Vec2 at = OnSide(r, s, 0, 14);
            AddLot(block, "fuel", at, {34, 26}, kSides[s].yaw, 0, dice);
            spots.fuel.push_back({at, kSides[s].yaw, {34, 26}});
        }
        if (s == apartmentSide) {
            AddLot(block, "apartment", OnSide(r, s, 0, 13), {30, 14}, kSides[s].yaw, 4, dice);
            spots.apartmentDoor = {OnSide(r, s, 0, 3), kSides[s].yaw, {5, 4}};
        }
        for (float t : kOffsets) {
            // A house at offset 12 spans 6.5 to 17.5 and would stand in the 34 m station or the 30
            // m apartment building, so just the outer two houses remain. A block with one such
            // side gives 14 house doors.
            if ((s == fuelSide || s == apartmentSide) && std::fabs(t) < 20) continue;
            AddLot(block, "house", OnSide(r, s, t, 12.5f), {11, 9}, kSides[s].yaw, dice.Range(1, 2), dice);
            spots.houseDoors.push_back({OnSide(r, s, t, 4), kSides[s].yaw, {4, 5}});
        }
    }
    AddLot(block, "park", r.Centre(), {44, 44}, 0, 0, dice);
}

// Industrial blocks: a 2 x 2 of warehouses and open yards.
void Industrial(city::BlockDesc& block, const Rect& r, Dice& dice, Spots& spots, const char* const uses[4], bool workshop) {
    float w = r.Width() / 2, d = r.Depth() / 2;
    for (int k = 0; k < 4; ++k) {
        int i = k % 2, j = k / 2;
        Vec2 at{r.x0 + w * (i + 0.5f), r.z0 + d * (j + 0.5f)};
        int side = i == 0 ? 3 : 1;  // warehouse doors face the streets east and west
        std::string use = uses[k];
        if (use == "warehouse") {
            // The size is written frontage first, so d sets the length along the street. With w =
            // 53.5 the hall is 35.5 m deep, and moving it 6 m inwards leaves 15 m before its
            // doors.
            AddLot(block, "warehouse", at - kSides[side].out * 6.0f, {d - 8, w - 18}, kSides[side].yaw, 2, dice);
            // k == 1 is the south-east cell. The forecourt is set just when that cell is a
            // warehouse, as in the last row of kPlans.
            if (workshop && k == 1) spots.workshopForecourt = {at + kSides[side].out * (w / 2 - 5), kSides[side].yaw, {8, 10}};
        } else {
            AddLot(block, "yard", at, {w - 4, d - 4}, 0, 0, dice);
            spots.yards.push_back({at, 0, {w - 4, d - 4}});
        }
    }
}

}  // namespace

Spots BuildDistricts(city::CityPlan& plan, Dice& dice) {
    using city::District;
    Spots spots;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) {
            Rect rect = BlockRect(c, r);
            if (c == 0) {
                auto& b = AddBlock(plan, District::Residential, rect);
                // The east side holds a fuel station in rows 0 and 2 and the apartment in row 1;
                // -1 means the block has none.
                Residential(b, rect, dice, spots, r != 1 ? 1 : -1, r == 1 ? 1 : -1);
            } else if (c == 3) {
                // Two yards per row give six in all, which the places pick by index.
                static const char* const kPlans[3][4] = {{"warehouse", "yard", "yard", "warehouse"},
                                                          {"yard", "warehouse", "warehouse", "yard"},
                                                          {"warehouse", "warehouse", "yard", "yard"}};
                auto& b = AddBlock(plan, District::Industrial, rect);
                Industrial(b, rect, dice, spots, kPlans[r], r == 2);
            } else if (r == 0 && c == 1) {
                auto& b = AddBlock(plan, District::Park, rect);
                AddLot(b, "park", rect.Centre(), {rect.Width() - 2, rect.Depth() - 2}, 0, 0, dice);
                spots.park = {rect.Centre(), 0, {20, 20}};
            } else if (r == 0) {
                auto& b = AddBlock(plan, District::Waterfront, rect);
                for (float t : {-36.0f, -12.0f, 12.0f, 36.0f})
                    AddLot(b, "shop", OnSide(rect, 0, t, 8), {18, 12}, 0, 2, dice);
                AddLot(b, "plaza", {rect.Centre().x, rect.z0 + 36}, {rect.Width() - 6, 66}, 0, 0, dice);
                spots.plazas.push_back({{rect.Centre().x, rect.z0 + 36}, 0, {rect.Width() - 6, 66}});
            } else {
                auto& b = AddBlock(plan, District::Downtown, rect);
                Downtown(b, rect, dice, spots, c == 1 && r == 1);
            }
        }
    // Outskirts: woods to the west and north, open yards on the eastern edge,
    // the quay on the harbour to the south.
    float west = kStreetX.front() - HalfRoadWidth(true, 0) - PavementWidth(true, 0);
    float east = kStreetX.back() + HalfRoadWidth(true, 4) + PavementWidth(true, 4);
    float south = kStreetZ.front() - HalfRoadWidth(false, 0) - PavementWidth(false, 0);
    float north = kStreetZ.back() + HalfRoadWidth(false, 3) + PavementWidth(false, 3);
    const Vec4& b = plan.boundsM;
    auto& woods = AddBlock(plan, District::Park, {b.x, south, west, north});
    // South and north lie at -186.5 and 186.5, so z = 0 is the middle of the woods.
    AddLot(woods, "park", {(b.x + west) / 2, 0}, {west - b.x - 2, north - south - 2}, 0, 0, dice);
    auto& hills = AddBlock(plan, District::Park, {b.x, north, b.z, b.w});
    AddLot(hills, "park", {0, (north + b.w) / 2}, {b.z - b.x - 2, b.w - north - 2}, 0, 0, dice);
    auto& edge = AddBlock(plan, District::Industrial, {east, south, b.z, north});
    for (float z : {-120.0f, 0.0f, 120.0f}) {
        Vec2 at{(east + b.z) / 2, z};
        AddLot(edge, "yard", at, {b.z - east - 4, 100}, 0, 0, dice);
        spots.dragStarts.push_back({{east + 8, z - 30}, 270, {8, 8}});  // facing the street
    }
    AddBlock(plan, District::Waterfront, {b.x, kWaterEdgeZ, b.z, south});
    // The strip from -200 to -186.5 puts the quay spot at z = -193.25.
    spots.quay = {{0, (kWaterEdgeZ + south) / 2}, 90, {6, 6}};
    plan.waterM.push_back({{b.x, b.y}, {b.z, b.y}, {b.z, kWaterEdgeZ}, {b.x, kWaterEdgeZ}});
    return spots;
}

}  // namespace tt::cityplan
