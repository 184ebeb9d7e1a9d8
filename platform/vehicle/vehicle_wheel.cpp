// Stored fitment per axle (keys::Height/Size/Width/Camber): suspension
// distance, diameter scale, width scale and degrees; the front axle's key
// being there switches the stored height, size and camber on.
#include "platform/vehicle/vehicle_wheel.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/physics/wheel_collider.h"
#include "platform/store/save_store.h"
#include "platform/vehicle/fitment_keys.h"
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
    SaveStore* store = SaveStore::HasCurrent() ? &SaveStore::Current() : nullptr;
    // An axle without its own key keeps the stock value: a zero size would
    // make the wheel and its collider vanish.
    if (store && !N.empty() && store->HasKey(keys::Height(N, 0)) && collider_)
        collider_->suspensionDistanceM = GetFloatIn(*store, keys::Height(N, IndexWheel), fitment_limits::kSuspensionM,
                                                    collider_->suspensionDistanceM);
    float d = RimDiameterScale(static_cast<float>(Size));
    float w = RimWidthScale(static_cast<float>(Size));
    // A width saved before any size still counts, on the stock diameter.
    if (store && !N.empty()) w = GetFloatIn(*store, keys::Width(N, IndexWheel), fitment_limits::kWidthScale, w);
    if (store && !N.empty() && store->HasKey(keys::Size(N, 0)))
        d = GetFloatIn(*store, keys::Size(N, IndexWheel), fitment_limits::kDiameterScale, d);
    if (wheelModel) wheelModel->transform().localScale = {w * AuxSide, d, d};
    transform().localScale = {1, d, d};
    bool opponent = car_ && car_->isOpponent;
    if (store && !N.empty() && store->HasKey(keys::Camber(N, 0)) && !opponent)
        camber = GetFloatIn(*store, keys::Camber(N, IndexWheel), fitment_limits::kCamberDeg, 0);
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
