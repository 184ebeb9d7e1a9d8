// A money-video button: its label announces `reward`, and a watched video pays
// exactly that (a button that announced one amount and paid another would
// short-change the player).
#pragma once

#include "platform/core/component.h"

namespace tt {

class ButtonReward : public Component {
public:
    int reward = 250;
    void Start() override;
    // The video manager outlives the scene; the dealership's back button
    // leaves without the loading scene that drops the buttons, so the button
    // takes itself out of the manager as it goes.
    void OnDestroy() override;
    void ShowRewardAd();
};

}  // namespace tt
