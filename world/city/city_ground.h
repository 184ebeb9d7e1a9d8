// What stands at a point of the city: road, land (a kerb higher), water or
// nothing (outside the plan), and which footprints are buildings. The
// validator proves the places with it; the city's controller can use it to
// tell whether a stored car place is still on drivable ground.
#pragma once

#include <vector>

#include "world/city/plan.h"

namespace tt::city {

enum class Surface { Road, Land, Water, Outside };

// An oriented rectangle on the ground plane.
struct Footprint {
    Vec2 centreM{0};
    Vec2 halfSizeM{0};  // along local x, local z
    float yawDeg = 0;
};

bool Overlap(const Footprint& a, const Footprint& b);
bool IsBuildingUse(const std::string& use);

class CityGround {
public:
    explicit CityGround(const CityPlan& plan);

    Surface SurfaceAt(Vec2 pointM) const;
    // Height of the drivable surface; water lies well below the ground.
    float HeightAt(Vec2 pointM) const;
    // The first building footprint `area` overlaps, or nullptr.
    const LotDesc* BuildingOver(const Footprint& area) const;
    // A car may stand here: on road or land, clear of buildings, its wheels near the surface.
    bool IsDrivable(const Vec3& positionM, float yawDeg, Vec2 sizeM = {2.0f, 4.5f}) const;

private:
    struct RoadPiece {
        Vec2 from, dir;
        float length, halfWidth;
    };
    Vec4 bounds_;
    std::vector<RoadPiece> roads_;
    std::vector<std::vector<Vec2>> water_;
    std::vector<std::pair<Footprint, const LotDesc*>> buildings_;
};

}  // namespace tt::city
