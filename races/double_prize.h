// How a race asks for its prize a second time by rewarded video. The
// rewarded-video manager plugs in here from the program; with nothing plugged
// in there is no manager: the double-prize button is hidden and the single
// prize stands.
#pragma once

#include <functional>

namespace tt {

class Button;

struct DoublePrizeService {
    std::function<void(Button*)> registerButton;  // the scene's double-prize button
    std::function<void(int)> show;                // sets the value, asks for the video
};

void SetDoublePrizeService(DoublePrizeService service);  // empty functions: no manager
const DoublePrizeService* DoublePrize();                 // null without a manager

}  // namespace tt
