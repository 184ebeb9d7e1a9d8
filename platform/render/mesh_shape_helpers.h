// Internal helpers for the shape generators: faces with their own vertex
// normals whose winding is put right by an outward direction.
#pragma once

#include "platform/render/mesh.h"

namespace tt::shape_detail {

inline void Quad(MeshBuilder& b, const Vec3 (&p)[4], const Vec3 (&n)[4], const Vec2 (&uv)[4], const Vec3& outward) {
    Vec3 f = glm::cross(p[1] - p[0], p[2] - p[0]) + glm::cross(p[2] - p[0], p[3] - p[0]);
    static constexpr int kFwd[4] = {0, 1, 2, 3}, kBack[4] = {0, 3, 2, 1};
    const int* o = glm::dot(f, outward) < 0 ? kBack : kFwd;
    std::uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = b.AddVertex(p[o[k]], n[o[k]], uv[o[k]]);
    b.AddTriangle(i[0], i[1], i[2]);
    b.AddTriangle(i[0], i[2], i[3]);
}

inline void Tri(MeshBuilder& b, const Vec3 (&p)[3], const Vec3 (&n)[3], const Vec2 (&uv)[3], const Vec3& outward) {
    bool swap = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), outward) < 0;
    int o[3] = {0, swap ? 2 : 1, swap ? 1 : 2};
    std::uint32_t i[3];
    for (int k = 0; k < 3; ++k) i[k] = b.AddVertex(p[o[k]], n[o[k]], uv[o[k]]);
    b.AddTriangle(i[0], i[1], i[2]);
}

// Applies a shape's own matrix on top of the builder's for its lifetime.
class Under {
public:
    Under(MeshBuilder& b, const Mat4& at) : b_(b), saved_(b.transform()) { b.SetTransform(saved_ * at); }
    ~Under() { b_.SetTransform(saved_); }

private:
    MeshBuilder& b_;
    Mat4 saved_;
};

}  // namespace tt::shape_detail
