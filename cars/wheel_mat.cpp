/*
 * Puts one shared material into the listed slot of each listed renderer.
 */
#include "cars/wheel_mat.h"

#include "platform/render/mesh_renderer.h"

namespace tt {

void WheelMat::LoadColor(const MaterialRef& mat) {
    for (const ColorInfo& info : materials) {
        if (!info.Material || info.Index < 0) continue;
        auto& list = info.Material->sharedMaterials;
        // Slot 2 needs three entries; a longer list is never shortened.
        if (static_cast<int>(list.size()) <= info.Index) list.resize(static_cast<size_t>(info.Index) + 1);
        list[static_cast<size_t>(info.Index)] = mat;
    }
}

}  // namespace tt
