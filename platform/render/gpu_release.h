// Internal: GPU objects whose CPU owners are gone, freed by the renderer at the
// start of its next frame (meshes can die anywhere, GL calls happen there).
#pragma once

#include <cstdint>
#include <vector>

namespace tt::gpu_release {

void Mesh(std::uint32_t gpuId);
std::vector<std::uint32_t> TakeMeshes();

}  // namespace tt::gpu_release
