// Internal: what a frame draws, worked out without GL (so headless runs and
// tests see the same culling, batching and draw-call counts as the window).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/frame_stats.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/quality.h"

namespace tt {

class StaticBatches;

struct InstanceData {
    Mat4 model;
    Vec4 normal0, normal1, normal2;  // the normal matrix's columns
    Vec4 color{1};                   // linear rgb, alpha: the surface colour this instance draws with
};

// Instances of one sub-mesh with one material: one draw call.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    bool receiveShadows = true;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    float distance = 0;  // to the camera, for sorting
    std::uint32_t firstIndex = 0, indexCount = 0;  // what it draws of the mesh (a sub-mesh, or a run of them)
    // Instances under a mirroring transform (a left wheel): their faces wind
    // the other way on screen, so they draw apart with the front face flipped.
    bool mirrored = false;
    // Drawn at a reduced detail level: lit by the cheap model (sun and sky).
    bool simpleShading = false;
};



struct LightData {
    LightType type = LightType::Point;
    Vec3 position{0};
    Vec3 direction{0, 0, 1};
    Vec3 color{1};  // linear, intensity applied
    float range = 10;
    float cosOuter = 0, cosInner = 0;
};

struct Frustum {
    Vec4 planes[6];
    static Frustum FromMatrix(const Mat4& viewProj);
    bool Intersects(const Bounds& b) const;
    bool IntersectsSphere(const Vec3& c, float r) const;
};

struct ViewPlan {
    Camera* camera = nullptr;
    Mat4 view{1}, proj{1}, viewProj{1};
    Vec3 position{0};
    int viewport[4] = {0, 0, 1, 1};  // in its target's pixels
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;  // far to near
    std::vector<LensFlare*> flares;
    std::vector<LightData> lights;       // nearest first
    bool drawSky = false;
};

struct ShadowPlan {
    bool enabled = false;
    ShadowQuality mode = ShadowQuality::Disable;
    int resolution = 1024;
    float strength = 1;
    Mat4 lightViewProj{1};
    std::vector<DrawBatch> casters;
};

struct FramePlan {
    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};  // the way the light travels
    Vec3 sunColor{0};             // linear, intensity applied
    ShadowPlan shadow;
    std::vector<ViewPlan> views;  // texture cameras first, then by depth
    std::vector<InstanceData> instances;
    int drawCalls = 0;            // the 3D part; the renderer adds the interface
    PassStats shadowPass;         // the sun's depth pass
    PassStats mainPass;           // every camera's view (sky and flares count as a draw each)
};

FramePlan PlanFrame(StaticBatches& statics, int screenW, int screenH);

// sRGB colour to linear light.
Vec3 ToLinear(const Color& c);

}  // namespace tt
