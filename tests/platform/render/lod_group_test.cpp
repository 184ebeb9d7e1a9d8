// Detail levels switch by a model's size on screen, with a band around each
// switch so a model near it does not flicker; a pinned model stays at full
// detail; renderers draw and cast only in their levels, the reduced ones
// with the cheap lighting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame_plan.h"
#include "platform/render/light.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batch.h"

using namespace tt;

namespace {

class Lod : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& c = engine.CreateObject("Main Camera");
        c.tag = "MainCamera";
        cam = &c.AddComponent<Camera>();
        cam->fieldOfView = 60;
        group = &engine.CreateObject("car").AddComponent<LodGroup>();
        group->localBounds = {{0, 0.7f, 0}, {0.9f, 0.7f, 2.2f}};
        group->switchHeights = {0.2f, 0.05f};
        group->hysteresis = 0.2f;
    }
    // Screen height of the group with the camera `d` metres away.
    int LevelAt(float d) {
        cam->transform().localPosition = {0, 0.7f, -d};
        group->UpdateLevel(cam);
        return group->level();
    }
    Engine engine;
    Camera* cam = nullptr;
    LodGroup* group = nullptr;
};

TEST_F(Lod, SwitchesByScreenSizeWithABandAroundEachSwitch) {
    float r = glm::length(group->localBounds.extents), t = std::tan(glm::radians(30.0f));
    auto distanceFor = [&](float height) { return r / (height * t); };
    const float near = distanceFor(0.2f), far = distanceFor(0.05f);
    struct Step {
        float distance;
        int level;
    } walk[] = {
        {near * 0.5f, 0},   {near * 1.05f, 0},  // inside the band: still full
        {near * 1.15f, 1},  {near * 0.95f, 1},  // back inside the band: stays cheap
        {near * 0.85f, 0},  {far * 1.05f, 1},   {far * 1.2f, 2},
        {far * 0.95f, 2},   {far * 0.8f, 1},    {near * 3, 1},
        {near * 0.1f, 0},   {far * 10, 2},      // jumps cross several levels at once
    };
    for (const Step& s : walk) EXPECT_EQ(LevelAt(s.distance), s.level) << "at " << s.distance << " m";
    // A model that comes into the frame inside a band takes the level its size gives.
    group->gameObject().SetActive(false);
    group->gameObject().SetActive(true);
    EXPECT_EQ(LevelAt(near * 1.05f), 1);
    group->PinFullDetail(true);
    EXPECT_EQ(LevelAt(far * 10), 0);
    group->PinFullDetail(false);
    EXPECT_EQ(LevelAt(far * 10), 2);
    // Within the full-detail distance (a race opponent) size no longer counts,
    // and leaving it waits for the band past it.
    group->fullDetailWithin = far;
    EXPECT_EQ(LevelAt(far * 0.9f), 0);
    EXPECT_EQ(LevelAt(far * 1.05f), 0);
    EXPECT_EQ(LevelAt(far * 1.2f), 2);
}

TEST_F(Lod, RenderersDrawAndCastInTheirLevelsOnly) {
    DisplayOptions o;
    o.headless = true;
    auto display = Display::Create(o, nullptr);
    auto renderer = Renderer::Create(engine, *display);
    QualitySettings::SetQualityLevel(2);
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().localRotation = Euler(60, 0, 0);
    sun.AddComponent<Light>();
    MaterialRef mat = Material::Create("Lod test", Color(1, 1, 1, 1), 0, 0.5f);
    auto add = [&](const char* name, MeshRef mesh) -> MeshRenderer& {
        GameObject& o = engine.CreateObject(name, &group->gameObject());
        return o.AddComponent<MeshRenderer>(std::move(mesh), mat);
    };
    MeshRef fullMesh = Shapes::Sphere(1, 12, 24), mergedMesh = Shapes::Box({1.8f, 1.4f, 4.4f}), farMesh = Shapes::Box();
    LodGroup::Assign(add("full", fullMesh), LodLevel(0), 0);
    LodGroup::Assign(add("merged", mergedMesh), LodLevel(1), LodLevel(0) | LodLevel(1));
    LodGroup::Assign(add("far", farMesh), LodLevel(2), LodLevel(2));
    GameObject& wheel = engine.CreateObject("wheel", &group->gameObject());
    group->MarkDetailOnly(wheel);
    MeshRef rimMesh = Shapes::Cylinder(0.3f, 0.2f, 8);
    engine.CreateObject("rim", &wheel).AddComponent<MeshRenderer>(rimMesh, mat);
    group->switchHeights = {0.4f, 0.2f};  // 11 m and 21 m away
    engine.Frame(1 / 60.0f);
    StaticBatches statics;
    struct Case {
        float distance;
        bool pinned;
        std::vector<const Mesh*> drawn, cast;
    } cases[] = {
        {4, false, {fullMesh.get(), rimMesh.get()}, {mergedMesh.get()}},
        {4, true, {fullMesh.get(), rimMesh.get()}, {fullMesh.get(), rimMesh.get()}},
        {15, false, {mergedMesh.get()}, {mergedMesh.get()}},
        {40, false, {farMesh.get()}, {farMesh.get()}},
    };
    for (const Case& c : cases) {
        group->PinFullDetail(c.pinned);
        cam->transform().localPosition = {0, 0.7f, -c.distance};
        for (int i = 0; i < 3; ++i) renderer->OnRender();  // walk through the bands
        FramePlan p = PlanFrame(statics, 1280, 720);
        std::vector<const Mesh*> drawn, cast;
        for (const DrawBatch& b : p.views[0].opaque) {
            drawn.push_back(b.mesh);
            // Reduced levels take the cheap lighting; full detail keeps the full model.
            EXPECT_EQ(b.simpleShading, c.distance > 11) << c.distance << " m";
        }
        for (const DrawBatch& b : p.shadow.casters) cast.push_back(b.mesh);
        std::sort(drawn.begin(), drawn.end());
        std::sort(cast.begin(), cast.end());
        auto want = [](std::vector<const Mesh*> v) { return std::sort(v.begin(), v.end()), v; };
        EXPECT_EQ(drawn, want(c.drawn)) << c.distance << " m";
        EXPECT_EQ(cast, want(c.cast)) << c.distance << " m";
    }
}

}  // namespace
