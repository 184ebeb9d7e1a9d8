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
    extras = gameObject().GetComponentInParent<Extras>();
    if (extras && extras->Doors) {
        extras->Doors->SetBool("Open", false);
        if (!doorAnim) doorAnim = extras->Doors;
    }
    if (extras) ++extras->doorBlockers;
}

void PartBlocker::OnDestroy() {
    if (!BlockDoor) return;
    if (car && !car->destroyed()) car->Doors = doorAnim;
    if (extras && !extras->destroyed()) --extras->doorBlockers;
}

}  // namespace tt
