// Internal to the frame plan: the live renderers of a frame and the grouping
// of their draws into instanced batches, shared by the views and the shadow.
#pragma once

#include <vector>

#include "platform/render/frame_plan.h"

namespace tt {

class MeshRenderer;

struct Live {
    MeshRenderer* renderer;
    Bounds bounds;
    std::uint32_t instance;  // into the per-renderer instance cache
    bool draws = true;       // at its detail level (and as a caster, below)
    bool casts = true;
    bool simple = false;     // at a reduced detail level
};

struct Pending {
    const Mesh* mesh;
    int subMesh;
    std::uint32_t firstIndex, indexCount;
    const Material* material;
    bool receive;
    float distance;
    std::uint32_t instance;
    Vec4 color{1};
    bool simple = false;
};

InstanceData MakeInstance(const Mat4& m);
// What a surface is drawn in: linear colour, and alpha only for glass.
Vec4 SurfaceColor(const Material& m, const Color& c);

// Groups pending draws with the same mesh, index range and material into one
// instanced batch each (whatever their instance colours), appending their
// instances to the frame. Glass wants its instances far to near.
void Flatten(std::vector<Pending>& pend, const std::vector<InstanceData>& cache, FramePlan& plan,
             std::vector<DrawBatch>& out, bool farFirst = false);

void PlanShadow(FramePlan& plan, const Light* sun, const std::vector<Live>& live, const StaticBatches& statics,
                const std::vector<InstanceData>& cache);

// Draw calls and triangles of a list of batches.
PassStats CountPass(const std::vector<DrawBatch>& batches);

}  // namespace tt
