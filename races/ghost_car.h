// The ghost on the road: the best run's car drawn as a translucent shell
// (its simple body level, one see-through material), with no physics, so the
// player's car drives through it.
#pragma once

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace tt {

struct GhostRun;

class GhostCar : public Component {
public:
    const GhostRun* run = nullptr;
    // Puts the ghost where the run was `t` seconds after "go".
    void ShowAt(float t);
    void LateUpdate() override;
    static MaterialRef GhostMaterial();
    // Puts every renderer of the car in the ghost material.
    void Dress();

private:
    std::size_t dressed_ = 0;  // renderers already in the ghost material
};

// A ghost of car `carId` for `run`, parked out of sight until it is shown.
GhostCar* MakeGhostCar(int carId, const GhostRun& run);

}  // namespace tt
