/*
 * Merges batches of triangles and boxes into one vertex and index list, then copies it into a
 * single static, non-convex MeshCollider. A box is turned into triangles and takes the same path
 * as a mesh, so the matrix and the index shift are applied in one place. Build leaves the
 * builder's lists intact.
 */
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace tt {

void StaticMeshBuilder::AddTriangles(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices,
                                     const Mat4& at) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const Vec3& v : vertices) vertices_.push_back(Vec3(at * Vec4(v, 1)));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            continue;  // a broken triangle is left out rather than pointing anywhere
        for (int k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
    }
}

void StaticMeshBuilder::AddBox(const Vec3& size, const Mat4& at) {
    Vec3 h = size * 0.5f;
    std::vector<Vec3> v;
    // Bits 0, 1 and 2 of the corner number choose the sign of x, y and z, so corner 5 is (+x, -y,
    // +z); the face table depends on this numbering.
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    // Two triangles a face; a static triangle mesh is tested from both sides.
    static const std::vector<std::uint32_t> faces = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                                     2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    AddTriangles(v, faces, at);
}

MeshCollider& StaticMeshBuilder::Build(GameObject& object, float friction) const {
    auto& c = object.AddComponent<MeshCollider>();
    c.vertices = vertices_;
    c.indices = indices_;
    c.convex = false;
    c.isStatic = true;
    c.friction = friction;
    return c;
}

}  // namespace tt
