// The built city in a scene: what the physics stands on.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "world/city/city_builder.h"
#include "world/city/city_scene.h"
#include "world/city/plan_loader.h"

namespace tt::city {
namespace {

// The plan is loaded and the city built once for the whole suite, as the tests only read them. The
// engine and the physics world are made anew for each test, and the shared city is added to that
// fresh scene.
class CityScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        plan_ = new CityPlan;
        ASSERT_TRUE(LoadPlan(Paths::ContentDir() / "city" / "plan.json", *plan_, error)) << error;
        built_ = new BuiltCity(BuildCity(*plan_));
    }
    void SetUp() override {
        engine = std::make_unique<Engine>();
        physics = std::make_unique<PhysicsWorld>(*engine);
        AddCityToScene(engine->activeScene(), *built_);
        engine->Frame(0.02f);
    }
    // The physics world was constructed on the engine, so it goes first.
    void TearDown() override {
        physics.reset();
        engine.reset();
    }
    // Height of the first solid straight below (x, z), or -100 when none.
    float Top(float x, float z) {
        RaycastHit hit;
        // The ray starts at y = 80 and ends at y = -120, so a roof above 80 would not be found
        // from above. The -100 for a miss lies under the lower bound of each case below, so a hole
        // in the ground fails there.
        return Physics::Raycast({x, 80, z}, {0, -1, 0}, &hit, 200) ? hit.point.y : -100.0f;
    }
    static inline CityPlan* plan_ = nullptr;
    static inline BuiltCity* built_ = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
};

TEST_F(CityScene, GroundKerbsBuildingsAndWaterAreWhereThePlanSays) {
    const LotDesc* tower = nullptr;
    for (const BlockDesc& b : plan_->blocks)
        for (const LotDesc& l : b.lots)
            if (l.use == "tower" && !tower) tower = &l;
    ASSERT_NE(tower, nullptr);
    struct Case {
        const char* what;
        Vec2 at;
        float low, high;
    };
    // Each case gives a range for the top surface. A tower of 10 floors at 3.4 m must end between
    // 33 and 38, which leaves room for things on the roof.
    const Case cases[] = {
        {"the avenue", {0, 0}, -0.05f, 0.05f},
        {"a pavement", {-60, -60 - 3.5f - 1.5f}, kKerbHeightM - 0.02f, kKerbHeightM + 0.02f},
        {"the park", {-60, -120}, kKerbHeightM - 0.02f, kKerbHeightM + 0.02f},
        {"a tower roof", tower->centreM, tower->floors * 3.4f - 1, tower->floors * 3.4f + 4},
        {"the harbour floor", {0, -240}, -4, -2.5f},
        {"a pier", {-40, -210}, kKerbHeightM - 0.05f, kKerbHeightM + 0.05f},
    };
    for (const Case& c : cases) {
        float top = Top(c.at.x, c.at.y);
        EXPECT_GE(top, c.low) << c.what;
        EXPECT_LE(top, c.high) << c.what;
    }
}

TEST_F(CityScene, NothingSolidStandsOnAMarkedPlace) {
    for (const PlaceDesc& p : plan_->places) {
        if (p.kind == PlaceKind::TrafficArea || p.kind == PlaceKind::Sign) continue;
        Vec3 half = p.sizeM * 0.5f;
        float yaw = p.yawDeg * kDeg2Rad;
        // The place's own axes on the ground after its turn. At 90 degrees x becomes (0, -1) and z
        // becomes (1, 0), so the corner (1.8, 3.6) lands at (3.6, -1.8) from the centre.
        Vec2 x{std::cos(yaw), -std::sin(yaw)}, z{std::sin(yaw), std::cos(yaw)};
        // The centre and four points at 0.9 of the half size, so that something touching just the
        // edge of the place does not count.
        for (Vec2 corner : {Vec2(0), Vec2(half.x, half.z) * 0.9f, Vec2(-half.x, half.z) * 0.9f, Vec2(half.x, -half.z) * 0.9f,
                            Vec2(-half.x, -half.z) * 0.9f}) {
            Vec2 at = Vec2(p.positionM.x, p.positionM.z) + x * corner.x + z * corner.y;
            EXPECT_LT(Top(at.x, at.y), 0.5f) << p.name << " at " << at.x << ", " << at.y;
        }
    }
}

}  // namespace
}  // namespace tt::city
