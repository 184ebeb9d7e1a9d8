// Meshes and the builder that content code (cars, parts, the city) makes them
// with. Winding: a triangle (a, b, c) faces where (b - a) x (c - a) points,
// and that is its outward side; builders keep this even under mirroring
// matrices. Units are metres.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tt {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size

    static Bounds FromMinMax(const Vec3& mn, const Vec3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    void Encapsulate(const Vec3& p);
    void Encapsulate(const Bounds& b);
    bool Contains(const Vec3& p, float slack = 1e-4f) const;
    bool Intersects(const Bounds& b) const;
    // The box around this one after a transform (for world-space culling).
    Bounds Transformed(const Mat4& m) const;
};

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;     // one per position
    std::vector<Vec2> uvs;         // empty or one per position
    std::vector<Color> colors;     // empty (white) or one per position
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // one per material slot; empty: one over all indices

    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int i) const;
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals from the triangles sharing each vertex.
    void RecalculateNormals();
    // Call after changing the arrays: recomputes the bounds and re-uploads.
    void MarkChanged();
    std::uint32_t version() const { return version_; }

    // Checks array sizes and index ranges; a message when something is off.
    bool Validate(std::string* why = nullptr) const;

    std::uint32_t gpuId = 0;  // the renderer's buffers, 0 until uploaded

private:
    Bounds bounds_;
    std::uint32_t version_ = 1;
};
using MeshRef = std::shared_ptr<Mesh>;

// Builds meshes from triangles, quads and generated shapes. Every shape is
// added under the current matrix (SetTransform) or the one passed to it, in the
// current sub-mesh (material slot) and vertex colour.
class MeshBuilder {
public:
    // Subsequent triangles go to this material slot (created as needed).
    void SetSubMesh(int slot);
    int subMesh() const { return slot_; }
    void SetColor(const Color& c) { color_ = c; }
    void SetTransform(const Mat4& m) { transform_ = m; }
    const Mat4& transform() const { return transform_; }

    // Raw vertices in the builder's space (the current matrix applies).
    std::uint32_t AddVertex(const Vec3& p, const Vec3& n, const Vec2& uv = {0, 0});
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Flat-shaded faces; the optional outward direction fixes the winding.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward);
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward);

    // Another mesh under a matrix: its sub-mesh i goes to slot (i + slotOffset),
    // or every triangle to the current slot when keepSlots is false.
    void Append(const Mesh& mesh, const Mat4& at = Mat4(1), bool keepSlots = false, int slotOffset = 0);

    // Generated shapes, centred on the origin of `at` unless noted.
    void AddBox(const Vec3& size, const Mat4& at = Mat4(1));
    // A box with its edges chamfered by `bevel` metres (rounded with segments > 1).
    void AddBevelBox(const Vec3& size, float bevel, int segments = 1, const Mat4& at = Mat4(1));
    // Along Y, from -height/2 to +height/2.
    void AddCylinder(float radius, float height, int segments = 24, bool caps = true, bool smooth = true,
                     const Mat4& at = Mat4(1));
    // A circle in the XZ plane facing +Y (or -Y with facingUp = false).
    void AddDisc(float radius, int segments = 24, bool facingUp = true, const Mat4& at = Mat4(1));
    void AddSphere(float radius, int rings = 12, int segments = 24, bool smooth = true, const Mat4& at = Mat4(1));
    // In the XZ plane facing +Y; uvRepeat tiles a picture over it.
    void AddPlane(float sizeX, float sizeZ, int divisionsX = 1, int divisionsZ = 1, Vec2 uvRepeat = {1, 1},
                  const Mat4& at = Mat4(1));
    // A 2D polygon (x, y; either winding, concave allowed, no holes) extruded
    // along Z over `depth`, with optional chamfered edges of `bevel` metres.
    void AddExtrusion(const std::vector<Vec2>& polygon, float depth, float bevel = 0, const Mat4& at = Mat4(1));
    // A profile of (radius, height) points turned around Y. Open profiles run
    // bottom to top along the outside (a bottle); closed loops (a tyre's cross
    // section) may run either way. smoothProfile = false gives each profile
    // segment its own flat band.
    void AddLathe(const std::vector<Vec2>& profile, int segments = 24, bool closed = false,
                  bool smoothProfile = true, const Mat4& at = Mat4(1));

    std::size_t vertexCount() const { return mesh_.positions.size(); }
    MeshRef Build(std::string name) const;
    const Mesh& mesh() const { return mesh_; }
    void Clear();

private:
    void Emit(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    std::uint32_t Put(const Vec3& p, const Vec3& n, const Vec2& uv, const Mat4& m);
    void Ring(const std::vector<Vec2>& profile, int segments, bool closed, bool smoothProfile, const Mat4& m);

    Mesh mesh_;
    std::vector<std::vector<std::uint32_t>> slots_{1};
    int slot_ = 0;
    Color color_{1, 1, 1, 1};
    Mat4 transform_{1};
    bool anyColor_ = false;
};

// One-shape meshes for quick use.
namespace Shapes {
MeshRef Box(const Vec3& size = {1, 1, 1});
MeshRef BevelBox(const Vec3& size, float bevel, int segments = 1);
MeshRef Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
MeshRef Sphere(float radius = 0.5f, int rings = 12, int segments = 24);
MeshRef Plane(float sizeX = 10, float sizeZ = 10, Vec2 uvRepeat = {1, 1});
MeshRef Quad(float width = 1, float height = 1);  // in the XY plane facing -Z (towards a camera looking +Z)
}  // namespace Shapes

// Ear-clipping triangulation of a simple polygon; triangles index `polygon`
// and wind counter-clockwise in (x, y).
std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& polygon);

}  // namespace tt
