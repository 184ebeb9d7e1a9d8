// Draws a mesh with one material per sub-mesh (slot). sharedMaterials are the
// shared assets; material(i) / materials() give this renderer's own copies,
// made on first request and named original + " (Instance)".
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef m, MaterialRef mat) : mesh(std::move(m)), sharedMaterials{std::move(mat)} {}
    MeshRenderer(MeshRef m, std::vector<MaterialRef> mats) : mesh(std::move(m)), sharedMaterials(std::move(mats)) {}

    MeshRef mesh;
    // Slot i draws sub-mesh i; a mesh with more sub-meshes than slots uses
    // the last slot for the rest.
    std::vector<MaterialRef> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;
    // Static renderers never move: they are merged with others of the same
    // material when the scene starts, which saves most of a city's draw calls.
    bool isStatic = false;

    MaterialRef sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(MaterialRef m);
    // This renderer's own copy of slot i (null when the slot is empty).
    MaterialRef material(int slot = 0);
    std::vector<MaterialRef> materials();
    MaterialRef MaterialForSubMesh(int subMesh) const;

    // The world-space box around the mesh.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<MaterialRef> instances_;  // own copies, by slot
};

}  // namespace tt
