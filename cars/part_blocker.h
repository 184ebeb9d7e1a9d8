// On a part that would collide with opened doors (a wide body kit): while the
// part is on the car, the car's doors stay shut and have no button.
#pragma once

#include "platform/core/component.h"

namespace tt {

class AnimatedPart;
class CarController;
class Extras;

class PartBlocker : public Component {
public:
    bool BlockDoor = false;
    CarController* car = nullptr;
    AnimatedPart* doorAnim = nullptr;
    Extras* extras = nullptr;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace tt
