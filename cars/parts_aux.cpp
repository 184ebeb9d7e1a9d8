#include "cars/parts_aux.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"

namespace tt {

void PartsAux::ApplyColor(const Color& c) {
    if (!MeshRandom) return;
    // Colour only: an instance colour, not a material copy, so the part keeps batching.
    MeshRandom->SetInstanceColor(IndexMaterial, c);
}

bool PartsAux::ConflictsWith(int code) const {
    if (std::find(conflictCodes.begin(), conflictCodes.end(), code) != conflictCodes.end()) return true;
    return std::any_of(conflicts.begin(), conflicts.end(), [&](PartsAux* p) { return p && p->CodIndex == code; });
}

}  // namespace tt
