/*
 * Moves a set of leaves between two stored poses: SetBool only picks the target, Update brings t_
 * towards it over the frames, and Apply turns t_ into poses.
 */
#include "cars/extras.h"

#include "platform/core/engine.h"

namespace tt {

void AnimatedPart::AddLeaf(GameObject& leaf, const Vec3& openEuler, const Vec3& openOffset) {
    Transform& t = leaf.transform();
    // The present pose is stored as the closed one, so add a leaf while it is shut.
    leaves.push_back({&leaf, t.localRotation, t.localRotation * Euler(openEuler), t.localPosition,
                      t.localPosition + openOffset});
}

void AnimatedPart::SetBool(std::string_view name, bool value) {
    if (name == "Open") open_ = value;
}

bool AnimatedPart::GetBool(std::string_view name) const { return name == "Open" && open_; }

void AnimatedPart::Snap() {
    t_ = open_ ? 1.0f : 0.0f;
    Apply();
}

void AnimatedPart::Update() {
    float target = open_ ? 1.0f : 0.0f;
    if (t_ == target) return;
    // With seconds at 0.7, a 0.07 s frame moves t_ by 0.1; zero or less finishes in one frame.
    float step = seconds > 0 ? GameTime().deltaTime / seconds : 1.0f;
    t_ = MoveTowards(t_, target, step);
    Apply();
}

void AnimatedPart::Apply() {
    // Ease in and out so lids settle instead of slamming.
    float e = t_ * t_ * (3 - 2 * t_);
    for (Leaf& l : leaves) {
        if (!l.object) continue;
        Transform& t = l.object->transform();
        t.localRotation = glm::slerp(l.closedRotation, l.openRotation, e);
        t.localPosition = glm::mix(l.closedPosition, l.openPosition, e);
    }
}

}  // namespace tt
