#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/screen_state.h"

using namespace tt;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) { EXPECT_LT(glm::distance(a, b), eps) << a.x << " " << a.y << " " << a.z; }

TEST(CameraTest, ScreenPointsMatchTheViewConventions) {
    screen_state::Reset(1280, 720);
    Engine e;
    GameObject& o = e.CreateObject("cam");
    o.tag = "MainCamera";
    o.transform().localPosition = {0, 2, 0};
    auto& cam = o.AddComponent<Camera>();
    e.Frame(0.016f);
    EXPECT_EQ(Camera::main(), &cam);
    // Straight ahead is the centre; +X is to the right, +Y up (a smaller pixel row).
    ExpectNear(cam.WorldToScreenPoint({0, 2, 10}), {640, 360, 10});
    Vec3 right = cam.WorldToScreenPoint({1, 2, 10});
    Vec3 up = cam.WorldToScreenPoint({0, 3, 10});
    EXPECT_GT(right.x, 640);
    EXPECT_LT(up.y, 360);
    EXPECT_LT(cam.WorldToScreenPoint({0, 2, -5}).z, 0) << "behind the camera";
    Ray r = cam.ScreenPointToRay({640, 360});
    ExpectNear(r.direction, {0, 0, 1});
    // A ray through a pixel passes through the point drawn there.
    Vec3 p{3, 1, 12};
    Vec3 s = cam.WorldToScreenPoint(p);
    Ray through = cam.ScreenPointToRay({s.x, s.y});
    Vec3 closest = through.GetPoint(glm::dot(p - through.origin, through.direction));
    ExpectNear(closest, p, 1e-2f);

    // Orthographic, looking down: orthographicSize metres above the centre is the top edge.
    cam.orthographic = true;
    cam.orthographicSize = 10;
    o.transform().localRotation = Euler(90, 0, 0);
    o.transform().localPosition = {0, 50, 0};
    Vec3 top = cam.WorldToViewportPoint({0, 0, 10});  // +Z is up on a north-up map
    EXPECT_NEAR(top.x, 0.5f, 1e-4f);
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    EXPECT_NEAR(top.z, 50, 1e-3f);
}

TEST(CameraTest, RenderTexturesAreFoundByIdUntilGone) {
    std::uint32_t id;
    {
        auto t = std::make_shared<RenderTexture>(128, 64);
        id = t->id();
        EXPECT_NE(id, 0u);
        EXPECT_EQ(RenderTexture::FromId(id), t.get());
        Engine e;
        GameObject& o = e.CreateObject("map");
        auto& cam = o.AddComponent<Camera>();
        cam.targetTexture = t;
        EXPECT_EQ(cam.pixelWidth(), 128);
        EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    }
    EXPECT_EQ(RenderTexture::FromId(id), nullptr);
}

}  // namespace
