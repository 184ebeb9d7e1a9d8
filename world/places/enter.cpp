/*
 * Turns a visitor's arrival in an activity zone into an offer on the shared entry panel, and an
 * accepted offer into a scene change. The trigger sorts out the visitor, holds the player's car
 * and fills the panel, whose enter button then runs EnterNow. EnterNow finds the car's return
 * place, stores it with the zone's parameters, and only then loads the scene. What links the two
 * steps is byCar_, set on entry and read on the button press.
 */
#include "world/places/enter.h"

#include "cars/car_controller.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/activities.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/translator.h"
#include "world/places/entry_panel.h"
#include "world/places/place_common.h"
#include "world/player/collider_detect.h"
#include "world/player/game_controller.h"

namespace tt {

// An empty result also stands for a zone name that has no activity; OnTriggerEnter tests for it.
std::string Enter::DetailLine() const {
    const ActivityDesc* a = FindActivity(sceneName);
    return a ? a->DetailLine(value, value2) : "";
}

void Enter::OnTriggerEnter(Collider& other) {
    places::Visitor who = places::WhoEntered(other);
    if (!who.counts()) return;  // traffic, a parked car of the player
    GameController* gc = GameController::instance;
    if (!gc) return;
    const ActivityDesc* activity = FindActivity(sceneName);
    // Such an activity opens only if the stored car index lies inside gc->cars and that entry has
    // Garage set. With three cars, index 3 or -1 ends here and no panel appears.
    if (activity && activity->needsWorkshopCar) {
        int current = SaveStore::Current().GetInt(keys::kCurrentCar, 0);
        if (current < 0 || current >= static_cast<int>(gc->cars.size()) || !gc->cars[current].Garage) return;
    }
    EntryPanel* panel = EntryPanel::Of(gc->EnterCanvas);
    if (!panel) return;
    byCar_ = who.playersCar;
    panel->HideDriving();
    if (who.playersCar) {
        if (CarController* car = places::ActiveCar()) car->Save();
        panel->HoldCar(who.car->car);
    }
    // With value 0 an empty line is passed on and blanks the detail.
    std::string detail = DetailLine();
    // A zone of another kind keeps the line as it was.
    if (value != 0 && detail.empty()) detail = panel->detail->text;
    panel->Fill(Translator::TextInStoredLanguage(sceneName), detail,
                Translator::TextInStoredLanguage(activity ? activity->InfoKey() : sceneName + "info"),
                [this] { EnterNow(); });
    panel->Show();
    // The refusal overwrites the offer just filled in: the null handler hides the enter button,
    // while the detail line stays as it is.
    if (colliderBlock && colliderBlock->Blocked()) {
        panel->Fill(Translator::TextInStoredLanguage("error"), panel->detail->text,
                    Translator::TextInStoredLanguage("SpawnOtherError"), nullptr);
    }
}

std::optional<ReturnPlace> Enter::ReturnPlaceFor(const CarController& car) const {
    GameController* gc = GameController::instance;
    auto* box = gameObject().GetComponent<BoxCollider>();
    if (!gc || !box) return std::nullopt;
    const Transform& t = transform();
    Vec3 f = t.rotation() * kForward;
    // The box centre is turned by the zone's rotation before it is added, so an off-centre box
    // still gives the right middle. The yaw comes from the flattened forward vector: (1, 0, 0)
    // gives atan2(1, 0), or 90 degrees.
    ZoneFootprint zone{t.position() + t.rotation() * box->center, std::atan2(f.x, f.z) * kRad2Deg,
                       Vec2(box->size.x, box->size.z) * 0.5f};
    // Candidates come nearest side first, so the first one CanStand accepts is also the closest to
    // where the car drove in.
    for (const ReturnPlace& p : PlacesBesideZone(zone, car.transform().position(), gc->CarSize(car.id).y))
        if (gc->CanStand(car.id, p.positionM, p.rotation)) return p;
    return std::nullopt;
}

void Enter::EnterNow() {
    SaveStore& store = SaveStore::Current();
    const ActivityDesc* activity = FindActivity(sceneName);
    // The active car is looked up again at the press; a visitor on foot leaves it null, and then
    // no return place is stored.
    CarController* car = byCar_ ? places::ActiveCar() : nullptr;
    std::optional<ReturnPlace> back = car ? ReturnPlaceFor(*car) : std::nullopt;
    if (car && !back)
        Log::Warn("zone " + gameObject().name + ": no free place beside it; the car comes back where it stands");
    store.Atomically([&] {
        // The activity's own keys carry the zone's parameters into its scene.
        if (activity && value != 0) {
            // A parameter of 0 counts as not set and leaves the stored key untouched.
            if (activity->valueKey) store.SetInt(activity->valueKey, value);
            if (activity->value2Key && value2 != 0) store.SetInt(activity->value2Key, value2);
        }
        if (colliderBlock) store.SetInt(keys::kTempCar, 1);
        if (back) {
            store.SetVector3(keys::CarPos(car->id), back->positionM);
            store.SetRotation(keys::CarRot(car->id), back->rotation);
        }
    });
    // Until the scene ends the car's own saves must not put back the place inside the zone.
    if (back) car->KeepPlaceUnsaved();
    // The car-change zone goes to the garage even if its name has an activity; a name without one
    // is itself taken as the scene to load.
    if (colliderBlock) Loader::Load(Loader::Scene::Garage);
    else if (activity) Loader::Load(activity->scene);
    else Loader::Load(sceneName);
}

}  // namespace tt
