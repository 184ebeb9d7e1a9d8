#include "world/places/enter.h"

#include "cars/car_controller.h"
#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/activities.h"
#include "shell/loader.h"
#include "platform/store/saved_keys.h"
#include "shell/text_format.h"
#include "world/places/entry_panel.h"
#include "world/places/place_common.h"
#include "world/player/collider_detect.h"
#include "world/player/game_controller.h"

namespace tt {

using places::Tr;

std::string Enter::DetailLine() const {
    const ActivityDesc* a = FindActivity(sceneName);
    if (value == 0 || !a) return "";
    const std::string v = std::to_string(value), v2 = std::to_string(value2);
    switch (a->detail) {
        case ActivityDetail::Distance: return Tr("distance") + ": " + v + "m";
        case ActivityDetail::TrackAndTime: return Tr("track") + ": " + v2 + " / " + Tr("defaultTime") + ": " + v + "s";
        case ActivityDetail::Track: return Tr("track") + " " + v;
        case ActivityDetail::None: return "";
    }
    return "";
}

void Enter::OnTriggerEnter(Collider& other) {
    places::Visitor who = places::WhoEntered(other);
    if (!who.counts()) return;  // traffic, a parked car of the player
    GameController* gc = GameController::instance;
    if (!gc) return;
    const ActivityDesc* activity = FindActivity(sceneName);
    if (activity && activity->needsWorkshopCar) {
        int current = SaveStore::Current().GetInt(keys::kCurrentCar, 0);
        if (current < 0 || current >= static_cast<int>(gc->cars.size()) || !gc->cars[current].Garage) return;
    }
    EntryPanel* panel = EntryPanel::Of(gc->EnterCanvas);
    if (!panel) return;
    panel->HideDriving();
    if (who.playersCar) {
        if (CarController* car = places::ActiveCar()) car->Save();
        panel->HoldCar(who.car->car);
    }
    std::string detail = DetailLine();
    // A zone of another kind keeps the line as it was.
    if (value != 0 && detail.empty()) detail = panel->detail->text;
    panel->Fill(Tr(sceneName), detail, Tr(activity ? activity->InfoKey() : sceneName + "info"), [this] { EnterNow(); });
    panel->Show();
    if (colliderBlock && colliderBlock->Blocked()) {
        panel->Fill(Tr("error"), panel->detail->text, Tr("SpawnOtherError"), nullptr);
    }
}

void Enter::EnterNow() {
    SaveStore& store = SaveStore::Current();
    const ActivityDesc* activity = FindActivity(sceneName);
    store.Atomically([&] {
        // The activity's own keys carry the zone's parameters into its scene.
        if (activity && value != 0) {
            if (activity->valueKey) store.SetInt(activity->valueKey, value);
            if (activity->value2Key && value2 != 0) store.SetInt(activity->value2Key, value2);
        }
        if (colliderBlock) store.SetInt(keys::kTempCar, 1);
    });
    if (colliderBlock) Loader::Load(Loader::Scene::Garage);
    else if (activity) Loader::Load(activity->scene);
    else Loader::Load(sceneName);
}

}  // namespace tt
