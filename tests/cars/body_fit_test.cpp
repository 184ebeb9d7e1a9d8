// Every authored body and the parts fitted to it: the body's outline is a
// sound shape, and hood parts and rear wings rest on its upper edge instead
// of floating over it or sinking into it.
#include <gtest/gtest.h>

#include <cmath>

#include "cars/body_mesh.h"
#include "cars/part_models.h"
#include "cars/catalogue.h"
#include "platform/core/paths.h"

namespace tt::test {
namespace {

std::vector<std::pair<Cars, cars::BodyShape>> Bodies() {
    CatalogueData data;
    std::string error;
    EXPECT_TRUE(LoadCatalogue(Paths::ContentDir() / "catalogue", data, error)) << error;
    std::vector<std::pair<Cars, cars::BodyShape>> out;
    for (const Cars& c : data.cars) {
        cars::BodyShape s;
        EXPECT_TRUE(cars::ParseBody(c.packParts.body, s, error)) << c.packParts.nameCar << ": " << error;
        out.push_back({c, s});
    }
    return out;
}

// How far the lowest point of a part lies above (+) or below (-) the body's upper edge.
float RestHeight(const cars::BodyShape& s, const std::string& model) {
    MeshBuilder b;
    cars::PartLook look;
    cars::FindPartDesign(model)(b, s, look);
    MeshRef m = b.Build(model);
    float lowest = 1e9f;
    for (const Vec3& v : m->positions) lowest = std::min(lowest, v.y - s.TopAt(v.z));
    return lowest;
}

TEST(BodyFit, EveryOutlineRunsNoseToTailClearOfTheWheels) {
    for (auto& [car, s] : Bodies()) {
        SCOPED_TRACE(car.packParts.nameCar);
        ASSERT_GE(s.topLine.size(), 4u);
        EXPECT_FLOAT_EQ(s.topLine.front().x, s.zFront);
        EXPECT_FLOAT_EQ(s.topLine.back().x, s.zRear);
        for (size_t i = 1; i < s.topLine.size(); ++i) EXPECT_LT(s.topLine[i].x, s.topLine[i - 1].x);
        // Over each arch the edge stays above the wheel opening.
        for (float axle : {s.zAxleF, s.zAxleR})
            for (float dz = -s.archRadius; dz <= s.archRadius; dz += 0.05f) {
                float arch = s.wheelRadius + std::sqrt(std::max(0.0f, s.archRadius * s.archRadius - dz * dz));
                EXPECT_GT(s.TopAt(axle + dz), arch + 0.005f) << "at z " << axle + dz;
            }
        std::string why;
        EXPECT_TRUE(cars::BuildBodyMesh(s)->Validate(&why)) << why;
    }
}

TEST(BodyFit, HoodPartsAndRearWingsRestOnTheBody) {
    for (auto& [car, s] : Bodies()) {
        const PackParts& p = car.packParts;
        for (const Parts& part : p.hood) {
            SCOPED_TRACE(p.nameCar + " " + part.model);
            float rest = RestHeight(s, part.model);
            EXPECT_GT(rest, -0.04f);
            EXPECT_LT(rest, 0.03f);
        }
        if (s.hasTailgate || s.hasBed) continue;  // their wings stand on the roof or the cab
        for (const Parts& part : p.spoiler) {
            SCOPED_TRACE(p.nameCar + " " + part.model);
            float rest = RestHeight(s, part.model);
            EXPECT_GT(rest, -0.04f);
            EXPECT_LT(rest, 0.03f);
        }
    }
}

}  // namespace
}  // namespace tt::test
