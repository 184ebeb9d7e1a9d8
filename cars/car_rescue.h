// Puts the player's car back on the road when it has left the world: sunk
// below the ground (off an edge, into the harbour) or out past the ground the
// scene is built on. The scene says what lies outside, where its nearest road
// is and how the player is told; the car lands upright on that road, at rest,
// facing along it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class VehicleController;
class VehicleRegistry;

struct RoadPose {
    Vec3 positionM{0};
    float yawDeg = 0;  // along the road
};

class CarRescue : public Component {
public:
    VehicleRegistry* registry = nullptr;  // the scene's; found when not set
    float belowGroundM = -5;              // a car lower than this has fallen off the world
    std::function<bool(const Vec3&)> outside;  // past the scene's ground; null: only the height counts
    std::function<std::optional<RoadPose>(const Vec3&)> nearestRoad;
    std::function<void(VehicleController&)> onRescued;  // the notice, a save

    bool NeedsRescue(const Vec3& positionM) const;
    // Moves the car onto the nearest road; false when the scene has none to offer.
    bool Rescue(VehicleController& car);
    int rescues() const { return rescues_; }

    void Update() override;

private:
    int rescues_ = 0;
};

// The pose a point on a polyline road gives: the nearest point of its
// segments and the direction the segment runs. Empty for fewer than two points.
std::optional<RoadPose> NearestOnPath(const std::vector<Vec3>& pointsM, const Vec3& positionM);

}  // namespace tt
