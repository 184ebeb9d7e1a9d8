/*
 * Turns a side outline into a closed solid: each outline point gets a right and a left copy, both
 * faces are triangulated and one quad per edge joins them. AddSlab fills in a Prism and hands it
 * to AddPrism, while AddBoxMinMax goes straight to the builder's boxes. Geometry is appended to
 * the caller's MeshBuilder in whatever sub-mesh is current.
 */
#include "cars/prism.h"

#include <algorithm>
#include <cmath>

namespace tt::cars {

float Prism::HalfWidthAt(float y) const {
    // An empty or inverted height range gives the low width and avoids a division by zero.
    // Otherwise widths 0.8 and 0.6 over heights 0 to 1 give 0.7 at y 0.5.
    if (yHigh <= yLow) return halfWidthLow;
    float t = Clamp01((y - yLow) / (yHigh - yLow));
    return Lerp(halfWidthLow, halfWidthHigh, t);
}

namespace {
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}
}  // namespace

void AddPrism(MeshBuilder& b, const Prism& p, const Mat4& at) {
    if (p.profile.size() < 3) return;
    // Copied because the loop may be reversed; the band's outward normals below rely on a positive
    // area.
    std::vector<Vec2> prof = p.profile;
    // Counter-clockwise in (z, y) seen from +x.
    if (SignedArea(prof) < 0) std::reverse(prof.begin(), prof.end());
    const size_t n = prof.size();
    std::vector<Vec3> right(n), left(n);
    for (size_t i = 0; i < n; ++i) {
        float hw = p.HalfWidthAt(prof[i].y);
        right[i] = Vec3(at * Vec4(p.centerX + hw, prof[i].y, prof[i].x, 1));
        left[i] = Vec3(at * Vec4(p.centerX - hw, prof[i].y, prof[i].x, 1));
    }
    Vec3 sideR = glm::normalize(Vec3(at * Vec4(1, 0, 0, 0)));
    std::vector<std::uint32_t> tris = Triangulate(prof);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        b.AddTriangle(right[tris[t]], right[tris[t + 1]], right[tris[t + 2]], sideR);
        b.AddTriangle(left[tris[t]], left[tris[t + 2]], left[tris[t + 1]], -sideR);
    }
    // The band: each profile edge becomes a quad facing away from the profile.
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Vec2 e = prof[j] - prof[i];
        // A repeated point makes an edge without length, which can't be normalised.
        if (glm::length(e) < 1e-6f) continue;
        // Outward in the profile plane of a CCW loop is (e.y, -e.x) in (z, y).
        Vec3 outLocal(0, -e.x, e.y);
        Vec3 out = glm::normalize(Vec3(at * Vec4(outLocal, 0)));
        b.AddQuad(right[i], left[i], left[j], right[j], out);
    }
}

void AddSlab(MeshBuilder& b, const std::vector<Vec2>& profile, float halfWidth, float centerX, const Mat4& at) {
    Prism p;
    p.profile = profile;
    p.halfWidthLow = p.halfWidthHigh = halfWidth;
    p.centerX = centerX;
    AddPrism(b, p, at);
}

void AddBoxMinMax(MeshBuilder& b, const Vec3& mn, const Vec3& mx, float bevel) {
    Vec3 size = glm::max(mx - mn, Vec3(1e-4f));
    Mat4 at = Translate((mn + mx) * 0.5f);
    // Capping at 45% of the shortest side keeps opposite bevels apart: a side of 0.02 allows at
    // most 0.009.
    if (bevel > 0)
        b.AddBevelBox(size, std::min(bevel, std::min(size.x, std::min(size.y, size.z)) * 0.45f), 1, at);
    else
        b.AddBox(size, at);
}

void ArcPoints(std::vector<Vec2>& out, Vec2 c, float radius, float a0, float a1, int steps) {
    // Both ends are included: 2 steps from 0 to 90 append 0, 45 and 90 degrees. Zero steps would
    // divide by zero.
    for (int i = 0; i <= steps; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
        out.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
    }
}

Mat4 Translate(const Vec3& v) { return glm::translate(Mat4(1), v); }

Mat4 TRS(const Vec3& pos, const Vec3& eulerDeg, const Vec3& scale) {
    return glm::translate(Mat4(1), pos) * glm::mat4_cast(Euler(eulerDeg)) * glm::scale(Mat4(1), scale);
}

Mat4 SegmentFrame(const Vec3& a, const Vec3& c, float& length) {
    Vec3 d = c - a;
    length = glm::length(d);
    if (length < 1e-5f) {
        length = 0;
        return Mat4(1);
    }
    Vec3 z = d / length;
    // Near vertical, world up is almost parallel to z and the cross product would shrink towards
    // zero, so +x replaces it.
    Vec3 up = std::abs(z.y) > 0.95f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 x = glm::normalize(glm::cross(up, z));
    Vec3 y = glm::cross(z, x);
    Mat4 m(1);
    m[0] = Vec4(x, 0);
    m[1] = Vec4(y, 0);
    m[2] = Vec4(z, 0);
    m[3] = Vec4((a + c) * 0.5f, 1);
    return m;
}

}  // namespace tt::cars
