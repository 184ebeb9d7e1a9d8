// Draws a mesh with one material per sub-mesh (slot). sharedMaterials are the
// shared assets; material(i) / materials() give this renderer's own copies,
// made on first request and named original + " (Instance)".
//
// Paint that only changes a colour (a random opponent, a traffic car) goes
// through SetInstanceColor instead: the renderer keeps the shared material,
// so it still draws in one instanced batch with every other car of its model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt {

class LodGroup;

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

    // Slot `slot` draws in colour `c` (alpha counts for transparent
    // materials) in place of its material's colour; the material stays shared.
    void SetInstanceColor(int slot, const Color& c);
    // Every slot whose material is named `materialName`; false when none is.
    bool SetInstanceColor(const std::string& materialName, const Color& c);
    void ClearInstanceColor(int slot);
    bool HasInstanceColor(int slot) const;
    // The colour sub-mesh `subMesh` is drawn in: its slot's instance colour,
    // else its material's (white without one).
    Color DrawColor(int subMesh) const;

    // Detail levels: the group this renderer belongs to (the nearest LodGroup
    // above it, null without one) and whether it draws or casts at the
    // group's current level.
    LodGroup* lodGroup();
    bool DrawsAtLevel(int level) const { return lodDraw_ & (1u << level); }
    bool CastsAtLevel(int level) const { return lodCast_ & (1u << level); }

    // The world-space box around the mesh.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class LodGroup;
    int SlotOf(int subMesh) const;

    std::vector<MaterialRef> instances_;  // own copies, by slot
    struct Tint {
        bool set = false;
        Color color;
    };
    std::vector<Tint> tints_;  // instance colours, by slot
    LodGroup* lod_ = nullptr;
    unsigned lodGeneration_ = ~0u;  // of the look-up that found lod_
    bool lodAssigned_ = false;
    std::uint8_t lodDraw_ = 0xFF, lodCast_ = 0xFF;
};

}  // namespace tt
