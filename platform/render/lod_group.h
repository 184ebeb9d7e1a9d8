// Detail levels of a model built from many renderers (a car): level 0 is the
// full model, each further level a cheaper stand-in built from the same
// outline. The frame picks one level per group from the main camera by the
// model's height on screen, with a band around each switch so a model near
// a switch distance does not flicker between two levels.
//
// Every renderer under the group's object belongs to it. Renderers given
// levels with Assign draw (and cast shadows) only in those; the others draw in
// `unassignedDrawLevels`, except small ones (smallPartRadius) and those under
// a subtree marked with MarkDetailOnly (wheels with their rims), which draw
// at full detail only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace tt {

class Camera;
class GameObject;
class MeshRenderer;

class LodGroup : public Component {
public:
    // Screen heights (the bounding sphere's diameter over the view's height)
    // below which level i + 1 takes over from level i; falling order.
    std::vector<float> switchHeights{0.22f, 0.07f};
    // The band around each switch height, as a fraction of it: going cheaper
    // waits until half of it below, going back until half of it above.
    float hysteresis = 0.2f;
    Bounds localBounds;  // the full model's box, in the group object's space
    std::uint8_t unassignedDrawLevels = 0b011;
    std::uint8_t unassignedCastLevels = 0b011;
    // Unassigned renderers smaller than this (bounding-sphere radius, metres)
    // draw at full detail only: at the next level they are a pixel or two.
    float smallPartRadius = 0;

    // Within this distance of the camera (metres) the model shows full
    // detail whatever its size on screen (a race opponent); 0: by size only.
    // Leaving it waits for the band past it, as the size switches do.
    float fullDetailWithin = 0;

    // Keeps the model at full detail, with its full shadow: the player's car,
    // a car on the stand or the lift.
    void PinFullDetail(bool pin) { pinned_ = pin; }
    bool pinnedFullDetail() const { return pinned_; }

    int level() const { return pinned_ ? 0 : level_; }
    int levelCount() const { return static_cast<int>(switchHeights.size()) + 1; }

    // The level for a screen height, given the current level (hysteresis).
    int Choose(float screenHeight) const;
    // The model's height on `camera`'s view, as a fraction of the view.
    float ScreenHeight(const Camera& camera) const;
    Vec3 WorldCentre() const;
    // Called by the frame once, before anything is culled.
    void UpdateLevel(const Camera* camera);

    // `r` draws in the levels of `drawLevels` and casts in those of
    // `castLevels` (bit i: level i). At a pinned group every renderer drawn
    // at level 0 casts as it draws.
    static void Assign(MeshRenderer& r, std::uint8_t drawLevels, std::uint8_t castLevels);
    void MarkDetailOnly(GameObject& subtree);
    bool IsDetailOnly(const GameObject& o) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Bumped when a group comes or goes, so renderers find theirs again.
    static unsigned generation();

private:
    std::vector<const GameObject*> detailOnly_;
    int level_ = 0;
    bool placed_ = false;  // a level was chosen from a camera since it was enabled
    bool pinned_ = false;
};

// Level bits for LodGroup::Assign.
constexpr std::uint8_t LodLevel(int level) { return static_cast<std::uint8_t>(1u << level); }

}  // namespace tt
