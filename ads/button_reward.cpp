/*
 * Writes what the video pays on the button's label, lends the button to the ad manager so that it
 * can be greyed, and hands over the amount before asking for a video.
 */
#include "ads/button_reward.h"

#include "ads/reward_ads.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/translator.h"

namespace tt {

void ButtonReward::Start() {
    if (Text* label = gameObject().GetComponentInChildren<Text>(true)) {
        std::string prefix = Translator::instance ? Translator::instance->codeMoney : std::string();
        label->text = "+" + prefix + std::to_string(reward);
    }
    if (RewardAds::instance) RewardAds::instance->rewardVideoButton = gameObject().GetComponent<Button>();
}

void ButtonReward::OnDestroy() {
    // The slot is emptied only while it still holds this button: another may have taken it since.
    if (RewardAds::instance && RewardAds::instance->rewardVideoButton == gameObject().GetComponent<Button>())
        RewardAds::instance->rewardVideoButton = nullptr;
}

void ButtonReward::ShowRewardAd() {
    if (!RewardAds::instance) return;
    RewardAds::instance->moneyValue = reward;
    RewardAds::instance->ShowAd(RewardType::money);
}

}  // namespace tt
