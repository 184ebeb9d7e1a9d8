// Every car with every wheel setup the workshop lets a player choose, on the
// road at full steering lock and over its travel: the tyre's real mesh never
// reaches into the body's real outline or its underside panel.
#include <gtest/gtest.h>

#include <cmath>

#include "cars/body_mesh.h"
#include "cars/catalogue.h"
#include "cars/fitment_ranges.h"
#include "cars/rim_models.h"
#include "platform/core/paths.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tt::test {
namespace {

constexpr float kPi = 3.14159265f;

// Signed distance of p to the polygon: positive outside, negative inside.
float OutsideBy(const std::vector<Vec2>& poly, Vec2 p) {
    float best = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested along with the
    // others.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[j], b = poly[i];
        // Even-odd rule: each edge crossed on the way towards +x flips the state. The first test
        // also guarantees a.y differs from b.y, so the division cannot be by zero. For the centre
        // of a unit square only the right edge counts, so the point is inside and the result is
        // -0.5.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
        Vec2 ab = a - b;
        // Nearest point on the edge, held between its ends. The floor of 1e-9 lets an edge of zero
        // length count as a point.
        float t = std::clamp(glm::dot(p - b, ab) / std::max(1e-9f, glm::dot(ab, ab)), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (b + ab * t)));
    }
    return inside ? -best : best;
}

// The outer skin of the stock tyre: the tread and its shoulders.
std::vector<Vec3> TyreSkin() {
    MeshRef wheel = cars::BuildWheelMesh("rim_steel");
    std::vector<Vec3> skin;
    // The axle runs along x, so the distance from it is measured in y and z; points within 35 mm
    // of the tyre's radius, or beyond it, are kept.
    for (const Vec3& v : wheel->positions)
        if (std::hypot(v.y, v.z) > cars::kBaseTyreRadius - 0.035f) skin.push_back(v);
    return skin;
}

struct Steps {
    float lo, hi, step;
};
std::vector<float> Values(Steps s) {
    std::vector<float> out;
    // The step must be positive or the loop never ends. Stopping just short of hi and then adding
    // it exactly avoids a near duplicate from rounding: 0 to 0.05 by 0.02 gives 0, 0.02, 0.04,
    // 0.05.
    for (float v = s.lo; v < s.hi - 1e-4f; v += s.step) out.push_back(v);
    out.push_back(s.hi);
    return out;
}

TEST(FitmentSweep, NoTyreCutsIntoItsBodyWithinTheRangesTheWorkshopOffers) {
    CatalogueData data;
    std::string error;
    ASSERT_TRUE(LoadCatalogue(Paths::ContentDir() / "catalogue", data, error)) << error;
    const float lock = VehicleController().maxSteerAngleDeg;
    const std::vector<Vec3> skin = TyreSkin();
    // With no points the gap would keep its huge starting value and every car would pass.
    ASSERT_GT(skin.size(), 50u);
    for (const Cars& car : data.cars) {
        cars::BodyShape s;
        ASSERT_TRUE(cars::ParseBody(car.packParts.body, s, error)) << error;
        const FitmentRanges r = cars::FitmentRangesFor(s, lock);
        SCOPED_TRACE(car.packParts.nameCar + " size " + std::to_string(s.Size) + "±" + std::to_string(r.SizeRange) +
                     " width " + std::to_string(r.WidthMax) + " camber ±" + std::to_string(r.CamberRange) +
                     " height from " + std::to_string(r.HeightMin));
        // The stock wheel is always among the choices.
        EXPECT_LE(r.HeightMin, s.suspensionTravel + 1e-4f);
        EXPECT_GE(r.WidthMax, RimWidthScale(static_cast<float>(s.Size)) - 1e-4f);
        const std::vector<Vec2> outline = cars::LowerProfile(s);
        float worst = 1e9f;
        // The slider steps the workshop's buttons move by.
        for (float size : Values({float(s.Size - r.SizeRange), float(s.Size + r.SizeRange), 1}))
            for (float width : Values({r.WidthMin, r.WidthMax, 0.05f}))
                for (float camber : Values({-float(r.CamberRange), float(r.CamberRange), 1}))
                    for (float height : Values({r.HeightMin, r.HeightMax, 0.02f}))
                        for (int axle = 0; axle < 2; ++axle)
                            for (float steer : {-lock, -lock / 2, 0.0f, lock / 2, lock}) {
                                // The rear axle does not steer, so it is tried only straight
                                // ahead.
                                if (axle == 1 && steer != 0) continue;
                                for (float droop : {0.0f, 1.0f}) {
                                    cars::WheelPose w{size, width, camber, height, steer, droop};
                                    // Gives wheels 1 and 3, one for each axle, both on the +x
                                    // side; the checks below rely on the body lying towards
                                    // smaller x.
                                    Vec3 centre = s.WheelPosition(axle * 2 + 1);
                                    centre.y = cars::WheelCentreY(s, w);
                                    // The rightmost rotation acts first: the wheel is cambered,
                                    // then steered about the vertical.
                                    Quat turn = glm::angleAxis(steer * kPi / 180, Vec3(0, 1, 0)) *
                                                glm::angleAxis(camber * kPi / 180, Vec3(0, 0, 1));
                                    Vec3 scale = {width, RimDiameterScale(size), RimDiameterScale(size)};
                                    float innerX = 1e9f;
                                    for (const Vec3& v : skin) {
                                        Vec3 p = centre + turn * (v * scale);
                                        if (p.z >= s.UnderPanelRear() && p.z <= s.UnderPanelFront())
                                            innerX = std::min(innerX, p.x);
                                        // The outline counts only within the body's width and from
                                        // 2 cm above its clearance. The underside check has
                                        // already seen the point, so skipping it here loses
                                        // nothing there.
                                        if (p.x > s.halfWidth() || p.y < s.clearance + 0.02f) continue;
                                        worst = std::min(worst, OutsideBy(outline, {p.z, p.y}));
                                    }
                                    worst = std::min(worst, innerX - s.UnderPanelHalfWidth());
                                }
                            }
        // The smallest gap over all setups decides; -0.004 is reported as 4 mm.
        EXPECT_GE(worst, 0.0f) << "a tyre reaches " << -worst * 1000 << " mm into the body";
    }
}

}  // namespace
}  // namespace tt::test
