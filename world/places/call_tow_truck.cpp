#include "world/places/call_tow_truck.h"

#include "shell/loader.h"
#include "world/places/place_common.h"
#include "world/player/game_controller.h"

namespace tt {

void CallTowTruck::OnTriggerEnter(Collider& other) {
    // The player's car or the player on foot: traffic passing by calls no truck.
    if (called_ || !places::WhoEntered(other).counts()) return;
    if (ResetScene) {
        called_ = true;
        Loader::Load(Loader::Scene::Game);
        return;
    }
    GameController* gc = GameController::instance;
    if (!gc || !gc->TowableCar()) return;  // no car to tow: no charge
    called_ = true;
    gc->PayTowTruck(false);
}

}  // namespace tt
