/*
 * Moves a fraction between 0 (closed) and 1 (open) towards the "Open" parameter and has a subclass
 * turn it into a position or a rotation. SetBool only records the goal and Update does the moving,
 * so a reversal in mid-run turns back from where it stands. HingeAnimator must have its Awake
 * before the first pose, which is built on closedRotation.
 */
#include "platform/ui/animated_panel.h"

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace tt {

void BoolAnimator::SetBool(std::string_view name, bool value) {
    auto it = params_.find(name);
    if (it == params_.end()) params_.emplace(std::string(name), value);
    else it->second = value;
}

bool BoolAnimator::GetBool(std::string_view name) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second;
}

// Sets the parameter too, or the next Update would run back. No easing is needed, as Ease(0) is 0
// and Ease(1) is 1.
void BoolAnimator::Snap(bool open) {
    SetBool("Open", open);
    t_ = open ? 1.0f : 0.0f;
    moving_ = false;
    posed_ = true;
    ApplyPose(t_);
}

float BoolAnimator::Ease(float t) { return t * t * (3 - 2 * t); }

void BoolAnimator::Update() {
    if (!posed_) {
        posed_ = true;
        ApplyPose(Ease(t_));
    }
    float target = GetBool("Open") ? 1.0f : 0.0f;
    if (t_ == target) return;
    moving_ = true;
    const Time& time = engine().time();
    float dt = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // With a duration of 0.35 a frame of 0.07 s moves 0.2. A duration of 0 arrives at once and
    // still reports.
    t_ = duration > 0 ? MoveTowards(t_, target, dt / duration) : target;
    ApplyPose(Ease(t_));
    if (t_ != target) return;
    moving_ = false;
    if (target > 0) onOpened.Invoke();
    else onClosed.Invoke();
}

void AnimatedPanel::ApplyPose(float eased) {
    RectOf(gameObject()).anchoredPosition = closedPosition + (openPosition - closedPosition) * eased;
}

void HingeAnimator::Awake() { closedRotation = transform().localRotation; }

void HingeAnimator::ApplyPose(float eased) {
    // A zero axis cannot be normalised, so y stands in.
    Vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(0, 1, 0);
    transform().localRotation = closedRotation * glm::angleAxis(openAngle * eased * kDeg2Rad, a);
}

}  // namespace tt
