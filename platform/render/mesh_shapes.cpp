// Boxes, cylinders, discs, spheres and planes.
#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"
#include "platform/render/mesh_shape_helpers.h"

namespace tt {

using namespace shape_detail;
// Generates the basic solids and flat shapes by adding vertices and triangles to a MeshBuilder.
// The Add methods place their shape with a matrix applied on top of the builder's, restored when
// the method returns. Curved and boxy faces are passed to Quad or Tri with an outward direction
// that settles the winding, while discs and planes order their indices directly. A bevelled box is
// an outline handed to AddExtrusion, and a cylinder borrows AddDisc for its ends. The functions in
// Shapes wrap a single shape in a fresh builder and return the finished mesh.
static constexpr float kTau = 6.28318530718f;

// Centred on the origin. Faces do not share vertices, 24 in all, so edges stay hard and each side
// shows the full texture.
void MeshBuilder::AddBox(const Vec3& size, const Mat4& at) {
    Under u(*this, at);
    Vec3 h = size * 0.5f;
    // Each face: outward normal and a tangent; the second tangent is n x t so
    // that picture rows run upwards on the sides.
    const Vec3 faces[6][2] = {{{1, 0, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}},
                              {{0, 0, -1}, {-1, 0, 0}}, {{0, 1, 0}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}}};
    for (auto& f : faces) {
        Vec3 n = f[0], t = f[1], s = glm::cross(n, t);
        // Multiplying by h picks the half size along each axis. For size (2, 4, 6) the +X face has
        // c = (1, 0, 0), a = (0, 0, -3) and b = (0, 2, 0), so its first corner is (1, -2, 3).
        Vec3 c = n * h, a = t * h, b = s * h;
        Vec3 p[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
        Vec3 nn[4] = {n, n, n, n};
        Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Quad(*this, p, nn, uv, n);
    }
}

// Passes at on to AddBox or AddExtrusion and does not apply it here, as that would place the shape
// twice.
void MeshBuilder::AddBevelBox(const Vec3& size, float bevel, int segments, const Mat4& at) {
    // Below half of the shortest side, the corner centres cannot cross: a 2 x 1 x 1 box with bevel
    // 1 gets 0.49. A bevel of zero or less gives a plain box.
    float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
    if (b <= 0) return AddBox(size, at);
    segments = std::max(segments, 1);
    // The box's front outline with chamfered (or rounded) corners, extruded
    // along Z with the same chamfer on its front and back edges.
    std::vector<Vec2> outline;
    Vec2 h{size.x * 0.5f, size.y * 0.5f};
    // Arc centres, counter-clockwise from the bottom right. The order must match a0, which starts
    // at -90 degrees and gains 90 per corner.
    const Vec2 corners[4] = {{h.x - b, -h.y + b}, {h.x - b, h.y - b}, {-h.x + b, h.y - b}, {-h.x + b, -h.y + b}};
    for (int c = 0; c < 4; ++c) {
        float a0 = (c * 0.25f - 0.25f) * kTau;
        // Both ends of the arc are included: one segment gives two points per corner and an
        // outline of 8, four segments give 20. From three segments up the arc turns 30 degrees or
        // less per point, which AddExtrusion shades as smooth.
        for (int k = 0; k <= segments; ++k) {
            float a = a0 + 0.25f * kTau * k / segments;
            outline.push_back(corners[c] + b * Vec2(std::cos(a), std::sin(a)));
        }
    }
    // Rounded corners of radius b would collapse to a point under a chamfer of
    // b; half of it keeps the front and back faces round too.
    AddExtrusion(outline, size.z, segments > 1 ? b * 0.5f : b, at);
}

// Stands along Y, centred on the origin. The wall and the caps have separate vertices, so the rim
// stays sharp even when the wall is smooth.
void MeshBuilder::AddCylinder(float radius, float height, int segments, bool caps, bool smooth, const Mat4& at) {
    segments = std::max(segments, 3);
    Under u(*this, at);
    float h = height * 0.5f;
    for (int k = 0; k < segments; ++k) {
        float a0 = kTau * k / segments, a1 = kTau * (k + 1) / segments;
        Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        // Direction through the middle of the facet, used for the winding and as the flat normal.
        // Three segments or more keep d0 and d1 from cancelling.
        Vec3 mid = glm::normalize(d0 + d1);
        Vec3 p[4] = {d0 * radius + Vec3(0, -h, 0), d1 * radius + Vec3(0, -h, 0), d1 * radius + Vec3(0, h, 0),
                     d0 * radius + Vec3(0, h, 0)};
        Vec3 n[4] = {smooth ? d0 : mid, smooth ? d1 : mid, smooth ? d1 : mid, smooth ? d0 : mid};
        float u0 = float(k) / segments, u1 = float(k + 1) / segments;
        Vec2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        Quad(*this, p, n, uv, mid);
    }
    if (caps) {
        // The builder still carries at here, so the disc only needs its shift along Y. The same
        // segment count makes its rim points meet the wall's.
        AddDisc(radius, segments, true, glm::translate(Mat4(1), Vec3(0, h, 0)));
        AddDisc(radius, segments, false, glm::translate(Mat4(1), Vec3(0, -h, 0)));
    }
}

// A fan around a centre vertex: 16 segments take 17 vertices and 16 triangles. They can be shared
// because the whole disc has one normal.
void MeshBuilder::AddDisc(float radius, int segments, bool facingUp, const Mat4& at) {
    segments = std::max(segments, 3);
    Under u(*this, at);
    Vec3 n{0, facingUp ? 1.0f : -1.0f, 0};
    std::uint32_t centre = AddVertex({0, 0, 0}, n, {0.5f, 0.5f});
    std::vector<std::uint32_t> ring;
    for (int k = 0; k < segments; ++k) {
        float a = kTau * k / segments;
        Vec2 c{std::cos(a), std::sin(a)};
        // The texture coordinates ignore the radius: the disc covers the circle that fits inside
        // the picture.
        ring.push_back(AddVertex({c.x * radius, 0, c.y * radius}, n, {0.5f + 0.5f * c.x, 0.5f + 0.5f * c.y}));
    }
    for (int k = 0; k < segments; ++k) {
        std::uint32_t a = ring[k], b = ring[(k + 1) % segments];
        // Going round from +X to +Z, (b - a) x (centre - a) points up.
        if (facingUp)
            AddTriangle(a, centre, b);
        else
            AddTriangle(a, b, centre);
    }
}

void MeshBuilder::AddSphere(float radius, int rings, int segments, bool smooth, const Mat4& at) {
    // Two rings at least, so that the bottom and top bands are different ones and each has just
    // one end at a pole.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    Under u(*this, at);
    // Unit direction for ring r and segment s, from the bottom pole at r = 0 to the top at r =
    // rings; with four rings, r = 2 is the equator.
    auto point = [&](int r, int s) {
        float th = 3.14159265f * r / rings, ph = kTau * s / segments;
        return Vec3(std::sin(th) * std::cos(ph), -std::cos(th), std::sin(th) * std::sin(ph));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 d[4] = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
            Vec3 mid = glm::normalize(d[0] + d[1] + d[2] + d[3]);
            Vec3 p[4], n[4];
            for (int k = 0; k < 4; ++k) {
                p[k] = d[k] * radius;
                n[k] = smooth ? d[k] : mid;
            }
            float u0 = float(s) / segments, u1 = float(s + 1) / segments;
            float v0 = float(r) / rings, v1 = float(r + 1) / rings;
            Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            // At the bottom pole d[0] and d[1] coincide, and in the last band d[2] and d[3] do, so
            // one triangle covers the face. Four rings of eight segments make 48 triangles.
            if (r == 0) {
                Tri(*this, {p[0], p[2], p[3]}, {n[0], n[2], n[3]}, {uv[0], uv[2], uv[3]}, mid);
            } else if (r == rings - 1) {
                Tri(*this, {p[0], p[1], p[2]}, {n[0], n[1], n[2]}, {uv[0], uv[1], uv[2]}, mid);
            } else {
                Quad(*this, p, n, uv, mid);
            }
        }
}

// A grid in the XZ plane facing up, centred on the origin. Neighbouring cells share vertices,
// since the normal is the same everywhere.
void MeshBuilder::AddPlane(float sizeX, float sizeZ, int divX, int divZ, Vec2 uvRepeat, const Mat4& at) {
    divX = std::max(divX, 1);
    divZ = std::max(divZ, 1);
    Under u(*this, at);
    // The builder may already hold other shapes, so indices start from its current count.
    std::uint32_t base = static_cast<std::uint32_t>(vertexCount());
    for (int z = 0; z <= divZ; ++z)
        for (int x = 0; x <= divX; ++x) {
            float fx = float(x) / divX, fz = float(z) / divZ;
            AddVertex({(fx - 0.5f) * sizeX, 0, (fz - 0.5f) * sizeZ}, {0, 1, 0}, {fx * uvRepeat.x, fz * uvRepeat.y});
        }
    // Rows hold divX + 1 points: with divX = 2, at_(1, 1) is base + 4.
    auto at_ = [&](int x, int z) { return base + static_cast<std::uint32_t>(z * (divX + 1) + x); };
    for (int z = 0; z < divZ; ++z)
        for (int x = 0; x < divX; ++x) {
            // (x+1, z) - (x, z) is +X, (x, z+1) - (x, z) is +Z: X x Z = -Y, so go the other way round.
            AddTriangle(at_(x, z), at_(x, z + 1), at_(x + 1, z + 1));
            AddTriangle(at_(x, z), at_(x + 1, z + 1), at_(x + 1, z));
        }
}

namespace Shapes {
MeshRef Box(const Vec3& size) {
    MeshBuilder b;
    b.AddBox(size);
    return b.Build("Box");
}
MeshRef BevelBox(const Vec3& size, float bevel, int segments) {
    MeshBuilder b;
    b.AddBevelBox(size, bevel, segments);
    return b.Build("BevelBox");
}
MeshRef Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    b.AddCylinder(radius, height, segments);
    return b.Build("Cylinder");
}
MeshRef Sphere(float radius, int rings, int segments) {
    MeshBuilder b;
    b.AddSphere(radius, rings, segments);
    return b.Build("Sphere");
}
MeshRef Plane(float sizeX, float sizeZ, Vec2 uvRepeat) {
    MeshBuilder b;
    // One cell is enough for a flat plane; AddPlane takes the division counts when more vertices
    // are needed.
    b.AddPlane(sizeX, sizeZ, 1, 1, uvRepeat);
    return b.Build("Plane");
}
// Stands upright in the XY plane and faces -Z. The corners run counter-clockwise as seen from +Z,
// so the helper reverses them to match the outward direction.
MeshRef Quad(float width, float height) {
    MeshBuilder b;
    float w = width * 0.5f, h = height * 0.5f;
    Vec3 p[4] = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
    Vec3 n[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The namespace is spelled out because this function has the same name and would hide the
    // helper.
    shape_detail::Quad(b, p, n, uv, {0, 0, -1});
    return b.Build("Quad");
}
}  // namespace Shapes

}  // namespace tt
