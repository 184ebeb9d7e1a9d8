/*
 * Runs the build as a counter of steps: done_ selects the slice, and each slice fills a fresh kit
 * whose mesh becomes one named piece. Props and solids gather in city_ across the steps, so the
 * last step can add the signs and base slabs and then hash the whole result. Take runs whatever
 * steps remain and moves the city out. The builder keeps a reference to the plan, which has to
 * outlive it.
 */
#include "world/city/city_builder.h"

#include <cmath>

#include "world/city/block_meshes.h"
#include "world/city/city_props.h"
#include "world/city/road_meshes.h"

namespace tt::city {
namespace {

// Feeds each value in as eight bytes, lowest first, so the result does not depend on the machine's
// byte order. Integers are cast to 64 bits by the callers because a plain int would fit both
// overloads equally well.
class Fnv {
public:
    void Add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= static_cast<std::uint64_t>(v >> (i * 8)) & 0xFFu;
            h_ *= 1099511628211ull;
        }
    }
    void Add(float v, float scale = 1000.0f) { Add(static_cast<std::int64_t>(std::llround(v * scale))); }
    void Add(const Vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

CityBuilder::CityBuilder(const CityPlan& plan) : plan_(plan), ground_(plan) {
    // Ground and markings, the blocks, then Finish: 5 blocks make 8 steps, with done_ 2 to 6 for
    // the blocks and 7 for Finish.
    total_ = 2 + static_cast<int>(plan.blocks.size()) + 1;
}

bool CityBuilder::Step() {
    if (Done()) return false;
    Kit kit;
    std::string name;
    int blocks = static_cast<int>(plan_.blocks.size());
    if (done_ == 0) {
        DrawGround(kit, plan_, city_.solids);
        name = "City Ground";
    } else if (done_ == 1) {
        for (const StreetDesc& s : plan_.streets) DrawStreetMarkings(kit, plan_, s);
        for (const IntersectionDesc& x : plan_.intersections) DrawCrossings(kit, plan_, x);
        name = "City Markings";
    } else if (done_ < 2 + blocks) {
        BlockContext ctx{plan_, ground_, city_.props, city_.solids};
        DrawBlock(kit, plan_.blocks[done_ - 2], ctx);
        name = "City Block " + std::to_string(done_ - 2);
    } else {
        Finish();
    }
    // Finish leaves the name empty and adds no piece; a slice without vertices is dropped too.
    if (!name.empty() && kit.builder.vertexCount() > 0) city_.pieces.push_back({name, kit.builder.Build(name)});
    ++done_;
    return !Done();
}

void CityBuilder::Finish() {
    for (const PlaceDesc& p : plan_.places) {
        if (p.kind != PlaceKind::Sign) continue;
        city_.props.push_back({PropKind::Sign, {p.positionM.x, p.positionM.y - p.sizeM.y / 2, p.positionM.z}, p.yawDeg, 1,
                               SignColour(p.textKey), p.textKey});
    }
    // The ground the cars stand on, and the harbour floor.
    const Vec4& b = plan_.boundsM;
    // The northernmost water point divides the base. With bounds from -200 to 300 and water up to
    // -80, the land slab is 380 m deep with its top at 0, and the harbour floor 120 m deep with
    // its top at -3. Without water there is one slab.
    float south = b.y;
    for (const auto& water : plan_.waterM)
        for (const Vec2& p : water) south = std::max(south, p.y);
    city_.solids.push_back({{(b.x + b.z) / 2, -1, (south + b.w) / 2}, {b.z - b.x, 2, b.w - south}, 0, true});
    if (south > b.y) city_.solids.push_back({{(b.x + b.z) / 2, -4, (b.y + south) / 2}, {b.z - b.x, 2, south - b.y}, 0, true});
    city_.hash = HashCity(city_);
}

BuiltCity CityBuilder::Take() {
    while (Step()) {
    }
    return std::move(city_);
}

BuiltCity BuildCity(const CityPlan& plan) {
    CityBuilder builder(plan);
    return builder.Take();
}

std::uint64_t HashCity(const BuiltCity& city) {
    Fnv h;
    for (const CityPiece& piece : city.pieces) {
        const Mesh& m = *piece.mesh;
        h.Add(static_cast<std::int64_t>(m.positions.size()));
        for (const Vec3& p : m.positions) h.Add(p);
        for (std::uint32_t i : m.indices) h.Add(static_cast<std::int64_t>(i));
        // Packs the channels into one number. White gives 16646655, below 2^24, so a float still
        // holds whole numbers exactly there.
        for (const Color& c : m.colors) h.Add(c.r * 255 + c.g * 65025 + c.b * 16581375, 1);
        for (int s = 0; s < m.subMeshCount(); ++s) h.Add(static_cast<std::int64_t>(m.subMesh(s).indexCount));
    }
    for (const PropInstance& p : city.props) {
        h.Add(static_cast<std::int64_t>(p.kind));
        h.Add(p.positionM);
        h.Add(p.yawDeg), h.Add(p.scale);
    }
    for (const SolidBox& s : city.solids) h.Add(s.centreM), h.Add(s.sizeM), h.Add(s.yawDeg);
    return h.value();
}

}  // namespace tt::city
