/*
 * Couples a trailer to a car through a physics joint and keeps both sides' pointers in step.
 * Hitch's trigger events set currentHitch and offer the trailer to the driving controls; Attach
 * then switches between Couple and Uncouple. Couple needs a touching hitch, while Uncouple works
 * from puller_ and so does not.
 */
#include "cars/trailer.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace tt {

namespace {
DrivingControls* Controls() {
    VehicleRegistry* reg = VehicleRegistry::instance;
    return reg && reg->mainCanvas ? reg->mainCanvas->GetComponent<DrivingControls>() : nullptr;
}
VehicleCamera* DrivingCamera() {
    VehicleRegistry* reg = VehicleRegistry::instance;
    return reg ? reg->activeCamera : nullptr;
}
}  // namespace

void Trailer::Start() {
    // The same uncoupled state that Uncouple leaves: joint free, stand out.
    if (joint) {
        joint->SetConnectedBody(nullptr);
        joint->SetMotions(JointMotion::Free, JointMotion::Free);
    }
    if (colliderAux) colliderAux->SetActive(true);
    if (auto* body = gameObject().GetComponent<Rigidbody>(); body && COM) body->SetCenterOfMass(COM->localPosition);
}

void Trailer::Attach() {
    if (isConnected_) Uncouple();
    else Couple();
    // Couple can return without coupling, so the camera follows isConnected_, not the button
    // press.
    FrameCamera(isConnected_);
    if (VehicleCamera* cam = DrivingCamera()) cam->ResetTarget();
}

void Trailer::FrameCamera(bool coupled) {
    VehicleCamera* cam = DrivingCamera();
    // cameraMoved_ lets each shift happen once: a second coupled call would add another 6.5 m. The
    // same amounts are taken off later, so cameraBackM and cameraUpM must not change while
    // coupled.
    if (!cam || coupled == cameraMoved_) return;
    float sign = coupled ? 1.0f : -1.0f;
    cam->distanceM += sign * cameraBackM;
    cam->heightM += sign * cameraUpM;
    cameraMoved_ = coupled;
}

void Trailer::Couple() {
    if (!currentHitch || !joint) return;  // coupling needs a hitch in touch
    VehicleController* car = currentHitch->car();
    Rigidbody* carBody = currentHitch->gameObject().GetComponentInParent<Rigidbody>();
    if (!car || !carBody) return;
    // Line the trailer up behind the car and put its coupling on the hitch, so
    // the joint starts inside its limits instead of snapping the pair.
    Transform& t = transform();
    float carYaw = currentHitch->transform().eulerAngles().y;
    t.SetRotation(Euler({0, carYaw, 0}));
    Vec3 hitchAt = currentHitch->pos ? currentHitch->pos->position() : currentHitch->transform().position();
    // The rotation has to be set first, because it turns the local anchor. At yaw 0, a hitch at z
    // 10 and an anchor at z 3 put the trailer's origin at z 7.
    t.SetPosition(hitchAt - t.TransformDirection(joint->anchor));
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        // Matching the car's speed keeps the joint from jerking a standing trailer along when the
        // car is rolling.
        body->SetVelocity(carBody->velocity());
        body->SetAngularVelocity({0, 0, 0});
        body->WakeUp();
    }
    joint->SetConnectedBody(carBody);
    joint->SetMotions(JointMotion::Locked, JointMotion::Limited);
    if (colliderAux) colliderAux->SetActive(false);
    car->trailer = this;
    puller_ = car;
    isConnected_ = true;
}

void Trailer::Uncouple() {
    if (joint) {
        joint->SetConnectedBody(nullptr);
        joint->SetMotions(JointMotion::Free, JointMotion::Free);
    }
    if (colliderAux) colliderAux->SetActive(true);
    // The car may have been given another trailer since; that link is left alone.
    if (puller_ && puller_->trailer == this) puller_->trailer = nullptr;
    ApplyTorque(0);
    puller_ = nullptr;
    isConnected_ = false;
}

void Trailer::ApplyTorque(float input) {
    if (wheelCollider.empty()) return;
    // The wheels are set together, so the front one speaks for all and repeated zero input writes
    // nothing.
    if (input != 0) {
        for (WheelCollider* w : wheelCollider) w->motorTorqueNm = input * kPullTorqueNm;
    } else if (wheelCollider.front()->motorTorqueNm != 0) {
        for (WheelCollider* w : wheelCollider) w->motorTorqueNm = 0;
    }
}

void Trailer::Update() {
    if (!isConnected_) return;
    for (size_t i = 0; i < wheelMesh.size() && i < wheelCollider.size(); ++i) {
        Vec3 p;
        Quat q;
        wheelCollider[i]->GetWorldPose(p, q);
        wheelMesh[i]->transform().SetPosition(p);
        wheelMesh[i]->transform().SetRotation(q);
    }
}

// ---- hitch ----

VehicleController* Hitch::car() const { return gameObject().GetComponentInParent<VehicleController>(); }

bool Hitch::OnPlayersCar() const {
    VehicleRegistry* reg = VehicleRegistry::instance;
    // Without the null test, a hitch outside any car would match a missing player vehicle, as both
    // are null.
    return reg && reg->activePlayerVehicle() && reg->activePlayerVehicle() == car();
}

void Hitch::OnTriggerEnter(Collider& other) {
    auto* trailer = other.gameObject().GetComponentInParent<Trailer>();
    if (!trailer) return;
    // A new entry starts at 0, so the first collider makes it 1.
    ++touching_[trailer];
    currentTrailer = trailer;
    trailer->currentHitch = this;
    // A parked car's hitch offers nothing: the button drives the player's car.
    if (!OnPlayersCar()) return;
    if (DrivingControls* c = Controls()) c->OfferHitch(trailer);
}

void Hitch::OnTriggerExit(Collider& other) {
    auto* trailer = other.gameObject().GetComponentInParent<Trailer>();
    if (!trailer) return;
    // A trailer has several colliders (and the stand goes when it couples):
    // it has left once the last of them is out.
    if (auto it = touching_.find(trailer); it != touching_.end() && --it->second > 0) return;
    touching_.erase(trailer);
    // Another hitch may have claimed the trailer meanwhile, so only this hitch's own claim is
    // cleared.
    if (trailer->currentHitch == this) trailer->currentHitch = nullptr;
    if (DrivingControls* c = Controls(); c && c->hitchTrailer() == trailer) c->WithdrawHitch();
    if (currentTrailer == trailer) currentTrailer = nullptr;
}

void Hitch::OnDestroy() {
    // Couple follows currentHitch, so no touched trailer may keep pointing at a destroyed hitch.
    for (auto& [trailer, n] : touching_)
        if (trailer->currentHitch == this) trailer->currentHitch = nullptr;
    if (DrivingControls* c = Controls(); c && currentTrailer && c->hitchTrailer() == currentTrailer) c->WithdrawHitch();
}

}  // namespace tt
