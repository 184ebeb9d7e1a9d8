/*
 * Checks ray and box queries against small scenes whose hit distances can be worked out by hand.
 * SetUp places three boxes in a row along +Z, and the tests vary the layer mask, trigger handling
 * and reach, or add a compound body or a triangle mesh. No frame is run before the queries, so
 * they have to see colliders and positions as just set.
 */
#include "tests/platform/physics/physics_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

class QueriesTest : public PhysicsTest {
protected:
    void SetUp() override {
        Physics::SetGravity({0, 0, 0});
        // Three boxes along +Z on layers 1, 2 and a trigger on layer 3.
        Place("near", 5, 1, false);
        Place("far", 10, 2, false);
        Place("zone", 2, 3, true);
    }
    // The collider keeps its default size. The expected distances rely on that being 1 m: a box
    // centred at z = 5 is met at 4.5.
    void Place(const char* name, float z, int layer, bool trigger) {
        GameObject& o = engine.CreateObject(name);
        o.layer = layer;
        o.transform().localPosition = {0, 0, z};
        auto& c = o.AddComponent<BoxCollider>();
        c.isTrigger = trigger;
    }
};

TEST_F(QueriesTest, RaycastHonoursMaskTriggersAndDistance) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"nearest solid", kAllLayers, QueryTriggers::Ignore, 100, "near", 4.5f},
        {"mask skips layer 1", LayerBit(2), QueryTriggers::Ignore, 100, "far", 9.5f},
        {"triggers asked for", kAllLayers, QueryTriggers::Collide, 100, "zone", 1.5f},
        {"trigger layer only, triggers ignored", LayerBit(3), QueryTriggers::Ignore, 100, nullptr, 0},
        {"too short", kAllLayers, QueryTriggers::Ignore, 4, nullptr, 0},
        {"empty mask", 0, QueryTriggers::Collide, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, c.maxDistance, c.mask, c.triggers);
        // An assert rather than an expect, because after a mismatch the fields of hit could not be
        // compared meaningfully.
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
    // Called without a mask or trigger argument, so the defaults must count the two solid boxes
    // and leave out the trigger zone.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100).size(), 2u);
}

TEST_F(QueriesTest, RaycastHitsTheRightColliderOfABody) {
    GameObject& car = engine.CreateObject("car");
    car.transform().localPosition = {0, 0, -10};
    car.AddComponent<Rigidbody>();
    // Both colliders sit on children of the one Rigidbody. The hit must name the child that was
    // struck, while its rigidbody is the parent's.
    GameObject& body = engine.CreateObject("body", &car);
    body.AddComponent<BoxCollider>();
    GameObject& roof = engine.CreateObject("roof", &car);
    roof.layer = 4;
    roof.transform().localPosition = {0, 3, 0};
    roof.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, -20}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "roof");
    EXPECT_EQ(hit.rigidbody, car.GetComponent<Rigidbody>());
    // With the roof's layer masked out, the ray at y = 3 passes 2.5 m above the top of the body
    // box. Its reach of 15 ends at z = -5, short of the boxes from SetUp.
    EXPECT_FALSE(Physics::Raycast({0, 3, -20}, {0, 0, 1}, &hit, 15, ~LayerBit(4)));
}

TEST_F(QueriesTest, OverlapBoxHonoursMaskAndTriggers) {
    struct Case {
        const char* name;
        Vec3 center;
        Vec3 half;
        std::uint32_t mask;
        QueryTriggers triggers;
        std::size_t count;
    };
    // The larger box spans z = 6 - 4.6 = 1.4 to 10.6, which takes in the zone (1.5 to 2.5), the
    // near box (4.5 to 5.5) and the far one (9.5 to 10.5).
    const Case cases[] = {
        {"one box", {0, 0, 5}, {1, 1, 1}, kAllLayers, QueryTriggers::Ignore, 1},
        {"covers all solids", {0, 0, 6}, {4, 4, 4.6f}, kAllLayers, QueryTriggers::Ignore, 2},
        {"and the trigger", {0, 0, 6}, {4, 4, 4.6f}, kAllLayers, QueryTriggers::Collide, 3},
        {"masked", {0, 0, 6}, {4, 4, 4.6f}, LayerBit(2), QueryTriggers::Ignore, 1},
        {"empty space", {20, 0, 0}, {4, 4, 4}, kAllLayers, QueryTriggers::Collide, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::OverlapBox(c.center, c.half, Quat(1, 0, 0, 0), c.mask, c.triggers).size(), c.count);
        // CheckBox must agree with OverlapBox for the same arguments, including the case that
        // finds nothing.
        EXPECT_EQ(Physics::CheckBox(c.center, c.half, Quat(1, 0, 0, 0), c.mask, c.triggers), c.count > 0);
    }
}

TEST_F(QueriesTest, StaticTriangleMeshIsHit) {
    GameObject& ramp = engine.CreateObject("ramp");
    auto& m = ramp.AddComponent<MeshCollider>();
    m.convex = false;
    m.vertices = {{-5, 0, 20}, {5, 0, 20}, {-5, 0, 30}, {5, 0, 30}};
    // Both triangles are wound so that their normals point up, towards the ray. The ray comes down
    // at x = 0, z = 25, which is on the edge they share, so a gap along that seam would show as a
    // miss.
    m.indices = {0, 2, 1, 1, 2, 3};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 25}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, &m);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

}  // namespace
