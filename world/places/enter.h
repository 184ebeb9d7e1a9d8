// An activity zone: a volume in the city that leads out of it, into the
// workshop, one of the races or the dealership (the car change). Entering it
// in the player's car or on foot fills the shared entry panel; its enter
// button stores the zone's parameters and loads the target scene.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "world/places/enter_return.h"

namespace tt {

class CarController;
class ColliderBlock;

class Enter : public Component {
public:
    std::string sceneName;  // its activity's zone name (shell/activities.h)
    int value = 0;          // Drag: metres; Drift: time limit in seconds; TimeRace: track
    int value2 = 0;         // Drift: track
    ColliderBlock* colliderBlock = nullptr;  // only on the car-change zone

    // The panel's detail line for this zone ("Distance: 400m").
    std::string DetailLine() const;

    // Where `car` comes back to from this zone's scene: the first place
    // beside the zone where it may stand; none when no side is free.
    std::optional<ReturnPlace> ReturnPlaceFor(const CarController& car) const;

    void OnTriggerEnter(Collider& other) override;
    void EnterNow();

private:
    bool byCar_ = false;  // the last visitor came in the player's car
};

}  // namespace tt
