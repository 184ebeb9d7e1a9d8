// Cheaper copies of meshes for detail levels, and triangle order for the
// GPU's vertex cache (both by meshoptimizer).
#pragma once

#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace tt {

struct SimplifyDesc {
    float keepRatio = 0.5f;   // of each sub-mesh's triangles, at most
    float maxError = 0.01f;   // of the mesh's size: how far the surface may move
    // Per sub-mesh, where given: finer limits for small coloured parts.
    struct Slot {
        float keepRatio, maxError;
    };
    std::vector<Slot> slots;
};

// A flat-shaded copy of `src` with fewer triangles; every sub-mesh keeps its
// slot and its outline (vertices are welded by position first, so faces that
// only touch can merge). Vertex colours follow; texture coordinates do not.
MeshRef SimplifyMesh(const Mesh& src, const SimplifyDesc& desc, std::string name);

// A copy of `src` with its sub-meshes regrouped: sub-mesh i goes to slot
// target[i] (none when negative) and its vertex colours are multiplied by
// tint[i], so several materials of one colour each can share one draw.
MeshRef RegroupSubMeshes(const Mesh& src, const std::vector<int>& target, const std::vector<Color>& tint,
                         std::string name);

// Reorders each sub-mesh's triangles so the GPU's vertex cache is reused.
void OptimizeVertexCache(Mesh& mesh);

}  // namespace tt
