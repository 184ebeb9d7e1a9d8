// Boolean-parameter animation: SetBool("Open", b) plays towards the open or
// the closed pose; the end of each run is reported.
// AnimatedPanel slides an interface panel; HingeAnimator swings a 3D part
// (a door, the trunk) about an authored axis.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_event.h"

namespace tt {

class BoolAnimator : public Component {
public:
    float duration = 0.35f;       // seconds for a full run
    bool unscaledTime = false;    // keep running while the game is paused
    UiEvent<> onOpened;           // the opening run reached its end
    UiEvent<> onClosed;           // the closing run reached its end

    // "Open" drives the pose; other names are stored and read back only.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // 0 closed … 1 open, as currently shown.
    float progress() const { return t_; }
    bool isMoving() const { return moving_; }
    // Jumps to a pose without running or reporting.
    void Snap(bool open);

    void Update() override;

protected:
    virtual void ApplyPose(float eased) = 0;
    static float Ease(float t);  // smooth in and out

private:
    std::map<std::string, bool, std::less<>> params_;
    float t_ = 0;
    bool moving_ = false;
    bool posed_ = false;
};

// Needs a RectTransform; slides anchoredPosition between the two positions.
class AnimatedPanel : public BoolAnimator {
public:
    AnimatedPanel() { unscaledTime = true; }
    Vec2 closedPosition{0, 0};
    Vec2 openPosition{0, 0};

protected:
    void ApplyPose(float eased) override;
};

// Swings the object's local rotation from its closed rotation to that
// rotation turned openAngle degrees about a local axis.
class HingeAnimator : public BoolAnimator {
public:
    HingeAnimator() { duration = 0.6f; }
    Vec3 axis{0, 1, 0};
    float openAngle = 70;
    Quat closedRotation{1, 0, 0, 0};

    void Awake() override;  // takes the authored rotation as the closed one

protected:
    void ApplyPose(float eased) override;
};

}  // namespace tt
