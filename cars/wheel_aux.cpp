/*
 * Puts the stored wheel fitment of one car onto its wheel models and colliders, then keeps the two
 * together. Start reads suspension travel, diameter and width once and turns them into scales,
 * while LoadCamber runs every frame and leans the model inside each wheel holder. FixedUpdate
 * holds the brakes on and notes that a physics step has passed, which LateUpdate waits for before
 * it copies the collider poses. Start has to come before LoadCamber, because it sets the name from
 * which the camber keys are built.
 */
#include "cars/wheel_aux.h"

#include "platform/core/object.h"
#include "platform/physics/wheel_collider.h"
#include "platform/store/save_store.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "cars/car_keys.h"

namespace tt {

// Axle b owns wheels 2b and 2b + 1, so axle 1 is wheels 2 and 3. Lists that are short or hold
// nulls are skipped wheel by wheel.
void WheelAux::Start() {
    if (!parentParts) return;
    nameCar = parentParts->name;
    SaveStore& store = SaveStore::Current();
    const std::string& N = nameCar;
    bool storedSize = store.HasKey(keys::Size(N, 0));
    for (int b = 0; b < 2; ++b) {
        for (int k = 2 * b; k <= 2 * b + 1; ++k) {
            if (k >= static_cast<int>(WheelsCol.size()) || !WheelsCol[k]) continue;
            // An axle without its own key keeps the stock value.
            if (store.HasKey(keys::Height(N, 0)))
                WheelsCol[k]->suspensionDistanceM = GetFloatIn(store, keys::Height(N, b), fitment_limits::kSuspensionM,
                                                               WheelsCol[k]->suspensionDistanceM);
        }
        if (!storedSize) continue;
        float d = GetFloatIn(store, keys::Size(N, b), fitment_limits::kDiameterScale,
                             RimDiameterScale(static_cast<float>(Size)));
        float w = GetFloatIn(store, keys::Width(N, b), fitment_limits::kWidthScale,
                             RimWidthScale(static_cast<float>(Size)));
        for (int k = 2 * b; k <= 2 * b + 1; ++k) {
            // Even indices are the left wheels: a negative x scale mirrors the model, so with w =
            // 1.1 wheel 0 gets -1.1 and wheel 1 gets 1.1.
            if (k < static_cast<int>(WheelsMesh.size()) && WheelsMesh[k])
                WheelsMesh[k]->transform().localScale = {k % 2 == 0 ? -w : w, d, d};
            if (k < static_cast<int>(WheelsCol.size()) && WheelsCol[k])
                WheelsCol[k]->gameObject().transform().localScale = {1, d, d};
        }
    }
    if (storedSize) return;
    // A width saved before any size still counts, on the stock diameter.
    float d = RimDiameterScale(static_cast<float>(Size)), stockW = RimWidthScale(static_cast<float>(Size));
    for (size_t k = 0; k < WheelsMesh.size(); ++k) {
        float w = GetFloatIn(store, keys::Width(N, static_cast<int>(k) / 2), fitment_limits::kWidthScale, stockW);
        if (WheelsMesh[k]) WheelsMesh[k]->transform().localScale = {k % 2 == 0 ? -w : w, d, d};
    }
    for (WheelCollider* c : WheelsCol)
        if (c) c->gameObject().transform().localScale = {1, d, d};
}

void WheelAux::LoadCamber() {
    if (WheelsMesh.empty() || !WheelsMesh[0] || WheelsMesh[0]->children().empty()) return;
    SaveStore& store = SaveStore::Current();
    for (int b = 0; b < 2; ++b) {
        float angle = GetFloatIn(store, keys::Camber(nameCar, b), fitment_limits::kCamberDeg, 0);
        for (int k = 2 * b; k <= 2 * b + 1 && k < static_cast<int>(WheelsMesh.size()); ++k) {
            GameObject* holder = WheelsMesh[k];
            if (!holder || holder->children().empty()) continue;
            // The lean goes on the child because LateUpdate overwrites the holder's own rotation.
            // One angle serves both sides, as the mirrored scale from Start turns it the other way
            // on the left.
            holder->children()[0]->transform().localRotation = Euler(0, 0, angle);
        }
    }
}

void WheelAux::FixedUpdate() {
    for (WheelCollider* c : WheelsCol)
        if (c) c->brakeTorqueNm = 1000;
    stepped_ = true;
}

// After the frame's physics steps, so the models never show the springs'
// full droop of a wheel that has not yet looked for the ground.
void WheelAux::LateUpdate() {
    if (!stepped_) return;
    for (size_t i = 0; i < WheelsCol.size() && i < WheelsMesh.size(); ++i) {
        WheelCollider* c = WheelsCol[i];
        if (!c || !WheelsMesh[i]) continue;
        Vec3 pos;
        Quat rot;
        c->GetWorldPose(pos, rot);
        WheelsMesh[i]->transform().SetPosition(pos);
        WheelsMesh[i]->transform().SetRotation(rot);
    }
}

}  // namespace tt
