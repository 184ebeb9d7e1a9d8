// The trailer lot of the parking challenge: the city's trailer, coupled to
// the player's car (a car with a tow bar) before the run starts.
#include "cars/catalogue.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "races/parking_challenge.h"
#include "cars/trailer.h"
#include "cars/trailer_model.h"

namespace tt {

bool ParkingChallenge::CarHasTowBar() const {
    int car = CurrentCar();
    return HasCatalogue() && car >= 0 && car < (int)Catalogue().size() && CatalogueCar(car).hitch;
}

const Rigidbody* ParkingChallenge::TowedBody() const {
    return trailer ? trailer->gameObject().GetComponent<Rigidbody>() : nullptr;
}

bool ParkingChallenge::IsRig(const Rigidbody* body) const {
    VehicleController* car = PlayerCar();
    return body && ((car && body == car->rigidbody()) || body == TowedBody());
}

void ParkingChallenge::RemoveTrailer() {
    if (!trailer) return;
    // Uncoupled first, so the chase camera comes back to the car alone.
    if (trailer->isConnected()) trailer->Attach();
    Destroy(&trailer->gameObject());
    trailer = nullptr;
    hitch_ = nullptr;
}

// Behind the car on its stand; it is lined up and coupled as the countdown runs.
void ParkingChallenge::PlaceTrailer() {
    if (layout().kind != ParkingKind::Trailer || !Player) return;
    AddHitchIfFitted(*Player, CurrentCar());
    hitch_ = Player->GetComponentInChildren<Hitch>();
    if (!hitch_) return;
    const Vec3& s = layout().start;
    GameObject& root = Engine::Current().CreateObject("Trailer");
    root.transform().SetRotation(Euler({0, s.z, 0}));
    root.transform().SetPosition(Vec3(s.x, 0, s.y) - root.transform().forward() * 8.0f);
    trailer = &BuildTrailer(root, TrailerDesc{});
    // The view from above stands higher and further back, over the whole rig.
    if (VehicleCamera* cam = sceneController ? sceneController->activeCamera : nullptr) {
        cam->topDownHeightM = 24;
        cam->topDownAheadM = -3.5f;
    }
}

void ParkingChallenge::OnCount(int i) {
    // A second into the countdown the trailer has stood its first frame.
    if (i != timeCounter - 1 || !trailer || !hitch_ || trailer->isConnected()) return;
    trailer->currentHitch = hitch_;
    trailer->Attach();
}

}  // namespace tt
