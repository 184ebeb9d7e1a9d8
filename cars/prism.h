// The basic solid of the car models: a side profile (z forward, y up) pushed
// out sideways to a half-width that may shrink with height, so a cabin leans
// in (tumblehome) and a bumper rounds off. Flat-shaded, outward winding.
#pragma once

#include <vector>

#include "platform/render/mesh.h"

namespace tt::cars {

struct Prism {
    std::vector<Vec2> profile;  // (z, y), either winding, concave allowed
    float halfWidthLow = 0.8f;  // at yLow
    float halfWidthHigh = 0.8f; // at yHigh
    float yLow = 0, yHigh = 1;
    float centerX = 0;          // a part on one side only (a mirror, a rail)
    float HalfWidthAt(float y) const;
};

// Adds the prism to `b` under `at`: both side faces and the band around.
void AddPrism(MeshBuilder& b, const Prism& p, const Mat4& at = Mat4(1));

// A prism of constant half-width: a slab whose outline is the profile.
void AddSlab(MeshBuilder& b, const std::vector<Vec2>& profile, float halfWidth, float centerX = 0,
             const Mat4& at = Mat4(1));

// A box between two corners, for trim, lights and small parts.
void AddBoxMinMax(MeshBuilder& b, const Vec3& mn, const Vec3& mx, float bevel = 0);

// Half circle points from angle a0 to a1 (degrees, 0 = +z, 90 = +y) around c.
void ArcPoints(std::vector<Vec2>& out, Vec2 c, float radius, float a0, float a1, int steps);

// A frame centred between a and c whose +z runs from a to c; `length` gets
// the distance. Identity (length 0) when the points meet.
Mat4 SegmentFrame(const Vec3& a, const Vec3& c, float& length);

Mat4 Translate(const Vec3& v);
Mat4 TRS(const Vec3& pos, const Vec3& eulerDeg, const Vec3& scale = {1, 1, 1});

}  // namespace tt::cars
