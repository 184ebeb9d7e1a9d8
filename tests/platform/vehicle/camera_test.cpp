// The driving camera: behind the car, refocusing, the inside view.
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/see_through.h"
#include "platform/vehicle/vehicle_camera.h"
#include "tests/platform/vehicle/car_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

class CameraTest : public CarTest {
protected:
    VehicleCamera* rig = nullptr;
    void SetUp() override {
        CarTest::SetUp();
        GameObject& o = engine.CreateObject("rig");
        rig = &o.AddComponent<VehicleCamera>();
        engine.CreateObject("cam", &o).AddComponent<Camera>();
        registry->activeCamera = rig;
    }
    // Where the camera is in the car's own space.
    Vec3 InCarSpace(VehicleController& c) { return c.transform().InverseTransformPoint(rig->transform().position()); }
};

TEST_F(CameraTest, FollowsBehindAndRefocusesOnANewCar) {
    VehicleController& a = PlayerCar();
    Vec3 local = InCarSpace(a);
    EXPECT_LT(local.z, -3);  // behind
    EXPECT_GT(local.y, 1);   // and above
    // Driving away: it keeps up, still behind.
    for (int i = 0; i < 300; ++i) {
        a.throttleInput = 1;
        Steps(1);
    }
    local = InCarSpace(a);
    EXPECT_LT(local.z, -3);
    EXPECT_GT(local.z, -12);
    // A new player car: the camera jumps to it at once.
    VehicleController& b = Car({15, 0.05f, -1900});
    Steps(1);
    registry->RegisterPlayerVehicle(&b, true, true);
    Steps(1);
    EXPECT_EQ(rig->target(), &b);
    EXPECT_LT(glm::length(rig->transform().position() - b.transform().position()), 10);
}

TEST_F(CameraTest, InsideViewSitsAtTheDriversEyes) {
    VehicleController& c = PlayerCar();
    rig->ToggleInsideView();
    Steps(1);
    EXPECT_LT(glm::length(InCarSpace(c) - rig->insideOffset), 0.05f);
    rig->ToggleInsideView();
    Steps(1);
    EXPECT_LT(InCarSpace(c).z, -3);
}

// The camera button cycles chase, inside and, where the scene offers it,
// the view from straight above with the car's nose to the top of the screen.
TEST_F(CameraTest, TheViewFromAboveComesAfterTheInsideOneWhereOffered) {
    VehicleController& c = PlayerCar();
    struct Case {
        bool offered;
        CameraMode after[3];
    } cases[] = {{false, {CameraMode::Inside, CameraMode::Chase, CameraMode::Inside}},
                 {true, {CameraMode::Inside, CameraMode::TopDown, CameraMode::Chase}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offered);
        rig->mode = CameraMode::Chase;
        rig->offersTopDown = k.offered;
        for (CameraMode want : k.after) {
            rig->NextView();
            Steps(1);
            EXPECT_EQ(rig->mode, want);
            if (want != CameraMode::TopDown) continue;
            Vec3 fromCar = rig->transform().position() - c.transform().position();
            EXPECT_NEAR(fromCar.y, rig->topDownHeightM, 0.5f);
            EXPECT_GT(glm::dot(rig->transform().forward(), Vec3(0, -1, 0)), 0.999f) << "looking straight down";
            EXPECT_GT(glm::dot(rig->transform().up(), c.transform().forward()), 0.99f) << "the nose to the top";
        }
    }
}

TEST_F(CameraTest, AWallBehindTheCarPullsTheCameraIn) {
    GameObject& wall = engine.CreateObject("wall");
    wall.transform().localPosition = {0, 3, -1904};
    wall.AddComponent<BoxCollider>().size = {20, 6, 1};
    VehicleController& c = PlayerCar();
    Steps(60);
    float z = InCarSpace(c).z;
    EXPECT_GT(z, -3.6f);  // on the car's side of the wall, 4 m behind it
    EXPECT_LT(z, -1);
}

// A volume the car drives through (a red light's stop volume: its layer
// collides with nothing) stands between the car and the camera: the camera
// keeps its distance; a wall in the same place pulls it in.
TEST_F(CameraTest, OnlyWhatTheCarWouldHitPullsTheCameraIn) {
    constexpr int kPassThrough = 10;
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(kPassThrough, l, true);
    struct Case {
        const char* what;
        int layer;
        bool pulledIn;
    };
    for (Case k : {Case{"stop volume", kPassThrough, false}, Case{"wall", 0, true}}) {
        SCOPED_TRACE(k.what);
        GameObject& box = engine.CreateObject(k.what);
        box.layer = k.layer;
        box.transform().localPosition = {0, 1.5f, -1904};
        box.AddComponent<BoxCollider>().size = {8, 3, 0.6f};
        VehicleController& c = PlayerCar();
        Steps(60);
        float z = InCarSpace(c).z;
        if (k.pulledIn) EXPECT_GT(z, -3.6f);
        else EXPECT_LT(z, -5.0f) << "the camera stays at its distance";
        Destroy(&c.gameObject());
        Destroy(&box);
        Steps(2);
    }
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(kPassThrough, l, false);
}

// A lamp post between the camera and the car (here with a collider, as a
// post may have one) neither pulls the camera in nor hides the car: it fades
// while it stands in the view and comes back once it does not.
TEST_F(CameraTest, AThinPostInTheViewFadesAndLeavesTheCameraWhereItWas) {
    GameObject& post = engine.CreateObject("post");
    post.transform().localPosition = {0, 3, -1904};
    MaterialRef steel = Material::Create("Test Post Steel", Color(0.5f, 0.5f, 0.5f, 1), 0, 0.3f);
    auto& painted = post.AddComponent<MeshRenderer>(Shapes::Box(), steel);
    painted.castShadows = false;
    const Color blue(0.1f, 0.2f, 0.8f, 1);
    painted.SetInstanceColor(0, blue);  // a sign's board in its own colour
    post.transform().localScale = {0.2f, 6, 0.2f};
    post.AddComponent<BoxCollider>().size = {1, 1, 1};
    auto& see = post.AddComponent<SeeThrough>();
    VehicleController& c = PlayerCar();
    Steps(60);
    EXPECT_LT(InCarSpace(c).z, -5.0f) << "the camera stays at its distance";
    EXPECT_TRUE(see.faded());
    MeshRenderer* r = post.GetComponent<MeshRenderer>();
    ASSERT_TRUE(r->sharedMaterial());
    EXPECT_TRUE(r->sharedMaterial()->transparent);
    EXPECT_LT(r->sharedMaterial()->color.a, 0.5f);
    EXPECT_LT(r->DrawColor(0).a, 0.5f) << "its own colour fades too";
    post.transform().localPosition = {12, 3, -1904};  // out of the view
    Steps(5);
    EXPECT_FALSE(see.faded());
    EXPECT_EQ(r->sharedMaterial(), steel);
    EXPECT_EQ(r->DrawColor(0).a, blue.a);
    EXPECT_EQ(r->DrawColor(0).b, blue.b);
}

TEST_F(CameraTest, ADestroyedCarIsForgotten) {
    VehicleController& c = PlayerCar();
    Destroy(&c.gameObject());
    Steps(2);
    EXPECT_EQ(rig->target(), nullptr);
}

}  // namespace
