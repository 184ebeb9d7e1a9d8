// What a driven car shows of its driver's feet: brake lamps that light while
// braking, reverse lamps in reverse, and a flame at the exhaust while the
// nitrous burns.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt {

class GameObject;
class LensFlare;
class MeshRenderer;
class VehicleController;

class CarLamps : public Component {
public:
    VehicleController* vehicle = nullptr;
    std::vector<LensFlare*> tailFlares;
    std::vector<LensFlare*> reverseFlares;
    std::vector<GameObject*> flames;
    std::vector<MeshRenderer*> tailLampBodies;  // renderers whose tail-lamp slot lights up
    int tailLampSlot = 0;

    static constexpr float kTailBrightness = 0.35f;
    static constexpr float kBrakeBrightness = 1.0f;

    // The lamps and flames, made at `localPosition` under `parent` and
    // listed here: a red tail flare, a white reverse flare (dark until
    // reverse), a nitrous flame pointing back (out until it burns).
    LensFlare& AddTailFlare(GameObject& parent, const std::string& name, const Vec3& localPosition);
    LensFlare& AddReverseFlare(GameObject& parent, const std::string& name, const Vec3& localPosition);
    GameObject& AddNitrousFlame(GameObject& parent, const std::string& name, const Vec3& localPosition);

    bool braking() const { return braking_; }
    bool reversing() const { return reversing_; }
    bool burningNitrous() const { return nitrous_; }

    void LateUpdate() override;

private:
    bool braking_ = false, reversing_ = false, nitrous_ = false;
    bool shownBrake_ = false, shownReverse_ = false, shownFlame_ = false;
};

namespace cars {
// The nitrous flame: a blue cone pointing back along -Z from its origin.
MeshRef NitrousFlameMesh();
MaterialRef NitrousFlameMaterial();
// The blue glow at the flame's root, which reads from behind the car too.
void AddNitrousGlow(GameObject& flame);
}  // namespace cars

}  // namespace tt
