#include "cars/fitment_ranges.h"

#include <algorithm>
#include <cmath>

#include "cars/rim_models.h"

namespace tt::cars {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kRimPoints = 36;  // points round each side wall's edge

float TyreRadius(const WheelPose& w) { return kBaseTyreRadius * RimDiameterScale(w.size); }

// Clearance of one point of the tyre (car space, right-hand wheel) to the
// arch opening seen from the side: a half circle over the axle with straight
// sides down to the sill line.
float ArchGap(const BodyShape& s, float axleZ, const Vec3& p) {
    if (p.y < s.clearance + 0.02f) return 1;  // under the body
    float dz = p.z - axleZ, dy = p.y - s.wheelRadius;
    return dy >= 0 ? s.archRadius - std::sqrt(dz * dz + dy * dy) : s.archRadius - std::abs(dz);
}

}  // namespace

float WheelCentreY(const BodyShape& s, const WheelPose& w) {
    // The spring carries the car at half its travel; full droop hangs the
    // wheel at the whole suspension distance below the mount.
    float mount = s.wheelRadius + s.suspensionTravel * 0.5f;
    return mount - w.height * (0.5f + 0.5f * std::clamp(w.droop, 0.0f, 1.0f));
}

float TyreClearance(const BodyShape& s, int axle, const WheelPose& w) {
    const float R = TyreRadius(w), half = kBaseTyreWidth * w.width * 0.5f;
    const float axleZ = axle == 0 ? s.zAxleF : s.zAxleR;
    const Vec3 centre = {(axle == 0 ? s.frontTrack : s.track) * 0.5f, WheelCentreY(s, w), axleZ};
    const float ct = std::cos(w.camberDeg * kPi / 180), st = std::sin(w.camberDeg * kPi / 180);
    const float steer = axle == 0 ? w.steerDeg : 0;
    const float cd = std::cos(steer * kPi / 180), sd = std::sin(steer * kPi / 180);
    float gap = 1e9f, innerX = 1e9f;
    for (float face : {-half, half})
        for (int k = 0; k < kRimPoints; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / kRimPoints;
            Vec3 p = {face, R * std::sin(a), R * std::cos(a)};
            p = {p.x * ct - p.y * st, p.x * st + p.y * ct, p.z};   // camber, about the forward axis
            p = {p.x * cd + p.z * sd, p.y, -p.x * sd + p.z * cd};  // steering, about the vertical
            p += centre;
            gap = std::min(gap, ArchGap(s, axleZ, p));
            if (p.z >= s.UnderPanelRear() && p.z <= s.UnderPanelFront()) innerX = std::min(innerX, p.x);
        }
    // The underside panel spans the car between the wheels at sill height.
    return std::min(gap, innerX - s.UnderPanelHalfWidth());
}

namespace {

// The tightest corner of the ranges with the lowest height `h`.
float Worst(const BodyShape& s, const FitmentRanges& r, float h, float lock) {
    float worst = 1e9f;
    const float sizes[] = {float(s.Size - r.SizeRange), float(s.Size + r.SizeRange)};
    const float cambers[] = {-float(r.CamberRange), 0, float(r.CamberRange)};
    for (int axle = 0; axle < 2; ++axle)
        for (float size : sizes)
            for (float width : {r.WidthMin, r.WidthMax})
                for (float camber : cambers)
                    for (int q = -4; q <= 4; ++q) {
                        if (axle == 1 && q != 0) continue;
                        WheelPose w{size, width, camber, h, lock * static_cast<float>(q) / 4, 0};
                        worst = std::min(worst, TyreClearance(s, axle, w));
                    }
    return worst;
}

}  // namespace

FitmentRanges FitmentRangesFor(const BodyShape& s, float lock) {
    FitmentRanges r;
    const float stockWidth = RimWidthScale(static_cast<float>(s.Size));
    // The biggest rims must still let the car come down a few centimetres;
    // what is left is given to the ride height below.
    const float lowered = std::max(r.HeightMin, s.suspensionTravel - 0.04f);
    // Bigger rims first, as long as they still leave some width and camber
    // to play with; the smallest size range keeps whatever fits.
    const FitmentRanges wide = r;
    for (int range = wide.SizeRange; range >= 0; --range) {
        r = wide;
        r.SizeRange = range;
        while (r.WidthMax - 0.05f >= stockWidth && Worst(s, r, lowered, lock) < 0) r.WidthMax -= 0.05f;
        while (r.CamberRange > 0 && Worst(s, r, lowered, lock) < 0) --r.CamberRange;
        if (Worst(s, r, lowered, lock) >= 0 && r.WidthMax >= stockWidth + 0.15f && r.CamberRange >= 3) break;
    }
    if (Worst(s, r, r.HeightMin, lock) < 0) {
        float lo = r.HeightMin, hi = std::max(s.suspensionTravel, r.HeightMin);
        for (int i = 0; i < 24; ++i) {
            float mid = (lo + hi) * 0.5f;
            (Worst(s, r, mid, lock) < 0 ? lo : hi) = mid;
        }
        // On the slider's scale (tenths of a metre), rounded up to its steps.
        r.HeightMin = std::ceil(hi * 200 - 1e-3f) / 200;
    }
    r.HeightMax = std::max(r.HeightMax, r.HeightMin);
    return r;
}

}  // namespace tt::cars
