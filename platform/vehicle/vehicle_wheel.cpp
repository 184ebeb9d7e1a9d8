// Fitment keys (N = the car's catalogue name, a = axle 0 front / 1 rear):
// N+"height"+a suspension distance, N+"size"+a diameter scale, N+"width"+a
// width scale, N+"camber"+a degrees; N+"height0" and N+"size0" switch the
// stored height and size on.
#include "platform/vehicle/vehicle_wheel.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/physics/wheel_collider.h"
#include "platform/store/save_store.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tt {

void VehicleWheel::Awake() {
    collider_ = gameObject().GetComponent<WheelCollider>();
    car_ = gameObject().GetComponentInParent<VehicleController>();
}

void VehicleWheel::Start() {
    if (!car_) car_ = gameObject().GetComponentInParent<VehicleController>();
    // Axle and side from the position among the sibling wheel objects.
    GameObject* parent = gameObject().parent();
    int index = 0;
    if (parent) {
        const auto& sib = parent->children();
        index = (int)(std::find(sib.begin(), sib.end(), &gameObject()) - sib.begin());
    }
    IndexWheel = index / 2;
    AuxSide = index % 2 == 0 ? -1 : 1;
    ApplyStoredFitment();
}

void VehicleWheel::ApplyStoredFitment() {
    const std::string& N = CodCar;
    const std::string a = std::to_string(IndexWheel);
    SaveStore* store = SaveStore::HasCurrent() ? &SaveStore::Current() : nullptr;
    // An axle without its own key keeps the stock value: a zero size would
    // make the wheel and its collider vanish.
    if (store && !N.empty() && store->HasKey(N + "height0") && collider_)
        collider_->suspensionDistanceM = store->GetFloat(N + "height" + a, collider_->suspensionDistanceM);
    float d = RimDiameterScale(static_cast<float>(Size));
    float w = RimWidthScale(static_cast<float>(Size));
    // A width saved before any size still counts, on the stock diameter.
    if (store && !N.empty()) w = store->GetFloat(N + "width" + a, w);
    if (store && !N.empty() && store->HasKey(N + "size0")) d = store->GetFloat(N + "size" + a, d);
    if (wheelModel) wheelModel->transform().localScale = {w * AuxSide, d, d};
    transform().localScale = {1, d, d};
    bool opponent = car_ && car_->isOpponent;
    if (store && !N.empty() && store->HasKey(N + "camber0") && !opponent) camber = store->GetFloat(N + "camber" + a, 0);
}

void VehicleWheel::LateUpdate() {
    if (!collider_) return;
    if (camber != 0) transform().localRotation = glm::angleAxis(camber * AuxSide * kDeg2Rad, kForward);
    if (!wheelModel) return;
    Vec3 pos;
    Quat rot;
    collider_->GetWorldPose(pos, rot);
    wheelModel->transform().SetPosition(pos);
    wheelModel->transform().SetRotation(rot);
}

}  // namespace tt
