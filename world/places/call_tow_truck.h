// A tow-truck call point: touching it either reloads the city at once (the
// free reset) or has the player's car towed to the spawn house for the tow
// price. Only a tow that takes place is paid: with no current car in the city
// nothing is charged.
#pragma once

#include "platform/core/component.h"

namespace tt {

class CallTowTruck : public Component {
public:
    bool ResetScene = false;
    void OnTriggerEnter(Collider& other) override;

private:
    bool called_ = false;  // the city reloads; a second touch meanwhile calls nothing
};

}  // namespace tt
