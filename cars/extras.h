// Opening parts of a car. An AnimatedPart swings or slides its leaves
// (a trunk lid, both doors, a sliding side door) between the closed and the
// open pose, driven by the boolean parameter "Open", like an animator.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class AnimatedPart : public Component {
public:
    struct Leaf {
        GameObject* object = nullptr;
        Quat closedRotation{1, 0, 0, 0};
        Quat openRotation{1, 0, 0, 0};
        Vec3 closedPosition{0, 0, 0};
        Vec3 openPosition{0, 0, 0};
    };
    std::vector<Leaf> leaves;
    float seconds = 0.7f;  // time for a full swing

    // Adds a leaf that turns by `openEuler` (degrees) and moves by `openOffset`
    // from its present local pose when opened.
    void AddLeaf(GameObject& leaf, const Vec3& openEuler, const Vec3& openOffset = {0, 0, 0});

    // Only "Open" exists; other names are ignored and read false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    float openness() const { return t_; }
    // Jumps to the target pose at once (a stand that must not show the swing).
    void Snap();

    void Update() override;

private:
    void Apply();
    bool open_ = false;
    float t_ = 0;
};

// Which opening parts a car has; any may be missing.
class Extras : public Component {
public:
    AnimatedPart* Trunk = nullptr;
    AnimatedPart* Doors = nullptr;
    AnimatedPart* DoorExtra = nullptr;
    // Door-blocking parts on the car now (see PartBlocker): a display car's
    // doors keep their animation but offer no button while this is above 0.
    int doorBlockers = 0;
};

}  // namespace tt
