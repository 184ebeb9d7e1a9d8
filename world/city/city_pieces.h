// What building the city makes: merged meshes (one per block, each in the
// city's material slots), the props that are drawn instanced, the solid boxes
// the physics stands on, and a hash of all of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace tt::city {

enum class PropKind { Tree, Pine, Lamp, Sign };

struct PropInstance {
    PropKind kind = PropKind::Tree;
    Vec3 positionM{0};
    float yawDeg = 0;
    float scale = 1;
    Color tint{1, 1, 1, 1};  // foliage shade, sign board colour
    std::string textKey;     // signs: the caption shown on the board
};

struct SolidBox {
    Vec3 centreM{0};
    Vec3 sizeM{1};
    float yawDeg = 0;
    bool kerb = false;  // low land slabs (a car rolls up onto them) rather than walls
};

struct CityPiece {
    std::string name;
    MeshRef mesh;  // world space, sub-mesh i drawn with CityMaterials()[i]
};

struct BuiltCity {
    std::vector<CityPiece> pieces;
    std::vector<PropInstance> props;
    std::vector<SolidBox> solids;
    std::uint64_t hash = 0;
};

}  // namespace tt::city
