/*
 * Builds shapes and judges them by their geometry instead of comparing stored vertex lists. Closed
 * shapes go through Built and then Inspect, which gathers edge pairing, signed volume and normal
 * direction in one pass over the triangles. Open shapes have no volume to measure, so their faces
 * are checked one at a time for direction. Further tests follow sub-mesh slots through Append,
 * compare triangulated areas with known ones, and check validation messages and the colours left
 * after simplification.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "platform/render/mesh.h"
#include "platform/render/mesh_simplify.h"

using namespace tt;

namespace {

// Positions welded on a 0.1 mm grid, so seams between separate faces count as shared.
using Key = std::tuple<long, long, long>;
// Rounding to whole grid steps makes nearly equal corners compare equal as map keys: 0.5 and
// 0.50001 both become 5000. It also turns -0 and tiny errors around zero into the same 0.
Key Weld(const Vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// The defaults are what a mesh without triangles reports: closed, with volume 0. The volume
// comparison is therefore what catches a shape that came out empty.
struct Check {
    bool closed = true;         // every directed edge has exactly one opposite partner
    double volume = 0;          // signed: positive when faces point outward
    // Counts triangle corners, not triangles, so one face turned the wrong way can add 3.
    int normalsAgainstFaces = 0;
};

// Reads positions and normals through the indices without a range check, so the mesh must have
// passed Validate first.
Check Inspect(const Mesh& m) {
    Check c;
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &d = m.positions[m.indices[t + 2]];
        Vec3 face = glm::cross(b - a, d - a);
        // Skipping comes before the edges are counted. A sliver with welded corners A, A, B would
        // add both A→B and B→A, raise those counts to 2 and make a sound shape look open.
        if (glm::length(face) < 1e-10f) continue;  // degenerate slivers at poles
        // Signed volume of the tetrahedron between the origin and this face. Over a closed surface
        // the parts outside the shape cancel, so the sum does not depend on where the origin lies.
        c.volume += glm::dot(a, glm::cross(b, d)) / 6.0;
        Key k[3] = {Weld(a), Weld(b), Weld(d)};
        // Two neighbours with the same winding run along their common edge in opposite directions,
        // so direction is part of the key.
        for (int e = 0; e < 3; ++e) ++edges[{k[e], k[(e + 1) % 3]}];
        // A vertex normal at a right angle to its face, or of zero length, counts as wrong too,
        // because the dot product is then 0.
        for (int v = 0; v < 3; ++v)
            if (glm::dot(m.normals[m.indices[t + v]], face) <= 0) ++c.normalsAgainstFaces;
    }
    // A hole leaves an edge without its opposite, a flipped face gives the same direction twice,
    // and a doubled face raises the count to 2. Any of these clears closed.
    for (auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        if (n != 1 || back == edges.end() || back->second != 1) c.closed = false;
    }
    return c;
}

// The builder lives just for this call; what the caller gets is the finished mesh.
MeshRef Built(const std::function<void(MeshBuilder&)>& f) {
    MeshBuilder b;
    f(b);
    return b.Build("test");
}

// Listed counter-clockwise: a foot of 2 × 0.5 plus an upright of 0.5 × 1.5. The clockwise case
// below walks the same points backwards.
const std::vector<Vec2> kLShape = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};  // concave, area 1.75

TEST(Mesh, ClosedShapesAreWatertightFaceOutwardAndHaveTheirVolume) {
    const float pi = 3.14159265f;
    // A mirroring matrix must not turn a shape inside out.
    const Mat4 mirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    // Volume is that of the ideal shape, and tolerance leaves room for flat facets and cut edges.
    // A 48-sided prism inscribed in the 0.5 circle with height 2 has about 1.566 against the ideal
    // 1.571, well inside 0.02. Plain boxes and extrusions have flat sides to begin with, so theirs
    // is 1e-3.
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        double volume, tolerance;
    } cases[] = {
        {"box", [](MeshBuilder& b) { b.AddBox({2, 3, 4}); }, 24, 1e-3},
        {"box mirrored", [&](MeshBuilder& b) { b.AddBox({2, 3, 4}, mirror); }, 24, 1e-3},
        {"bevel box", [](MeshBuilder& b) { b.AddBevelBox({2, 1, 3}, 0.1f); }, 6, 0.15},
        {"rounded bevel box", [](MeshBuilder& b) { b.AddBevelBox({2, 1, 3}, 0.2f, 4); }, 6, 0.4},
        {"cylinder", [](MeshBuilder& b) { b.AddCylinder(0.5f, 2, 48); }, pi * 0.25 * 2, 0.02},
        {"flat cylinder", [](MeshBuilder& b) { b.AddCylinder(0.5f, 2, 48, true, false); }, pi * 0.25 * 2, 0.02},
        {"sphere", [](MeshBuilder& b) { b.AddSphere(1, 24, 48); }, 4.0 / 3.0 * pi, 0.08},
        {"extruded L", [](MeshBuilder& b) { b.AddExtrusion(kLShape, 1); }, 1.75, 1e-3},
        {"extruded L clockwise", [](MeshBuilder& b) { b.AddExtrusion({kLShape.rbegin(), kLShape.rend()}, 1); }, 1.75, 1e-3},
        {"bevelled L", [](MeshBuilder& b) { b.AddExtrusion(kLShape, 1, 0.05f); }, 1.75, 0.12},
        {"extruded under a mirror", [&](MeshBuilder& b) { b.AddExtrusion(kLShape, 1, 0.05f, mirror); }, 1.75, 0.12},
        // A tyre: a square cross section 0.2 wide at radius 0.3 … 0.5, turned round.
        {"lathe loop", [](MeshBuilder& b) { b.AddLathe({{0.3f, -0.1f}, {0.5f, -0.1f}, {0.5f, 0.1f}, {0.3f, 0.1f}}, 64, true); },
         pi * (0.25 - 0.09) * 0.2, 0.01},
        {"lathe loop clockwise", [](MeshBuilder& b) { b.AddLathe({{0.3f, 0.1f}, {0.5f, 0.1f}, {0.5f, -0.1f}, {0.3f, -0.1f}}, 64, true, false); },
         pi * (0.25 - 0.09) * 0.2, 0.01},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRef m = Built(c.build);
        // Stops here on a bad mesh, since Inspect would otherwise index outside the arrays.
        ASSERT_TRUE(m->Validate());
        Check k = Inspect(*m);
        EXPECT_TRUE(k.closed);
        EXPECT_NEAR(k.volume, c.volume, c.tolerance);
        EXPECT_EQ(k.normalsAgainstFaces, 0);
    }
}

TEST(Mesh, BoundsFollowTheShapeAndItsMatrix) {
    MeshRef box = Built([](MeshBuilder& b) { b.AddBox({2, 4, 6}, glm::translate(Mat4(1), Vec3(10, 0, 0))); });
    // Half of 2, 4, 6 is 1, 2, 3, so around the centre (10, 0, 0) the box reaches from (9, -2, -3)
    // to (11, 2, 3).
    EXPECT_NEAR(glm::distance(box->bounds().min(), Vec3(9, -2, -3)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(box->bounds().max(), Vec3(11, 2, 3)), 0, 1e-5f);
    MeshRef cyl = Shapes::Cylinder(0.5f, 2, 32);
    // Extents are half sizes: a height of 2 gives 1, and the radius 0.5 appears as it is.
    EXPECT_NEAR(cyl->bounds().extents.y, 1, 1e-5f);
    EXPECT_NEAR(cyl->bounds().extents.x, 0.5f, 1e-5f);
    // The world box of a turned mesh still holds every turned vertex.
    Mat4 turn = glm::rotate(Mat4(1), 0.7f, Vec3(0.3f, 1, 0.2f));
    // The result is again aligned to the axes, so it may be larger than the turned shape. The
    // check asks that no vertex falls outside and says nothing about how tight the box is.
    Bounds wb = box->bounds().Transformed(turn);
    for (auto& p : box->positions) EXPECT_TRUE(wb.Contains(Vec3(turn * Vec4(p, 1))));
}

TEST(Mesh, OpenShapesFaceTheirOutside) {
    MeshRef plane = Shapes::Plane(4, 4);
    MeshRef up = Built([](MeshBuilder& b) { b.AddDisc(1, 16, true); });
    MeshRef down = Built([](MeshBuilder& b) { b.AddDisc(1, 16, false); });
    // A bottle: bottom centre up the outside to the neck.
    MeshRef bottle = Built([](MeshBuilder& b) {
        // The points are radius and height. Their order decides which side is the outside, so
        // listing them from the neck down would describe the opposite direction.
        b.AddLathe({{0, 0}, {0.4f, 0}, {0.4f, 1}, {0.15f, 1.3f}, {0.15f, 1.6f}}, 24);
    });
    // Hands over the middle of a face and its cross product, whose length is not 1, so callers may
    // use the sign but not the size.
    auto faceNormals = [](const Mesh& m, const std::function<void(Vec3 centre, Vec3 face)>& f) {
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
            Vec3 n = glm::cross(b - a, c - a);
            // The bottom of the bottle starts at radius 0, where triangles can collapse to no area
            // and have no direction to test.
            if (glm::length(n) > 1e-9f) f((a + b + c) / 3.0f, n);
        }
    };
    faceNormals(*plane, [](Vec3, Vec3 n) { EXPECT_GT(n.y, 0); });
    faceNormals(*up, [](Vec3, Vec3 n) { EXPECT_GT(n.y, 0); });
    faceNormals(*down, [](Vec3, Vec3 n) { EXPECT_LT(n.y, 0); });
    int inward = 0;
    faceNormals(*bottle, [&](Vec3 c, Vec3 n) {
        // Points from the axis to the face at the same height. The sloping shoulder leans both
        // outward and up, and either one is enough to pass.
        Vec3 radial{c.x, 0, c.z};
        // The flat bottom faces down; the rest faces away from the axis.
        bool ok = c.y < 1e-4f ? n.y < 0 : glm::dot(n, radial) > 0 || n.y > 0;
        if (!ok) ++inward;
    });
    EXPECT_EQ(inward, 0);
}

TEST(Mesh, SubMeshesKeepTheirSlotsThroughAppend) {
    MeshBuilder b;
    b.AddBox({1, 1, 1});
    // Jumping from slot 0 to 2 leaves slot 1 empty but still counted, which gives 3 sub-meshes.
    // The box fills slot 0 with 12 triangles, or 36 indices.
    b.SetSubMesh(2);
    b.AddSphere(0.5f, 4, 6);
    MeshRef two = b.Build("two");
    ASSERT_EQ(two->subMeshCount(), 3);
    EXPECT_EQ(two->subMesh(0).indexCount, 36u);
    EXPECT_EQ(two->subMesh(1).indexCount, 0u);
    EXPECT_GT(two->subMesh(2).indexCount, 0u);

    MeshBuilder c;
    // The last two arguments keep the source slots and move them up by 1: the box goes from 0 to
    // 1, the sphere from 2 to 3, and the count becomes 4 with slot 0 empty.
    c.Append(*two, glm::translate(Mat4(1), Vec3(5, 0, 0)), true, 1);
    MeshRef shifted = c.Build("shifted");
    EXPECT_EQ(shifted->subMeshCount(), 4);
    EXPECT_EQ(shifted->subMesh(1).indexCount, 36u);
    EXPECT_EQ(shifted->subMesh(3).indexCount, two->subMesh(2).indexCount);
    EXPECT_NEAR(shifted->bounds().center.x, 5, 1e-5f);

    MeshBuilder d;
    d.SetSubMesh(1);
    d.Append(*two);  // every triangle into the current slot
    MeshRef merged = d.Build("merged");
    EXPECT_EQ(merged->subMesh(1).indexCount, two->indices.size());
    EXPECT_TRUE(merged->colors.empty());  // all white: no colour stream
}

TEST(Mesh, TriangulationCoversConcaveOutlines) {
    // Adds up triangle areas and also demands that none is flipped. Without that demand, a
    // triangle outside the outline could be cancelled by a negative one and the total would still
    // agree.
    auto area = [](const std::vector<Vec2>& p, const std::vector<std::uint32_t>& t) {
        double a = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            Vec2 u = p[t[i + 1]] - p[t[i]], v = p[t[i + 2]] - p[t[i]];
            double c = u.x * v.y - u.y * v.x;
            EXPECT_GT(c, 0);  // counter-clockwise
            a += c / 2;
        }
        return a;
    };
    std::vector<Vec2> star;
    // Ten points 36 degrees apart, with radius 1 at even and 0.4 at odd places, make five inward
    // corners. The angle grows, so the outline is counter-clockwise.
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 0.4f : 1.0f, a = 6.2831853f * i / 10;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // Shoelace area of the star for reference.
    double starArea = 0;
    for (std::size_t i = 0; i < star.size(); ++i) {
        // The remainder joins the last point back to the first; without that edge the outline
        // would not be closed.
        Vec2 u = star[i], v = star[(i + 1) % star.size()];
        starArea += (u.x * v.y - v.x * u.y) / 2;
    }
    EXPECT_NEAR(area(kLShape, Triangulate(kLShape)), 1.75, 1e-5);
    EXPECT_NEAR(area(star, Triangulate(star)), starArea, 1e-5);
    // Two points enclose nothing, so the answer is an empty list.
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 0}}).empty());
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
    Mesh m;
    m.name = "broken";
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Borrowed to get as many normals as positions. The first one has zero length and the mesh
    // still passes at the end, so Validate does not demand unit normals.
    m.normals = m.positions;
    // There are three vertices, so 2 is the highest usable index and 5 must be reported.
    m.indices = {0, 1, 5};
    std::string why;
    EXPECT_FALSE(m.Validate(&why));
    EXPECT_NE(why.find("broken"), std::string::npos);
    EXPECT_NE(why.find("out of range"), std::string::npos);
    m.indices = {0, 1, 2};
    EXPECT_TRUE(m.Validate(&why));
}

// A flat 20 m square with a red 3 m corner simplifies to a few big faces:
// each must take the colour that lies under its middle (the old rule took its
// first corner's, smearing a lamp's red over a whole side of a car).
TEST(SimplifyMesh, FacesTakeTheColourUnderTheirMiddle) {
    MeshBuilder b;
    auto red = [](float x, float z) { return x < 3 && z < 3; };
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) {
            // The colour applies to the quad added next, so it has to be set first. It is sampled
            // at the cell's middle, which keeps the 3 × 3 red cells free of mixed corners.
            b.SetColor(red(x + 0.5f, z + 0.5f) ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1));
            b.AddQuad({float(x), 0, float(z)}, {float(x), 0, float(z + 1)}, {float(x + 1), 0, float(z + 1)},
                      {float(x + 1), 0, float(z)}, {0, 1, 0});
        }
    MeshRef src = b.Build("square");
    MeshRef out = SimplifyMesh(*src, {.keepRatio = 0.02f, .maxError = 0.05f}, "square, simplified");
    // The source has 20 × 20 × 2 = 800 triangles, so fewer than 200 must remain. Without this, an
    // unsimplified mesh would pass the colour check below.
    ASSERT_LT(out->triangleCount(), src->triangleCount() / 4);
    for (std::size_t i = 0; i + 3 <= out->indices.size(); i += 3) {
        const std::uint32_t* t = &out->indices[i];
        Vec3 c = (out->positions[t[0]] + out->positions[t[1]] + out->positions[t[2]]) / 3.0f;
        // Green tells the two colours apart, being 0 in red and 1 in white. The face is judged by
        // its first corner alone.
        bool shownRed = !out->colors.empty() && out->colors[t[0]].g < 0.5f;  // none kept: all white
        EXPECT_EQ(shownRed, red(c.x, c.z)) << "face centred at " << c.x << ", " << c.z;
    }
}

}  // namespace
