/*
 * Holds what a renderer draws with: a material per slot, an optional colour per slot that
 * overrides the material's, and the detail levels it appears at. Sub-mesh numbers pass through
 * SlotOf before they reach either list. Changes that affect merged static geometry raise the
 * registry's change counter. The detail group is found by walking up the parents and cached until
 * the group generation moves on or the renderer is enabled again.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/render/lod_group.h"
#include "platform/render/render_registry.h"

namespace tt {

// Replaces slot 0 and leaves the other slots as they are; an empty list gains its first slot.
void MeshRenderer::SetSharedMaterial(MaterialRef m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
}

// Makes the slot's private copy on demand. A slot that is out of range or empty gives null and
// creates nothing.
MaterialRef MeshRenderer::material(int slot) {
    if (slot < 0 || slot >= static_cast<int>(sharedMaterials.size()) || !sharedMaterials[slot]) return nullptr;
    if (static_cast<int>(instances_.size()) < static_cast<int>(sharedMaterials.size()))
        instances_.resize(sharedMaterials.size());
    // One copy per slot: asking again returns it, unless the slot was given
    // another shared material since.
    if (instances_[slot] && instances_[slot] == sharedMaterials[slot]) return instances_[slot];
    instances_[slot] = sharedMaterials[slot]->Clone(sharedMaterials[slot]->name + " (Instance)");
    // Drawing reads sharedMaterials, so the copy has to go in there too. It is also how the test
    // above recognises the copy next time; a different material put in the slot later fails that
    // test and is cloned afresh.
    sharedMaterials[slot] = instances_[slot];
    ++RenderRegistry<MeshRenderer>::changes();  // a static batch must pick up the copy
    return instances_[slot];
}

// Gives each filled slot its own copy, not just the ones the caller goes on to change. Empty slots
// stay in the result as null, so positions match slot numbers.
std::vector<MaterialRef> MeshRenderer::materials() {
    std::vector<MaterialRef> out;
    for (int i = 0; i < static_cast<int>(sharedMaterials.size()); ++i) out.push_back(material(i));
    return out;
}

// With two slots, sub-mesh 5 maps to slot 1. Without slots the result would be -1, so callers
// check for an empty list first.
int MeshRenderer::SlotOf(int subMesh) const {
    int n = static_cast<int>(sharedMaterials.size());
    return subMesh < n ? subMesh : n - 1;
}

MaterialRef MeshRenderer::MaterialForSubMesh(int subMesh) const {
    if (sharedMaterials.empty()) return nullptr;
    return sharedMaterials[SlotOf(subMesh)];
}

void MeshRenderer::SetInstanceColor(int slot, const Color& c) {
    if (slot < 0) return;
    // Colours are stored apart from the materials, so one may be set before its slot has a
    // material. Slots skipped over by the growth stay unset.
    if (static_cast<int>(tints_.size()) <= slot) tints_.resize(slot + 1);
    tints_[slot] = {true, c};
    if (isStatic) ++RenderRegistry<MeshRenderer>::changes();  // merged static meshes carry it
}

// Compares current names, so a slot already copied by material() matches under its " (Instance)"
// name.
bool MeshRenderer::SetInstanceColor(const std::string& materialName, const Color& c) {
    bool any = false;
    for (int i = 0; i < static_cast<int>(sharedMaterials.size()); ++i)
        if (sharedMaterials[i] && sharedMaterials[i]->name == materialName) {
            SetInstanceColor(i, c);
            any = true;
        }
    return any;
}

void MeshRenderer::ClearInstanceColor(int slot) {
    if (slot < 0 || slot >= static_cast<int>(tints_.size())) return;
    tints_[slot].set = false;
    if (isStatic) ++RenderRegistry<MeshRenderer>::changes();
}

bool MeshRenderer::HasInstanceColor(int slot) const {
    return slot >= 0 && slot < static_cast<int>(tints_.size()) && tints_[slot].set;
}

Color MeshRenderer::DrawColor(int subMesh) const {
    if (sharedMaterials.empty()) return Color();
    int slot = SlotOf(subMesh);
    if (HasInstanceColor(slot)) return tints_[slot].color;
    return sharedMaterials[slot] ? sharedMaterials[slot]->color : Color();
}

Bounds MeshRenderer::bounds() const {
    // Without a mesh the box has no size and sits at the object's position.
    if (!mesh) return {transform().position(), Vec3(0)};
    return mesh->bounds().Transformed(transform().WorldMatrix());
}

// Returns the nearest active group and refreshes the level masks on the way. Masks are left alone
// while a group is found and lodAssigned_ is set.
LodGroup* MeshRenderer::lodGroup() {
    // A null result is cached as well, so renderers without a group do not climb the hierarchy on
    // each call.
    if (lodGeneration_ == LodGroup::generation()) return lod_;
    lodGeneration_ = LodGroup::generation();
    lod_ = nullptr;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<LodGroup>(); g && g->isActiveAndEnabled()) {
            lod_ = g;
            break;
        }
    if (lod_ && !lodAssigned_) {
        lodDraw_ = lod_->unassignedDrawLevels;
        lodCast_ = lod_->unassignedCastLevels;
        if (mesh && lod_->smallPartRadius > 0) {
            Mat4 m = transform().WorldMatrix();
            // The longest matrix column is the largest axis scale. Extents of length 0.5 at scale
            // 2 count as 1, so a smallPartRadius of 1.5 limits the part to LodLevel(0).
            float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
            if (glm::length(mesh->bounds().extents) * scale < lod_->smallPartRadius) lodDraw_ = LodLevel(0);
        }
        // One detail-only object between here and the group is enough, and it overrides the
        // defaults set above, shadows included.
        for (GameObject* o = &gameObject(); o && o != &lod_->gameObject(); o = o->parent())
            if (lod_->IsDetailOnly(*o)) {
                lodDraw_ = LodLevel(0);
                lodCast_ = 0;
                break;
            }
    }
    // Without a group all eight bits are set, which undoes the limits of a group it has left.
    if (!lod_ && !lodAssigned_) lodDraw_ = lodCast_ = 0xFF;
    return lod_;
}

void MeshRenderer::OnEnable() {
    lodGeneration_ = ~0u;  // it may have moved under another group meanwhile
    RenderRegistry<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() { RenderRegistry<MeshRenderer>::Remove(this); }
void MeshRenderer::OnDestroy() { RenderRegistry<MeshRenderer>::Remove(this); }

}  // namespace tt
