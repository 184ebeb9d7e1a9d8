// Skid marks and tyre smoke for one car: a strip mesh laid behind every
// sliding wheel and soft puffs that rise and fade. The vehicle settings'
// switches turn either off. Put it on an object at the world origin.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace tt {

class VehicleController;

class TyreEffects : public Component {
public:
    VehicleController* car = nullptr;  // the car on the same object or a parent when not set
    int maxMarkSegments = 800;         // per car; the oldest fade out first
    int maxPuffs = 90;
    float markWidthM = 0.22f;
    float slideForMarks = 0.22f;       // slip angle (rad) or slip ratio that leaves marks
    float slideForSmoke = 0.38f;

    int markSegmentCount() const { return (int)segments_.size(); }
    int puffCount() const { return (int)puffs_.size(); }

    void Awake() override;
    void LateUpdate() override;

private:
    struct Segment {
        Vec3 a0, a1, b0, b1;  // previous and current edge points
        float strength;
    };
    struct Puff {
        Vec3 pos, vel;
        float age, life, size;
    };
    void RebuildMarks();
    void RebuildSmoke();
    std::vector<Segment> segments_;
    std::vector<Puff> puffs_;
    std::array<Vec3, 4> lastPoint_{};
    std::array<bool, 4> marking_{};
    float spawnClock_ = 0;
    MeshRef marks_, smoke_;
    bool marksDirty_ = false;
};

}  // namespace tt
