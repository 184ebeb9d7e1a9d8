// Internal: static renderers merged per material, layer and city cell. Rebuilt
// only when the set of static renderers (or their materials) changes.
#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt {

class MeshRenderer;

struct StaticChunk {
    MeshRef mesh;  // in world space
    MaterialRef material;
    bool tinted = false;  // drawn in `color` (its renderers' instance colour), not the material's
    Color color;
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    Bounds bounds;
};

class StaticBatches {
public:
    // Call once a frame with the live static renderers.
    void Update(const std::vector<MeshRenderer*>& statics);
    const std::vector<StaticChunk>& chunks() const { return chunks_; }
    void Clear();
    int rebuilds() const { return rebuilds_; }

    static constexpr float kCellSize = 120.0f;  // metres: culling still works, draws stay few

private:
    struct Key {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        std::uint32_t meshVersion;
        std::vector<const Material*> materials;
        std::vector<Color> tints;  // instance colours, white where the slot has none
        std::vector<bool> tinted;
        bool operator==(const Key&) const = default;
    };
    void Rebuild(const std::vector<MeshRenderer*>& statics);
    std::vector<Key> keys_;
    std::vector<StaticChunk> chunks_;
    int rebuilds_ = 0;
};

}  // namespace tt
