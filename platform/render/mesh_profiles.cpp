// Shapes made from 2D outlines: extrusions (car bodies, kerbs, signs) and
// lathes (rims, tyres, bottles), and the polygon triangulation they share.
#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"
#include "platform/render/mesh_shape_helpers.h"

namespace tt {

using namespace shape_detail;
// Turns 2D outlines into triangles in a MeshBuilder, either pushed along Z or spun about the Y
// axis. Both routes first settle the direction of a closed outline, because edge normals are made
// by turning the travel direction a quarter clockwise. AddExtrusion cleans the outline, builds
// walls and bevel strips edge by edge, then closes the ends with what Triangulate returns.
// AddLathe checks and orients its profile and hands it to Ring, which does no checks of its own.
// Faces go through Quad and Tri, which fix the winding from an outward direction; the caps set
// theirs by index order.
static constexpr float kTau = 6.28318530718f;

namespace {

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The square
// (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 and gives 1; an empty outline gives 0.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Twice the signed area of a, b, c: positive when the path turns left at b, zero when the three
// are in line.
float Cross2(const Vec2& a, const Vec2& b, const Vec2& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Expects a, b, c counter-clockwise. The border counts as inside, so a point that merely touches
// an edge or shares a corner's position also blocks an ear.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Drops repeated neighbours (and a closing copy of the first point).
std::vector<Vec2> Cleaned(const std::vector<Vec2>& in) {
    std::vector<Vec2> out;
    // The comparison is with the last point kept, so a run of tiny steps collapses until it has
    // moved far enough from that point.
    for (auto& p : in)
        if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
    while (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
    return out;
}

}  // namespace

// Ear clipping: cuts off one convex corner that holds no other remaining point, then starts again
// on the smaller outline. Returns index triples into the polygon as passed in, wound
// counter-clockwise; fewer than three points give an empty list.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& polygon) {
    std::vector<std::uint32_t> out;
    std::size_t n = polygon.size();
    if (n < 3) return out;
    std::vector<std::uint32_t> idx(n);
    for (std::size_t i = 0; i < n; ++i) idx[i] = static_cast<std::uint32_t>(i);
    // Reverses the indices and leaves the points alone, so the results still fit the caller's own
    // vertex order.
    if (SignedArea(polygon) < 0) std::reverse(idx.begin(), idx.end());
    std::size_t guard = 0;
    // Each pass removes one corner, clipped or dropped, so a polygon of n points needs n - 3
    // passes, well below the n * n ceiling.
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            std::size_t m = idx.size();
            auto ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            if (Cross2(a, b, c) <= 1e-12f) continue;  // reflex or flat: not an ear
            bool inside = false;
            for (auto j : idx)
                if (j != ia && j != ib && j != ic && InTriangle(polygon[j], a, b, c)) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Self-touching or collinear leftovers: drop the flattest corner.
            std::size_t m = idx.size(), best = 0;
            float bestArea = 1e30f;
            for (std::size_t i = 0; i < m; ++i) {
                float a = std::fabs(Cross2(polygon[idx[(i + m - 1) % m]], polygon[idx[i]], polygon[idx[(i + 1) % m]]));
                if (a < bestArea) bestArea = a, best = i;
            }
            // The dropped corner leaves no triangle behind, but the outline shrinks, so the next
            // pass may find an ear again.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(best));
        }
    }
    // The last three corners form the final triangle, unless they are flat or wound backwards. A
    // three-point polygon comes straight here.
    if (idx.size() == 3 && Cross2(polygon[idx[0]], polygon[idx[1]], polygon[idx[2]]) > 0)
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

// The solid is centred on z = 0 and spans half the depth each way. Outlines with fewer than three
// distinct points, or a depth of zero or less, add nothing.
void MeshBuilder::AddExtrusion(const std::vector<Vec2>& polygonIn, float depth, float bevel, const Mat4& at) {
    std::vector<Vec2> poly = Cleaned(polygonIn);
    if (poly.size() < 3 || depth <= 0) return;
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    Under u(*this, at);
    std::size_t n = poly.size();
    // Staying under half the depth leaves a strip of straight wall between the two bevels: depth 2
    // with bevel 5 gives b = 0.98, so the wall runs from -0.02 to 0.02.
    float b = std::clamp(bevel, 0.0f, depth * 0.49f);

    // Outward edge normals; for a counter-clockwise outline the outside is on the right.
    std::vector<Vec2> en(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = poly[(i + 1) % n] - poly[i];
        // An edge going right along the bottom, d = (1, 0), gives (0, -1), which points down and
        // out. Cleaned has removed zero-length edges, which could not be normalised.
        en[i] = glm::normalize(Vec2(d.y, -d.x));
    }
    // Corners softer than ~35 degrees share a normal so curves read as smooth.
    std::vector<bool> smoothAt(n);
    std::vector<Vec2> vn(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 &a = en[(i + n - 1) % n], &c = en[i];
        // A 12-sided outline turns 30 degrees per corner (dot 0.87) and is smoothed; a hexagon
        // turns 60 (dot 0.5) and keeps hard edges. vn is read only at smoothed corners.
        smoothAt[i] = glm::dot(a, c) > 0.82f;
        vn[i] = glm::normalize(a + c);
    }
    // The outline moved inwards by the bevel (mitred corners, capped).
    std::vector<Vec2> inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 &a = en[(i + n - 1) % n], &c = en[i];
        // Dividing by 1 + dot moves both neighbouring edges in by exactly b: at a square corner
        // the normals (0, -1) and (1, 0) give (1, -1). The 0.2 floor keeps a needle-sharp corner
        // from moving further than about 3.2 times b.
        Vec2 miter = (a + c) / std::max(1.0f + glm::dot(a, c), 0.2f);
        inner[i] = poly[i] - miter * b;
    }

    float zf = depth * 0.5f, zs = zf - b;
    float perimeter = 0;
    for (std::size_t i = 0; i < n; ++i) perimeter += glm::distance(poly[i], poly[(i + 1) % n]);
    float run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        Vec3 out3{en[i], 0};
        // At a hard corner both ends of the wall use its own edge normal, so neighbouring walls do
        // not shade into each other.
        Vec3 ni{smoothAt[i] ? vn[i] : en[i], 0}, nj{smoothAt[j] ? vn[j] : en[i], 0};
        // u is the share of the perimeter walked so far, so a texture goes round once without
        // stretching on long edges.
        float u0 = run / perimeter;
        run += glm::distance(poly[i], poly[j]);
        float u1 = run / perimeter;
        Vec3 side[4] = {{poly[i], -zs}, {poly[j], -zs}, {poly[j], zs}, {poly[i], zs}};
        Vec3 sn[4] = {ni, nj, nj, ni};
        Vec2 suv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        Quad(*this, side, sn, suv, out3);
        if (b > 0) {
            for (float s : {1.0f, -1.0f}) {
                // The bevel goes in by b and towards the end by b, hence the equal mix of outward
                // and Z.
                Vec3 bn = glm::normalize(out3 + Vec3(0, 0, s)), bni = glm::normalize(ni + Vec3(0, 0, s)),
                     bnj = glm::normalize(nj + Vec3(0, 0, s));
                Vec3 p[4] = {{poly[i], s * zs}, {poly[j], s * zs}, {inner[j], s * zf}, {inner[i], s * zf}};
                Vec3 nn[4] = {bni, bnj, bnj, bni};
                Quad(*this, p, nn, suv, bn);
            }
        }
    }
    // Caps, facing +Z at the front and -Z at the back.
    const std::vector<Vec2>& cap = b > 0 ? inner : poly;
    // One triangulation serves both caps, since each adds its vertices in the same order as cap.
    std::vector<std::uint32_t> tris = Triangulate(cap);
    Vec2 mn = cap[0], mx = cap[0];
    for (auto& p : cap) mn = glm::min(mn, p), mx = glm::max(mx, p);
    Vec2 span = glm::max(mx - mn, Vec2(1e-6f));
    for (float s : {1.0f, -1.0f}) {
        Vec3 n{0, 0, s};
        // Must be read before the cap's vertices are added, as the triangle indices count from
        // here.
        std::uint32_t base = static_cast<std::uint32_t>(vertexCount());
        for (auto& p : cap) AddVertex({p, s * zf}, n, (p - mn) / span);
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            // The triangulation winds counter-clockwise in (x, y): its normal is +Z.
            if (s > 0)
                AddTriangle(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
            else
                AddTriangle(base + tris[t], base + tris[t + 2], base + tris[t + 1]);
        }
    }
}

// An open profile keeps its points and direction as given, so the caller's order decides which
// side faces out: bottom to top faces away from the axis.
void MeshBuilder::AddLathe(const std::vector<Vec2>& profileIn, int segments, bool closed, bool smoothProfile,
                           const Mat4& at) {
    std::vector<Vec2> prof = closed ? Cleaned(profileIn) : profileIn;
    if (prof.size() < 2) return;
    // A closed loop running clockwise in (radius, height) would face inwards.
    if (closed && SignedArea(prof) < 0) std::reverse(prof.begin(), prof.end());
    // At least three segments, because with two the directions d0 and d1 in Ring would cancel and
    // leave no outward direction.
    Ring(prof, std::max(segments, 3), closed, smoothProfile, at);
}

void MeshBuilder::Ring(const std::vector<Vec2>& prof, int segments, bool closed, bool smoothProfile, const Mat4& at) {
    Under u(*this, at);
    std::size_t n = prof.size();
    // A closed profile has one more segment, from the last point back to the first.
    std::size_t segCount = closed ? n : n - 1;
    // Profile normals: the travel direction turned a quarter clockwise
    // (bottom-to-top on the outside faces +radius).
    std::vector<Vec2> sn(segCount);
    for (std::size_t i = 0; i < segCount; ++i) {
        Vec2 d = prof[(i + 1) % n] - prof[i];
        float l = glm::length(d);
        // Open profiles may still hold repeated points; a segment without length gets a fixed
        // normal in place of a division by zero.
        sn[i] = l > 1e-9f ? Vec2(d.y, -d.x) / l : Vec2(1, 0);
    }
    // Averages the normals of the two segments meeting at a point. An open end uses its single
    // segment, and a fold whose normals cancel uses the following one.
    auto pointNormal = [&](std::size_t i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        Vec2 a = hasPrev ? sn[(i + segCount - 1) % segCount] : sn[0];
        Vec2 c = hasNext ? sn[i % segCount] : sn[segCount - 1];
        Vec2 m = a + c;
        return glm::length(m) > 1e-6f ? glm::normalize(m) : c;
    };
    float total = 0;
    std::vector<float> along(n + 1, 0);
    // Segments of length 1 and 3 give v = 0, 0.25 and 1. The extra entry lets a closed loop end at
    // v = 1 where it meets its start.
    for (std::size_t i = 0; i < segCount; ++i) along[i + 1] = total += glm::distance(prof[i], prof[(i + 1) % n]);
    if (total <= 0) total = 1;

    for (std::size_t i = 0; i < segCount; ++i) {
        std::size_t j = (i + 1) % n;
        // smoothProfile affects shading along the profile only; around the axis the normals follow
        // d0 and d1 either way.
        Vec2 n0 = smoothProfile ? pointNormal(i) : sn[i];
        Vec2 n1 = smoothProfile ? pointNormal(j) : sn[i];
        for (int k = 0; k < segments; ++k) {
            float a0 = kTau * k / segments, a1 = kTau * (k + 1) / segments;
            Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
            auto P = [](const Vec2& q, const Vec3& d) { return Vec3(d.x * q.x, q.y, d.z * q.x); };
            auto N = [](const Vec2& q, const Vec3& d) { return glm::normalize(Vec3(d.x * q.x, q.y, d.z * q.x)); };
            Vec3 p[4] = {P(prof[i], d0), P(prof[i], d1), P(prof[j], d1), P(prof[j], d0)};
            Vec3 nn[4] = {N(n0, d0), N(n0, d1), N(n1, d1), N(n1, d0)};
            float u0 = float(k) / segments, u1 = float(k + 1) / segments;
            float v0 = along[i] / total, v1 = along[i + 1] / total;
            Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            Vec3 outward = N(sn[i], glm::normalize(d0 + d1));
            // A point on the axis makes the quad a triangle; skip its empty half.
            if (prof[i].x <= 1e-6f)
                Tri(*this, {p[0], p[2], p[3]}, {nn[0], nn[2], nn[3]}, {uv[0], uv[2], uv[3]}, outward);
            else if (prof[j].x <= 1e-6f)
                Tri(*this, {p[0], p[1], p[2]}, {nn[0], nn[1], nn[2]}, {uv[0], uv[1], uv[2]}, outward);
            else
                Quad(*this, p, nn, uv, outward);
        }
    }
}

}  // namespace tt
