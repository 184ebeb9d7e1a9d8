// Scenery colliders: a static one is read once (the step never looks at it
// again) and takes a new place only through Refresh; a merged block of static
// geometry stops what hits any of its pieces and answers rays, as the pieces would.
#include "tests/platform/physics/physics_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

class StaticColliders : public PhysicsTest {};

float HitZ(const Vec3& from) {
    RaycastHit hit;
    return Physics::Raycast(from, {0, 0, 1}, &hit, 100) ? hit.point.z : -1;
}

TEST_F(StaticColliders, AStaticColliderStaysWhereItWasReadUntilRefreshed) {
    struct Case {
        bool isStatic, refresh;
        float wallZ;  // where a ray finds the wall after it was moved from 5 to 10
    } cases[] = {{false, false, 9.5f}, {true, false, 4.5f}, {true, true, 9.5f}};
    for (const Case& c : cases) {
        GameObject& wall = engine.CreateObject("wall");
        wall.transform().localPosition = {0, 0, 5};
        wall.AddComponent<BoxCollider>().isStatic = c.isStatic;
        Steps(1);
        EXPECT_FLOAT_EQ(HitZ({0, 0, 0}), 4.5f);
        wall.transform().localPosition = {0, 0, 10};
        if (c.refresh) wall.GetComponent<BoxCollider>()->Refresh();
        Steps(1);
        EXPECT_NEAR(HitZ({0, 0, 0}), c.wallZ, 1e-3f) << "static " << c.isStatic << " refresh " << c.refresh;
        Destroy(&wall);
        Steps(1);
    }
}

// A block of three boxes (tops at 1, 3 and 5 m; the last one turned) and a
// triangle ramp beside them, as one collider.
StaticGeometryCollider& Block(Engine& engine, const Vec3 (&pieces)[3]) {
    StaticGeometryBuilder block;
    for (const Vec3& p : pieces) {
        Mat4 at = glm::translate(Mat4(1), p);
        if (p.x > 0) at = glm::rotate(at, 0.5f, Vec3(0, 1, 0));
        block.AddBox({4, p.y * 2, 4}, at);
    }
    // The ramp: 2 m high at x = 12, down to the ground at x = 20.
    block.AddTriangles({{12, 2, -2}, {12, 2, 2}, {20, 0, 2}, {20, 0, -2}}, {0, 1, 2, 0, 2, 3});
    block.AddTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});  // a broken triangle is dropped
    EXPECT_EQ(block.boxCount(), 3u);
    EXPECT_EQ(block.triangleCount(), 2u);
    GameObject& ground = engine.CreateObject("block");
    ground.transform().localPosition = {0, 0, 20};
    return block.Build(ground);
}

TEST_F(StaticColliders, AMergedBlockStopsAFallingBoxOnEachOfItsPieces) {
    Physics::SetGravity({0, -9.81f, 0});
    const Vec3 pieces[] = {{-6, 0.5f, 0}, {0, 1.5f, 0}, {6, 2.5f, 0}};
    EXPECT_TRUE(Block(engine, pieces).isStatic);
    std::vector<GameObject*> boxes;
    for (const Vec3& p : pieces) boxes.push_back(&Box("box", {p.x, p.y * 2 + 2, 20}, 1, {0.5f, 0.5f, 0.5f}));
    Steps(150);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_NEAR(boxes[i]->transform().position().y, pieces[i].y * 2 + 0.25f, 0.05f) << "piece " << i;
}

// Wheels stand on these answers: a ray meets each piece's face exactly,
// not Bullet's rounded margin, and names the block's collider.
TEST_F(StaticColliders, ARayMeetsTheMergedPiecesExactly) {
    const Vec3 pieces[] = {{-6, 0.5f, 0}, {0, 1.5f, 0}, {6, 2.5f, 0}};
    StaticGeometryCollider& block = Block(engine, pieces);
    Steps(1);
    struct Case {
        Vec3 from, dir;
        float distance;
    } cases[] = {
        {{-6, 10, 21.9f}, {0, -1, 0}, 9},   // near the edge of the first top
        {{0, 10, 20}, {0, -1, 0}, 7},
        {{6, 10, 20}, {0, -1, 0}, 5},       // the turned box
        {{16, 10, 20}, {0, -1, 0}, 9},      // halfway down the ramp
        {{-20, 0.5f, 20}, {1, 0, 0}, 12},   // the first box's side
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, c.dir, &hit, 50)) << c.from.x;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.from.x;
        EXPECT_EQ(hit.collider, &block);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({-3.9f, 10, 20}, {0, -1, 0}, &hit, 9.9f)) << "between the first two pieces";
}

}  // namespace
