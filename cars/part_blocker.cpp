#include "cars/part_blocker.h"

#include "cars/extras.h"
#include "platform/core/object.h"
#include "cars/car_controller.h"

namespace tt {

void PartBlocker::Start() {
    if (!BlockDoor) return;
    // The car this part sits on (a display car has none: its Extras below).
    car = gameObject().GetComponentInParent<CarController>();
    if (car && car->Doors) {
        car->Doors->SetBool("Open", false);
        doorAnim = car->Doors;
        car->Doors = nullptr;
    }
    // A display car has no CarController: hold its doors through Extras.
    if (auto* extras = gameObject().GetComponentInParent<Extras>(); extras && extras->Doors) {
        extras->Doors->SetBool("Open", false);
        if (!doorAnim) doorAnim = extras->Doors;
    }
}

void PartBlocker::OnDestroy() {
    if (!BlockDoor) return;
    if (car && !car->destroyed()) car->Doors = doorAnim;
}

}  // namespace tt
