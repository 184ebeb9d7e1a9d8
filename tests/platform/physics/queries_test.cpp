/*
 * Checks ray and box queries against small scenes built in code: which collider is reported, at
 * what distance, and how layer masks, trigger handling and maximum distance narrow the answer. The
 * QueriesTest cases start from a row of three boxes that SetUp lays out, and some add objects of
 * their own. The RaycastFan test uses no fixture: it fills a random world, lets it run for a while
 * and compares each answer of a fan with a single Raycast given the same arguments.
 */
#include <cstring>
#include <random>

#include "tests/platform/physics/physics_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

class QueriesTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The expected distances are worked out from the placed positions, so nothing may fall
        // away from them.
        Physics::SetGravity({0, 0, 0});
        // Three boxes along +Z on layers 1, 2 and a trigger on layer 3.
        Place("near", 5, 1, false);
        Place("far", 10, 2, false);
        Place("zone", 2, 3, true);
    }
    // The box keeps its default size, and the expected distances put its front face half a unit
    // before z: near at 5 is hit at 4.5, far at 10 is hit at 9.5.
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
    // The zone at z 2 lies in front of near, so the first case also proves that an ignored trigger
    // lets the ray through to what is behind it. The "too short" ray ends at 4, half a unit before
    // near's face at 4.5.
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
        // ASSERT leaves the test on a mismatch, so hit is not read below after an unexpected miss.
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
    // Mask and trigger handling are left at their defaults here; a count of two means near and
    // far, without the zone.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100).size(), 2u);
}

// The collider sits on a child and the Rigidbody on the parent, so a hit has to name both: the
// child's collider and the parent's body.
TEST_F(QueriesTest, RaycastHitsTheRightColliderOfABody) {
    GameObject& car = engine.CreateObject("car");
    car.transform().localPosition = {0, 0, -10};
    car.AddComponent<Rigidbody>();
    GameObject& body = engine.CreateObject("body", &car);
    body.AddComponent<BoxCollider>();
    GameObject& roof = engine.CreateObject("roof", &car);
    roof.layer = 4;
    roof.transform().localPosition = {0, 3, 0};
    roof.AddComponent<BoxCollider>();
    RaycastHit hit;
    // The ray runs at y 3, through the middle of the roof and well above the body's box and the
    // row from SetUp, which are centred on y 0.
    ASSERT_TRUE(Physics::Raycast({0, 3, -20}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "roof");
    EXPECT_EQ(hit.rigidbody, car.GetComponent<Rigidbody>());
    // The mask is held against the layer of the collider's own object. Only the roof was put on
    // layer 4, so a test against the car's layer would still report a hit.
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
    // A half size of 4.6 around z 6 reaches from 1.4 to 10.6, which takes in the zone (from 1.5)
    // and far (up to 10.5). The first case reaches only from 4 to 6 and so finds near alone.
    const Case cases[] = {
        {"one box", {0, 0, 5}, {1, 1, 1}, kAllLayers, QueryTriggers::Ignore, 1},
        {"covers all solids", {0, 0, 6}, {4, 4, 4.6f}, kAllLayers, QueryTriggers::Ignore, 2},
        {"and the trigger", {0, 0, 6}, {4, 4, 4.6f}, kAllLayers, QueryTriggers::Collide, 3},
        {"masked", {0, 0, 6}, {4, 4, 4.6f}, LayerBit(2), QueryTriggers::Ignore, 1},
        {"empty space", {20, 0, 0}, {4, 4, 4}, kAllLayers, QueryTriggers::Collide, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rotation is the identity, so the half sizes run along the world's axes. CheckBox
        // gets the same arguments and must agree with whether the list is empty.
        EXPECT_EQ(Physics::OverlapBox(c.center, c.half, Quat(1, 0, 0, 0), c.mask, c.triggers).size(), c.count);
        EXPECT_EQ(Physics::CheckBox(c.center, c.half, Quat(1, 0, 0, 0), c.mask, c.triggers), c.count > 0);
    }
}

TEST_F(QueriesTest, StaticTriangleMeshIsHit) {
    GameObject& ramp = engine.CreateObject("ramp");
    auto& m = ramp.AddComponent<MeshCollider>();
    m.convex = false;
    m.vertices = {{-5, 0, 20}, {5, 0, 20}, {-5, 0, 30}, {5, 0, 30}};
    m.indices = {0, 2, 1, 1, 2, 3};
    RaycastHit hit;
    // The point below the ray, x 0 and z 25, lies on the diagonal shared by the two triangles, so
    // the seam between them must not let a ray slip through.
    ASSERT_TRUE(Physics::Raycast({0, 5, 25}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, &m);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

}  // namespace

namespace {

// A fan of rays must answer each ray exactly as a ray of its own would: the
// same collider, distance, point and normal, bit for bit, and the same winner
// where two colliders are hit at the same distance.
TEST(RaycastFan, AnswersEveryRayAsARaycastOfItsOwn) {
    // The world is built on the engine, so the engine is declared first and destroyed last.
    Engine engine;
    PhysicsWorld world{engine};
    // The fixed seed repeats the same scene and rays with the same standard library, so a failing
    // fan number can be looked at again.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto place = [&](const char* name, const Vec3& pos, const Vec3& size, int layer, bool trigger, bool body) {
        GameObject& o = engine.CreateObject(name);
        o.layer = layer;
        o.transform().localPosition = pos;
        o.transform().localRotation = Euler(0, uniform(0, 90), 0);
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        if (body) o.AddComponent<Rigidbody>().massKg = 2;
        return &o;
    };
    for (int i = 0; i < 120; ++i) {
        // Braced values are evaluated from left to right, which fixes the order of the random
        // draws. As plain function arguments their order would be left to the compiler.
        Vec3 pos{uniform(-30, 30), uniform(0, 3), uniform(-30, 30)};
        Vec3 size{uniform(0.3f, 4), uniform(0.3f, 3), uniform(0.3f, 4)};
        // Layers, triggers and bodies follow different remainders, so they mix. Box 10 is solid,
        // has no body and is on layer 2, while its twin is on layer 3: all layers give a tie, the
        // narrower masks see just one of the two. Box 30 has a body and may move away from its
        // twin.
        GameObject* o = place("box", pos, size, i % 4, i % 9 == 0, i % 3 == 0);
        // Every tenth has a twin in the same place: ties decided by the walk's order.
        if (i % 10 == 0) place("twin", pos, size, (i + 1) % 4, false, false)->transform().localRotation =
            o->transform().localRotation;
    }
    // A body of several colliders and a triangle mesh, as the city's cars and roads are.
    GameObject& car = engine.CreateObject("car");
    car.transform().localPosition = {3, 1, 3};
    car.AddComponent<Rigidbody>();
    // The parts climb like stairs on layers 0, 1 and 2, so a mask can let a ray see some colliders
    // of a body and not the others.
    for (int k = 0; k < 3; ++k) {
        GameObject& part = engine.CreateObject("part", &car);
        part.layer = k;
        part.transform().localPosition = {0, 0.6f * k, 1.2f * k};
        part.AddComponent<BoxCollider>().size = {1.8f, 0.6f, 1.2f};
    }
    GameObject& road = engine.CreateObject("road");
    auto& mesh = road.AddComponent<MeshCollider>();
    mesh.convex = false;
    mesh.vertices = {{-40, 0, -40}, {40, 0, -40}, {-40, 0.5f, 40}, {40, 0, 40}};
    mesh.indices = {0, 2, 1, 1, 2, 3};
    Physics::SetGravity({0, -9.81f, 0});
    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);  // bodies in both of the broadphase's trees

    const std::uint32_t masks[] = {kAllLayers, LayerBit(1) | LayerBit(2), LayerBit(3)};
    int hits = 0;
    for (int fan = 0; fan < 3000; ++fan) {
        Vec3 origin{uniform(-35, 35), uniform(0.2f, 3), uniform(-35, 35)};
        Vec3 dirs[4];
        // These directions are not normalised; the fan and the single ray both get them as they
        // are.
        for (int k = 0; k < 3; ++k) dirs[k] = {uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1)};
        dirs[3] = {0, 0, 0};  // no direction: no hit, as for Raycast
        float length = uniform(1, 40);
        // Three masks against two trigger settings repeat every six fans, so each pairing is tried
        // 500 times.
        std::uint32_t mask = masks[fan % 3];
        QueryTriggers triggers = fan % 2 ? QueryTriggers::Collide : QueryTriggers::Ignore;
        RaycastHit fanHits[4];
        bool found[4];
        Physics::RaycastFan(origin, dirs, 4, fanHits, found, length, mask, triggers);
        for (int k = 0; k < 4; ++k) {
            RaycastHit alone;
            bool got = Physics::Raycast(origin, dirs[k], &alone, length, mask, triggers);
            ASSERT_EQ(found[k], got) << "fan " << fan << " ray " << k;
            if (!got) continue;
            ++hits;
            ASSERT_EQ(fanHits[k].collider, alone.collider) << "fan " << fan << " ray " << k;
            EXPECT_EQ(fanHits[k].rigidbody, alone.rigidbody);
            // Comparing bytes is stricter than == here: it tells 0 from -0 and allows no rounding
            // difference.
            EXPECT_EQ(std::memcmp(&fanHits[k].distance, &alone.distance, sizeof(float)), 0);
            EXPECT_EQ(std::memcmp(&fanHits[k].point, &alone.point, sizeof(Vec3)), 0);
            EXPECT_EQ(std::memcmp(&fanHits[k].normal, &alone.normal, sizeof(Vec3)), 0);
        }
    }
    // Three of the four rays in a fan have a direction, so at most 9000 can hit. Without this
    // check a world that is missed by both calls would pass.
    EXPECT_GT(hits, 2000);  // the world is hit often enough to mean something
}

}  // namespace
