// Thin things (a lamp post, a sign's pole, a traffic light) that the chase
// camera looks through: while one stands between the camera and the car it
// draws in see-through copies of its materials, and it never pulls the
// camera in. The copies are shared ("<name> (See-through)"), so faded props
// still draw together.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace tt {

class MeshRenderer;

class SeeThrough : public Component {
public:
    float alpha = 0.3f;  // of the faded copies

    static const std::vector<SeeThrough*>& All();
    void SetFaded(bool on);
    bool faded() const { return faded_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    MeshRenderer* renderer() const;
    std::vector<MaterialRef> solid_;
    std::vector<std::pair<int, Color>> tints_;  // instance colours of the slots, while faded
    bool faded_ = false;
};

// Fades each see-through thing whose box the segment from `eye` to `target`
// passes within `radiusM` of, and brings back the rest.
void FadeBetween(const Vec3& eye, const Vec3& target, float radiusM);
// Whether an object, or one of its parents, is see-through.
bool IsSeeThrough(const GameObject& object);

}  // namespace tt
