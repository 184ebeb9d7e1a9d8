// What the loading screen needs of the rewarded-video manager: its four scene
// buttons belong to the scene being left and must be dropped.
#pragma once

namespace tt {

class RewardButtonSlots {
public:
    virtual ~RewardButtonSlots() = default;
    virtual void ClearRewardButtons() = 0;
    // The live manager, if one exists.
    static inline RewardButtonSlots* live = nullptr;
};

}  // namespace tt
