// Static scenery merged into one collider: the builder, and the Bullet shape
// it becomes (a compound of boxes in its own tree, plus one triangle mesh).
#include <algorithm>
#include <array>
#include <map>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_internal.h"

namespace tt {

void StaticGeometryBuilder::AddTriangles(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices,
                                         const Mat4& at) {
    // Taken before the append so that the batch's own indices can be shifted: with 8 vertices
    // already stored, index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const Vec3& v : vertices) vertices_.push_back(Vec3(at * Vec4(v, 1)));
    // One or two leftover indices at the end are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Checked against this batch alone; once shifted, an index past its end could land on a
        // vertex of a later batch.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            continue;  // a broken triangle is left out rather than pointing anywhere
        for (int k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
    }
}

// Splits the matrix into centre, rotation and scale, and folds the scale into the size: 2 along x
// under a threefold x scale is stored as 6.
void StaticGeometryBuilder::AddBox(const Vec3& size, const Mat4& at) {
    glm::mat3 basis(at);
    Vec3 scale(glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2]));
    // quat_cast needs unit columns; a zero column is skipped to avoid dividing by zero.
    for (int k = 0; k < 3; ++k)
        if (scale[k] > 0) basis[k] /= scale[k];
    StaticBox box;
    box.centre = Vec3(at[3]);
    box.rotation = glm::normalize(glm::quat_cast(basis));
    box.size = glm::abs(size) * scale;
    boxes_.push_back(box);
}

// Copies the arrays, so the builder keeps its contents and can be built from again.
StaticGeometryCollider& StaticGeometryBuilder::Build(GameObject& object, float friction) const {
    auto& c = object.AddComponent<StaticGeometryCollider>();
    c.boxes = boxes_;
    c.vertices = vertices_;
    c.indices = indices_;
    c.isStatic = true;
    c.friction = friction;
    return c;
}

// The returned shape refers to the triangle data and the child shapes by raw pointer, so the
// caller must keep meshOut and parts alive as long as it. meshOut is written only when a triangle
// mesh is made.
std::unique_ptr<btCollisionShape> BuildStaticGeometry(const StaticGeometryCollider& c, const Vec3& scale, bool dynamicBody,
                                                      btTriangleMesh*& meshOut,
                                                      std::vector<std::unique_ptr<btCollisionShape>>& parts) {
    std::unique_ptr<btCollisionShape> mesh;
    if (c.indices.size() >= 3 && !c.vertices.empty()) {
        // Bullet's BVH triangle mesh is meant for static geometry only, so a moving body keeps
        // just its boxes.
        if (dynamicBody) {
            Log::Warn("static geometry on '" + c.gameObject().name + "' moves with a body: its triangles are left out");
        } else {
            auto* tm = new btTriangleMesh(true, false);
            auto at = [&](std::uint32_t k) { return ToBt(c.vertices[std::min<std::size_t>(k, c.vertices.size() - 1)] * scale); };
            for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3)
                tm->addTriangle(at(c.indices[i]), at(c.indices[i + 1]), at(c.indices[i + 2]), false);
            meshOut = tm;
            mesh = std::make_unique<btBvhTriangleMeshShape>(tm, true);  // quantized tree, built once here
        }
    }
    // With neither boxes nor mesh a tiny sphere is returned, so the result is never null.
    if (c.boxes.empty()) return mesh ? std::move(mesh) : std::make_unique<btSphereShape>(0.001f);
    auto compound = std::make_unique<btCompoundShape>(true, (int)c.boxes.size() + (mesh ? 1 : 0));
    // Kerbs and walls repeat a few sizes: one shape per size.
    std::map<std::array<float, 3>, btBoxShape*> bySize;
    for (const StaticBox& b : c.boxes) {
        Vec3 half = glm::max(b.size * scale * 0.5f, Vec3(0.001f));
        // A new size inserts a null here, filled in through the reference. Two 2 by 1 by 4 boxes
        // at unit scale share the key (1, 0.5, 2).
        btBoxShape*& shape = bySize[{half.x, half.y, half.z}];
        if (!shape) {
            parts.push_back(std::make_unique<btBoxShape>(ToBt(half)));
            shape = static_cast<btBoxShape*>(parts.back().get());
        }
        compound->addChildShape(btTransform(ToBt(b.rotation), ToBt(b.centre * scale)), shape);
    }
    if (mesh) {
        // The vertices were scaled when the mesh was filled, so the child needs no transform of
        // its own.
        btTransform identity;
        identity.setIdentity();
        compound->addChildShape(identity, mesh.get());
        parts.push_back(std::move(mesh));
    }
    return compound;
}

}  // namespace tt
