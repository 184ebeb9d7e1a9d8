// On every part template (body parts, extras, sound items): the part's code,
// the extras it cannot be fitted with, and the renderer that takes a race
// opponent's random colour.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class MeshRenderer;

class PartsAux : public Component {
public:
    int CodIndex = 0;                  // 1-based position in its list; the stored value
    std::vector<PartsAux*> conflicts;  // compared by CodIndex
    // Codes of the conflicting extras, as authored; `conflicts` is filled from
    // them by the menu that lists the extras side by side.
    std::vector<int> conflictCodes;
    MeshRenderer* MeshRandom = nullptr;
    int IndexMaterial = 0;

    // Paints slot IndexMaterial of MeshRandom in that colour (an instance colour).
    void ApplyColor(const Color& c);
    bool ConflictsWith(int code) const;
};

}  // namespace tt
