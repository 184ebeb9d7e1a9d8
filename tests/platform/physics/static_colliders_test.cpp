// Scenery colliders: a static one is read once (the step never looks at it
// again) and takes a new place only through Refresh; a merged block of static
// geometry stops what hits any of its pieces, as the pieces would.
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

TEST_F(StaticColliders, AMergedBlockStopsAFallingBoxOnEachOfItsPieces) {
    Physics::SetGravity({0, -9.81f, 0});
    StaticMeshBuilder block;
    const Vec3 pieces[] = {{-6, 0.5f, 0}, {0, 1.5f, 0}, {6, 2.5f, 0}};  // tops at 1, 3 and 5 m
    for (const Vec3& p : pieces) block.AddBox({4, p.y * 2, 4}, glm::translate(Mat4(1), Vec3(p.x, p.y, p.z)));
    block.AddTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});  // a broken triangle is dropped
    EXPECT_EQ(block.triangleCount(), 36u);
    GameObject& ground = engine.CreateObject("block");
    ground.transform().localPosition = {0, 0, 20};
    MeshCollider& c = block.Build(ground);
    EXPECT_TRUE(c.isStatic);
    EXPECT_FALSE(c.convex);
    std::vector<GameObject*> boxes;
    for (const Vec3& p : pieces) boxes.push_back(&Box("box", {p.x, p.y * 2 + 2, 20}, 1, {0.5f, 0.5f, 0.5f}));
    Steps(150);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_NEAR(boxes[i]->transform().position().y, pieces[i].y * 2 + 0.25f, 0.05f) << "piece " << i;
}

}  // namespace
