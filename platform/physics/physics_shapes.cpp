// Bullet shapes from the colliders' own numbers, at the object's scale.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/physics_internal.h"

namespace tt {

namespace {

// Turns a collider's sizes and the object's absolute world scale into a Bullet shape. BuildShape
// picks the builder by the collider's type, and lower limits keep the simple shapes from
// vanishing. Meshes become either a convex hull or a triangle shape, and the latter also hands
// back the triangle data it depends on.
std::unique_ptr<btCollisionShape> CapsuleShape(const CapsuleCollider& cap, const Vec3& s) {
    int d = std::clamp(cap.direction, 0, 2);
    float rs = d == 0 ? std::max(s.y, s.z) : d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::max(0.001f, cap.radius * rs);
    // Bullet wants the length between the two cap centres. A height of 2 with radius 0.5 gives 1;
    // a height below the diameter gives 0, a sphere.
    float h = std::max(0.0f, cap.height * s[d] - 2 * r);
    if (d == 0) return std::make_unique<btCapsuleShapeX>(r, h);
    if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
    return std::make_unique<btCapsuleShape>(r, h);
}

std::unique_ptr<btCollisionShape> HullShape(const MeshCollider& m, const Vec3& s) {
    auto hull = std::make_unique<btConvexHullShape>();
    // False puts off the bounds update, which is done once after the loop.
    for (const Vec3& v : m.vertices) hull->addPoint(ToBt(v * s), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

// The triangles themselves; Bullet's shape keeps pointing at `meshOut`.
std::unique_ptr<btCollisionShape> TriangleShape(const MeshCollider& m, const Vec3& s, btTriangleMesh*& meshOut) {
    // Handed to the caller through `meshOut`; it must outlive the shape.
    auto* mesh = new btTriangleMesh(true, false);
    // Too large an index is clamped to the last vertex, so `vertices` must not be empty; MeshShape
    // checks that first.
    auto at = [&](std::uint32_t k) { return ToBt(m.vertices[std::min<std::size_t>(k, m.vertices.size() - 1)] * s); };
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        mesh->addTriangle(at(m.indices[i]), at(m.indices[i + 1]), at(m.indices[i + 2]), false);
    meshOut = mesh;
    return std::make_unique<btBvhTriangleMeshShape>(mesh, true);
}

std::unique_ptr<btCollisionShape> MeshShape(const MeshCollider& m, const Vec3& s, bool dynamicBody, btTriangleMesh*& meshOut) {
    const std::string& name = m.gameObject().name;
    if (m.vertices.empty()) {
        Log::Warn("mesh collider on '" + name + "' has no vertices");
        return std::make_unique<btSphereShape>(0.001f);
    }
    // Fewer than three indices make no triangle, so the vertices are wrapped in a hull.
    bool convex = m.convex || m.indices.size() < 3;
    if (!convex && dynamicBody) {
        Log::Warn("mesh collider on '" + name + "' moves with a body: using its convex hull");
        convex = true;
    }
    return convex ? HullShape(m, s) : TriangleShape(m, s, meshOut);
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(Collider* c, btTriangleMesh*& meshOut, bool dynamicBody) {
    // Mirrored objects have negative scale, which would give negative sizes.
    Vec3 s = glm::abs(c->transform().lossyScale());
    if (auto* b = dynamic_cast<BoxCollider*>(c))
        return std::make_unique<btBoxShape>(ToBt(glm::max(b->size * s * 0.5f, Vec3(0.001f))));
    if (auto* sp = dynamic_cast<SphereCollider*>(c))
        return std::make_unique<btSphereShape>(std::max(0.001f, sp->radius * std::max({s.x, s.y, s.z})));
    if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) return CapsuleShape(*cap, s);
    if (auto* g = dynamic_cast<StaticGeometryCollider*>(c)) return BuildStaticGeometry(*g, s, dynamicBody, meshOut, c->impl()->parts);
    if (auto* m = dynamic_cast<MeshCollider*>(c)) return MeshShape(*m, s, dynamicBody, meshOut);
    // An unknown collider type gets a tiny sphere, so the result is not null.
    return std::make_unique<btSphereShape>(0.001f);
}

}  // namespace tt
