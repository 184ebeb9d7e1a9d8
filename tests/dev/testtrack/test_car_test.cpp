// The test car's wheels: every tyre and rim is drawn unmirrored, so both of
// its faces show outward on either side of the car.
#include <gtest/gtest.h>

#include "dev/testtrack/test_car.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"

namespace tt::test {
namespace {

TEST(TestCar, NoWheelModelIsDrawnMirrored) {
    Engine engine;
    PhysicsWorld physics(engine);
    SceneRegistry::Register("TestCarAlone", [](Scene& scene) { BuildTestCar(scene, {0, 0.05f, 0}, 0); });
    engine.LoadSceneNow("TestCarAlone");
    for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
    GameObject* car = engine.Find("TestCar");
    ASSERT_NE(car, nullptr);
    int wheelParts = 0;
    for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>(true)) {
        const std::string& n = r->gameObject().name;
        if (n != "Tyre" && n != "Rim") continue;
        ++wheelParts;
        float det = glm::determinant(glm::mat3(r->transform().WorldMatrix()));
        EXPECT_GT(det, 0) << n << " of " << r->gameObject().parent()->parent()->name;
    }
    EXPECT_EQ(wheelParts, 8);  // a tyre and a rim on each of the four wheels
}

}  // namespace
}  // namespace tt::test
