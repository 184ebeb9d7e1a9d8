/*
 * Derives cheaper or regrouped meshes with meshoptimizer. The reducing path welds corners by
 * position, simplifies each sub-mesh's index range on its own against the shared welded positions,
 * then rebuilds the surviving triangles with colours looked up in the source. Its result goes
 * through the in-place triangle reordering last, while regrouping keeps the order it finds. Both
 * copying functions leave the source untouched.
 */
#include "platform/render/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>

namespace tt {
namespace {

// The colour of the source face nearest `p` (by its centre): a simplified
// face spanning a lamp and its trim takes what lies under its middle, not the
// colour of whichever corner came first, which smeared lamps across bodies.
Color ColorUnder(const Mesh& src, const SubMesh& sm, const Vec3& p) {
    float best = 1e30f;
    std::uint32_t pick = src.indices[sm.firstIndex];
    for (std::uint32_t i = sm.firstIndex; i + 3 <= sm.firstIndex + sm.indexCount; i += 3) {
        const std::uint32_t* t = &src.indices[i];
        Vec3 c = (src.positions[t[0]] + src.positions[t[1]] + src.positions[t[2]]) / 3.0f;
        // Squared distance ranks the centres just as well as the true one; with the strict
        // comparison below, the earliest face wins a tie.
        float d = glm::dot(c - p, c - p);
        if (d < best) best = d, pick = t[0];
    }
    return src.colors[pick];
}

}  // namespace

MeshRef SimplifyMesh(const Mesh& src, const SimplifyDesc& desc, std::string name) {
    if (src.positions.empty() || src.indices.empty()) {
        auto empty = std::make_shared<Mesh>();
        empty->name = std::move(name);
        return empty;
    }
    // Weld by position: flat-shaded faces carry their own corners, which
    // would leave every edge a border the simplifier must keep.
    std::vector<unsigned> remap(src.positions.size());
    // Corners weld only when their position bytes are identical, whatever their colours or
    // normals. Source vertices that no index uses are mapped to ~0u.
    std::size_t unique = meshopt_generateVertexRemap(remap.data(), src.indices.data(), src.indices.size(),
                                                     src.positions.data(), src.positions.size(), sizeof(Vec3));
    std::vector<Vec3> pos(unique);
    meshopt_remapVertexBuffer(pos.data(), src.positions.data(), src.positions.size(), sizeof(Vec3), remap.data());
    std::vector<Color> col(unique, Color());
    if (src.colors.size() == src.positions.size())
        for (std::size_t i = 0; i < remap.size(); ++i)
            if (remap[i] != ~0u) col[remap[i]] = src.colors[i];
    std::vector<unsigned> welded(src.indices.size());
    meshopt_remapIndexBuffer(welded.data(), src.indices.data(), src.indices.size(), remap.data());

    const bool colored = src.colors.size() == src.positions.size();
    MeshBuilder b;
    for (int s = 0; s < src.subMeshCount(); ++s) {
        SubMesh sm = src.subMesh(s);
        b.SetSubMesh(s);
        if (sm.indexCount < 3) continue;
        const unsigned* first = welded.data() + sm.firstIndex;
        const bool own = s < static_cast<int>(desc.slots.size());
        const float ratio = own ? desc.slots[s].keepRatio : desc.keepRatio;
        const float limit = own ? desc.slots[s].maxError : desc.maxError;
        // Counted in indices, rounded down to whole triangles and never below one: 36 indices at
        // ratio 0.4 give 14, then 12, so four triangles. The simplifier stops short of this when
        // going on would exceed the error limit.
        std::size_t target = std::max<std::size_t>(3, std::size_t(sm.indexCount * ratio) / 3 * 3);
        // The simplifier needs room for the full input in its destination; the count it returns
        // then trims the list.
        std::vector<unsigned> kept(sm.indexCount);
        float error = 0;
        kept.resize(meshopt_simplify(kept.data(), first, sm.indexCount, &pos[0].x, unique, sizeof(Vec3), target,
                                     limit, 0, &error));
        for (std::size_t t = 0; t + 3 <= kept.size(); t += 3) {
            const Vec3 &a = pos[kept[t]], &c1 = pos[kept[t + 1]], &c2 = pos[kept[t + 2]];
            // The cross product's length is twice the triangle's area; one this thin has no
            // dependable normal for flat shading.
            if (glm::length(glm::cross(c1 - a, c2 - a)) < 1e-10f) continue;
            b.SetColor(colored ? ColorUnder(src, sm, (a + c1 + c2) / 3.0f) : Color());
            b.AddTriangle(a, c1, c2);
        }
    }
    MeshRef out = b.Build(std::move(name));
    if (src.colors.empty()) out->colors.clear();
    OptimizeVertexCache(*out);
    return out;
}

MeshRef RegroupSubMeshes(const Mesh& src, const std::vector<int>& target, const std::vector<Color>& tint,
                         std::string name) {
    int slots = 1;
    // The highest target sets the slot count: {0, 2, -1, 0} gives three slots, with sub-meshes 0
    // and 3 merged in slot 0 and slot 1 left empty.
    for (int t : target) slots = std::max(slots, t + 1);
    std::vector<std::vector<std::uint32_t>> lists(slots);
    auto out = std::make_shared<Mesh>();
    out->name = std::move(name);
    for (int s = 0; s < src.subMeshCount() && s < static_cast<int>(target.size()); ++s) {
        if (target[s] < 0) continue;
        Color k = s < static_cast<int>(tint.size()) ? tint[s] : Color();
        SubMesh sm = src.subMesh(s);
        std::uint32_t end = std::min<std::uint32_t>(sm.firstIndex + sm.indexCount, src.indices.size());
        // Each sub-mesh gets its own copy of the vertices it uses: a corner shared
        // by two materials takes each one's colour.
        std::vector<std::uint32_t> map(src.positions.size(), ~0u);
        for (std::uint32_t i = sm.firstIndex; i < end; ++i) {
            std::uint32_t v = src.indices[i];
            if (map[v] == ~0u) {
                map[v] = static_cast<std::uint32_t>(out->positions.size());
                out->positions.push_back(src.positions[v]);
                out->normals.push_back(v < src.normals.size() ? src.normals[v] : Vec3(0, 1, 0));
                Color c = v < src.colors.size() ? src.colors[v] : Color();
                out->colors.push_back(Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a));
            }
            lists[target[s]].push_back(map[v]);
        }
    }
    // Ranges are laid out after the whole source is read, because sub-meshes far apart in it can
    // feed one slot, and a slot's indices must be contiguous.
    for (auto& l : lists) {
        out->subMeshes.push_back({static_cast<std::uint32_t>(out->indices.size()), static_cast<std::uint32_t>(l.size())});
        out->indices.insert(out->indices.end(), l.begin(), l.end());
    }
    out->MarkChanged();
    return out;
}

void OptimizeVertexCache(Mesh& mesh) {
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        SubMesh sm = mesh.subMesh(s);
        if (sm.indexCount < 3 || sm.firstIndex + sm.indexCount > mesh.indices.size()) continue;
        unsigned* idx = mesh.indices.data() + sm.firstIndex;
        // Input and output may be the same array. Only the triangle order changes, so vertices and
        // sub-mesh ranges stay valid.
        meshopt_optimizeVertexCache(idx, idx, sm.indexCount, mesh.positions.size());
    }
    mesh.MarkChanged();
}

}  // namespace tt
