/*
 * Builds small scenes and checks what the renderer decides to draw: culling, batching, view order,
 * lights and shadows. Some tests run whole frames and read the renderer's counters. Others run a
 * frame and then call PlanFrame themselves with an empty StaticBatches, which loses nothing
 * because those scenes hold no static renderers, and inspect the returned plan. Quality settings
 * are reached through static calls, so SetUp sets the level anew for each test.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "platform/render/frame_plan.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_state.h"
#include "platform/render/static_batch.h"

using namespace tt;

namespace {

// A headless renderer plans the frame exactly as the window does, without GL.
class Plan : public ::testing::Test {
protected:
    void SetUp() override {
        DisplayOptions o;
        o.headless = true;
        display = Display::Create(o, nullptr);
        renderer = Renderer::Create(engine, *display);
        QualitySettings::SetQualityLevel(2);
    }
    Camera& AddCamera(Vec3 pos, Vec3 target) {
        GameObject& o = engine.CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.transform().localPosition = pos;
        // LookAt comes after the position is set, because the direction to the target depends on
        // where the camera stands.
        o.transform().LookAt(target);
        return o.AddComponent<Camera>();
    }
    MeshRenderer& Add(MeshRef mesh, MaterialRef mat, Vec3 pos, bool isStatic = false) {
        GameObject& o = engine.CreateObject("thing");
        o.transform().localPosition = pos;
        auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
        r.isStatic = isStatic;
        return r;
    }
    void Frame() { engine.Frame(1 / 60.0f); }

    // The order matters: the renderer is created from the engine and the display, and reverse
    // destruction removes it before either of them.
    Engine engine;
    std::unique_ptr<Display> display;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(Plan, ACityOfTwoThousandObjectsDrawsInFewCalls) {
    AddCamera({0, 40, -320}, {0, 0, 0});
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().localRotation = Euler(50, 30, 0);
    sun.AddComponent<Light>();
    std::vector<MaterialRef> mats;
    for (int i = 0; i < 6; ++i) mats.push_back(Material::Create("City " + std::to_string(i)));
    // Static buildings, each its own mesh (as the city builder makes them)…
    for (int i = 0; i < 1500; ++i) {
        // The integer division picks the row: 40 buildings per row, 15 m apart, so i = 41 lands at
        // x = -285, z = -285.
        float x = (i % 40) * 15.0f - 300, z = (i / 40) * 15.0f - 300;
        Add(Shapes::Box({6, 5.0f + i % 7, 6}), mats[i % 6], {x, 3, z}, true);
    }
    // …and moving things sharing a few meshes: instanced.
    std::vector<MeshRef> props = {Shapes::Sphere(0.5f, 6, 8), Shapes::Cylinder(0.2f, 3, 8), Shapes::Box()};
    // Since i % 6 also fixes i % 3, the 500 objects form just 6 pairs of mesh and material, few
    // enough for instancing to pay off.
    for (int i = 0; i < 500; ++i) Add(props[i % 3], mats[i % 6], {(i % 25) * 20.0f - 250, 1, (i / 25) * 25.0f - 250});
    Frame();
    EXPECT_GT(renderer->batchesLastFrame(), 0);
    EXPECT_LE(renderer->drawCallsLastFrame(), 300);
    EXPECT_GT(renderer->staticChunks(), 0);
    EXPECT_LT(renderer->staticChunks(), 1500);
    // A second frame on the unchanged scene must stay within the same limit, so the saving cannot
    // depend on work done in the first one.
    Frame();
    EXPECT_LE(renderer->drawCallsLastFrame(), 300);
}

TEST_F(Plan, CullingSkipsWhatTheCameraCannotSee) {
    QualitySettings::SetShadows(ShadowQuality::Disable);
    Camera& cam = AddCamera({0, 0, 0}, {0, 0, 10});
    // The exact batch counts below leave no room for background or shadow batches, hence the plain
    // clear and the disabled shadows.
    cam.clearFlags = CameraClearFlags::SolidColor;
    MaterialRef m = Material::Create("Cull");
    Add(Shapes::Box(), m, {0, 0, 10});    // ahead
    Add(Shapes::Sphere(), m, {0, 0, -10});  // behind
    Add(Shapes::Cylinder(), m, {0, 0, 2000});  // past the far plane
    // Each of the four objects has its own mesh, so two visible ones cannot merge into one batch
    // and hide a culling mistake.
    MeshRenderer& masked = Add(Shapes::Plane(), m, {1, 0, 10});
    masked.gameObject().layer = 5;
    // Clears bit 5 alone, leaving the other layers visible; the box ahead is then the single
    // batch.
    cam.cullingMask = ~(1u << 5);
    Frame();
    EXPECT_EQ(renderer->batchesLastFrame(), 1);
    cam.cullingMask = ~0u;
    Frame();
    EXPECT_EQ(renderer->batchesLastFrame(), 2);
    masked.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(renderer->batchesLastFrame(), 1);
}

TEST_F(Plan, SpecksAreNotDrawnButNearSmallThingsAre) {
    QualitySettings::SetShadows(ShadowQuality::Disable);
    AddCamera({0, 1, 0}, {0, 1, 10}).clearFlags = CameraClearFlags::SolidColor;
    MaterialRef m = Material::Create("Speck");
    MeshRenderer& bolt = Add(Shapes::Box({0.02f, 0.02f, 0.02f}), m, {0, 1, 300});  // a speck far off
    Frame();
    EXPECT_EQ(renderer->batchesLastFrame(), 0);
    // The bolt stays on the camera's axis and moves from 300 m to 2 m, which makes it 150 times
    // larger on screen. Its size in view is what changes, not whether it lies inside the frame.
    bolt.transform().localPosition = {0, 1, 2};
    Frame();
    EXPECT_EQ(renderer->batchesLastFrame(), 1);
}

TEST_F(Plan, StaticBatchesFollowMaterialCopiesAndRemovals) {
    AddCamera({0, 5, -20}, {0, 0, 0});
    MaterialRef m = Material::Create("Static shared");
    MeshRenderer& a = Add(Shapes::Box(), m, {0, 0, 0}, true);
    Add(Shapes::Box(), m, {3, 0, 0}, true);
    Frame();
    EXPECT_EQ(renderer->staticChunks(), 1) << "two boxes, one material, one cell";
    // Asking for the material through the renderer is what makes the copy; changing m itself would
    // recolour both boxes and leave them in one batch.
    a.material()->color = {1, 0, 0};  // a's own copy: it can no longer share the batch
    Frame();
    EXPECT_EQ(renderer->staticChunks(), 2);
    Destroy(&a.gameObject());
    // Two frames are allowed for the removal to reach the merged meshes before the count is read.
    Frame();
    Frame();
    EXPECT_EQ(renderer->staticChunks(), 1);
}

TEST_F(Plan, TextureCamerasComeFirstThenDepthAndLightsNearestFirst) {
    QualitySettings::SetShadows(ShadowQuality::Disable);
    Camera& main = AddCamera({0, 1, 0}, {0, 1, 10});
    main.depth = 5;
    GameObject& o2 = engine.CreateObject("Overlay Camera");
    auto& overlay = o2.AddComponent<Camera>();
    overlay.depth = 1;
    GameObject& o3 = engine.CreateObject("Map Camera");
    auto& map = o3.AddComponent<Camera>();
    // The highest depth of the three, yet this view must come first because it draws into a
    // texture. The other two follow by rising depth, 1 and then 5.
    map.depth = 9;
    map.targetTexture = std::make_shared<RenderTexture>(64, 64);
    for (int i = 0; i < 12; ++i) {
        GameObject& l = engine.CreateObject("Lamp " + std::to_string(i));
        // The lamps stand at z = 5, 9, 13 and so on up to 49, straight ahead of the main camera at
        // z = 0, so rising z means rising distance.
        l.transform().localPosition = {0, 1, 5.0f + 4.0f * i};
        auto& light = l.AddComponent<Light>();
        light.type = LightType::Point;
        light.range = 3;
    }
    Frame();
    StaticBatches statics;
    FramePlan plan = PlanFrame(statics, 1280, 720);
    ASSERT_EQ(plan.views.size(), 3u);
    EXPECT_EQ(plan.views[0].camera, &map);
    EXPECT_EQ(plan.views[1].camera, &overlay);
    EXPECT_EQ(plan.views[2].camera, &main);
    const ViewPlan& v = plan.views[2];
    // There are 12 lamps, more than the setting is expected to admit, so the list must be cut to
    // exactly that many.
    ASSERT_EQ(int(v.lights.size()), QualitySettings::pixelLightCount());
    for (std::size_t i = 1; i < v.lights.size(); ++i) EXPECT_LT(v.lights[i - 1].position.z, v.lights[i].position.z);
    EXPECT_EQ(v.viewport[2], 1280);
    // The width comes from the target texture, not from the 1280 passed to PlanFrame.
    EXPECT_EQ(plan.views[0].viewport[2], 64);
}

TEST_F(Plan, ShadowsFollowTheQualitySetting) {
    AddCamera({0, 5, -20}, {0, 0, 0});
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().localRotation = Euler(60, 0, 0);
    auto& light = sun.AddComponent<Light>();
    Add(Shapes::Box(), Material::Create("Shadow caster"), {0, 1, 0});
    Frame();
    StaticBatches statics;
    // The result is the weaker of what the quality setting and the light ask for: All with a Hard
    // light gives HardOnly, and a Disable or None on either side turns shadows off. In the
    // disabled rows the mode is not compared.
    struct Case {
        ShadowQuality quality;
        LightShadows light;
        bool enabled;
        ShadowQuality mode;
    } cases[] = {
        {ShadowQuality::All, LightShadows::Soft, true, ShadowQuality::All},
        {ShadowQuality::HardOnly, LightShadows::Soft, true, ShadowQuality::HardOnly},
        {ShadowQuality::All, LightShadows::Hard, true, ShadowQuality::HardOnly},
        {ShadowQuality::Disable, LightShadows::Soft, false, ShadowQuality::Disable},
        {ShadowQuality::All, LightShadows::None, false, ShadowQuality::Disable},
    };
    for (auto& c : cases) {
        QualitySettings::SetShadows(c.quality);
        light.shadows = c.light;
        // No frame runs between the cases, so planning has to read the quality setting and the
        // light afresh on each call.
        FramePlan p = PlanFrame(statics, 1280, 720);
        EXPECT_EQ(p.shadow.enabled, c.enabled);
        if (c.enabled) {
            EXPECT_EQ(p.shadow.mode, c.mode);
            EXPECT_EQ(p.shadow.casters.size(), 1u);
        }
    }
}

TEST_F(Plan, InstanceColoursKeepOneBatchPerMeshAndMaterial) {
    QualitySettings::SetShadows(ShadowQuality::Disable);
    AddCamera({0, 2, -12}, {0, 0, 0});
    MaterialRef paint = Material::Create("Batch paint", Color(0.5f, 0.5f, 0.5f, 1), 0, 0.5f);
    MaterialRef glass = Material::Create("Batch glass", Color(0.1f, 0.1f, 0.1f, 0.5f), 0, 0.9f);
    glass->transparent = true;
    MeshRef box = Shapes::Box();
    struct Case {
        float x;
        bool tinted;
        Color color;
    } cases[] = {{-3, true, {1, 0, 0, 1}}, {0, true, {0, 1, 0, 1}}, {3, false, {}}};
    for (auto& c : cases) {
        MeshRenderer& r = Add(box, paint, {c.x, 0, 0});
        if (c.tinted) {
            EXPECT_TRUE(r.SetInstanceColor("Batch paint", c.color));
        }
        // A name that matches none of the renderer's materials must be reported as false. The
        // untinted box goes through this call too and is later expected to show the paint's own
        // colour.
        EXPECT_FALSE(r.SetInstanceColor("no such material", c.color));
    }
    MeshRenderer& nearGlass = Add(box, glass, {0, 2, -6});
    // This pane is 18 m from the camera and the other 6 m. It is added second but must be drawn
    // first, so creation order cannot pass for depth order.
    Add(box, glass, {0, 2, 6}).SetInstanceColor(0, Color(0, 0, 1, 0.25f));
    Frame();
    StaticBatches statics;
    FramePlan p = PlanFrame(statics, 1280, 720);
    ASSERT_EQ(p.views.size(), 1u);
    const ViewPlan& v = p.views[0];
    ASSERT_EQ(v.opaque.size(), 1u) << "colour alone must not split a batch";
    ASSERT_EQ(v.opaque[0].instanceCount, 3u);
    std::vector<Vec4> seen;
    // The plan keeps instances in one shared array, and a batch names its slice by firstInstance
    // and instanceCount.
    for (std::uint32_t i = 0; i < 3; ++i) seen.push_back(p.instances[v.opaque[0].firstInstance + i].color);
    for (auto& c : cases) {
        // Instance colours are stored in linear space, so the expected value is converted as well.
        // The search accepts any order, as the order of opaque instances is not part of the check.
        Vec4 want(ToLinear(c.tinted ? c.color : paint->color), 1);
        EXPECT_NE(std::find(seen.begin(), seen.end(), want), seen.end()) << c.x;
    }
    // Glass of one mesh batches too, far instance first, each with its own alpha.
    ASSERT_EQ(v.transparent.size(), 1u);
    ASSERT_EQ(v.transparent[0].instanceCount, 2u);
    const InstanceData& far = p.instances[v.transparent[0].firstInstance];
    const InstanceData& near = p.instances[v.transparent[0].firstInstance + 1];
    // Blending needs the farther pane drawn first. Its 0.25 is the instance colour's alpha, while
    // the near pane, never tinted, keeps the material's 0.5.
    EXPECT_FLOAT_EQ(far.color.w, 0.25f);
    EXPECT_FLOAT_EQ(near.color.w, 0.5f);
    // Column 3 of the model matrix holds the translation, which confirms that the second instance
    // really is the near pane.
    EXPECT_FLOAT_EQ(near.model[3].z, nearGlass.transform().position().z);
    EXPECT_EQ(paint->color, Color(0.5f, 0.5f, 0.5f, 1)) << "the shared material stays as it was";
}

TEST_F(Plan, StaticRenderersWithInstanceColoursMergeByColour) {
    AddCamera({0, 2, -12}, {0, 0, 0});
    MaterialRef wall = Material::Create("Static tint", Color(0.5f, 0.5f, 0.5f, 1), 0, 0.5f);
    // All in one city cell, so only the colour can split them.
    Add(Shapes::Box(), wall, {2, 0, 2}, true).SetInstanceColor(0, Color(1, 0, 0, 1));
    Add(Shapes::Box(), wall, {4, 0, 2}, true).SetInstanceColor(0, Color(1, 0, 0, 1));
    // Same mesh shape and material as the red pair but no instance colour, so it starts in a chunk
    // of its own.
    MeshRenderer& other = Add(Shapes::Box(), wall, {6, 0, 2}, true);
    Frame();
    EXPECT_EQ(renderer->staticChunks(), 2) << "the red pair in one chunk, the plain one in another";
    // Once it has the same red as the others, nothing separates the three boxes and they fit one
    // chunk. Merged meshes left over from the first frame would still count as 2.
    other.SetInstanceColor(0, Color(1, 0, 0, 1));
    Frame();
    EXPECT_EQ(renderer->staticChunks(), 1) << "a colour change rebuilds the merged meshes";
}

}  // namespace
