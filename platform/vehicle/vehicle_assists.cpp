// The controller's steering and its helpers: steering kept to what the tyres
// can use, the steering and traction helpers, ESP, the loose rear of a drift,
// and the aero and anti-roll forces on the body.
#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tt {

float VehicleController::Wheelbase() const {
    if (!frontLeft || !rearLeft) return 2.6f;
    return std::max(1.0f, glm::length(frontLeft->transform().position() - rearLeft->transform().position()));
}

void VehicleController::Steer(float dt) {
    const HandlingPreset& preset = VehicleSettings::Get().preset();
    float t = std::clamp(speedKmh_ / std::max(1.0f, highSpeedSteerAtKmh), 0.0f, 1.0f);
    float maxAngle = Lerp(maxSteerAngleDeg, highSpeedSteerAngleDeg, t);
    // The wheel turns little further than the tyres can use at this speed
    // (the turn that grip allows plus the tyre's own slip), by the preset's margin.
    if (preset.steerPastGripDeg >= 0) {
        float v = std::max(1.0f, speedKmh_ / 3.6f);
        float grip = drive.tyreGripMu * preset.frontGrip * 9.81f;
        float usable = std::atan(Wheelbase() * grip / (v * v)) * kRad2Deg + drive.tyrePeakSlipAngleDeg;
        // With the handbrake the driver asks for the rear to go: the full lock is there.
        maxAngle = std::min(maxAngle, usable + preset.steerPastGripDeg + handbrakeInput * maxSteerAngleDeg);
    }
    float target = steerInput * maxAngle;
    // Counter-steer: the front wheels follow the slide by themselves.
    if (preset.counterSteer > 0 && std::abs(driftAngle_) > 0.05f)
        target += driftAngle_ * kRad2Deg * preset.counterSteer;
    target = std::clamp(target, -maxSteerAngleDeg, maxSteerAngleDeg);
    steerSmoothed_ = MoveTowards(steerSmoothed_, target, 240.0f * dt);
    if (frontLeft) frontLeft->steerAngleDeg = steerSmoothed_;
    if (frontRight) frontRight->steerAngleDeg = steerSmoothed_;
}

void VehicleController::Assists(float dt, const HandlingPreset& preset) {
    // Grip from the preset, and the handbrake letting the rear go.
    auto all = wheels();
    // A loose rear only while the driver asks for it: the handbrake, or a
    // heavy foot in a slide that is already going (which holds the angle). A
    // steady corner, or the slide alone, does not loosen it: no spin without
    // provocation.
    float slideGoing = std::clamp((std::abs(driftAngle_) - 0.08f) * 6, 0.0f, 1.0f);
    float powerOver = std::clamp((pedalGas_ - 0.55f) / 0.35f, 0.0f, 1.0f) * slideGoing;
    float loose = std::clamp(powerOver + handbrakeInput, 0.0f, 1.0f);
    float rearGrip = preset.rearGrip >= 1 ? preset.rearGrip : Lerp(1.05f, preset.rearGrip, loose);
    for (std::size_t i = 0; i < all.size() && i < baseSideStiffness_.size(); ++i) {
        WheelCollider* w = all[i];
        bool rear = w == rearLeft || w == rearRight;
        float grip = rear ? rearGrip : preset.frontGrip;
        if (rear) grip *= Lerp(1.0f, preset.handbrakeRearGrip, handbrakeInput);
        w->sidewaysFriction.stiffness = baseSideStiffness_[i] * grip;
        w->forwardFriction.stiffness = baseFwdStiffness_[i] * preset.forwardGrip;
    }
    body_->angularDamping = preset.angularDamping;
    bool grounded = false;
    for (WheelCollider* w : all) grounded = grounded || w->isGrounded();
    if (!grounded || speedKmh_ < 5) return;

    Vec3 v = body_->velocity();
    Vec3 w = body_->angularVelocity();
    const Transform& tr = transform();
    Vec3 up = tr.up(), fwd = tr.forward();
    // Steering helper: turn the velocity a little towards the heading.
    if (preset.steeringHelper > 0 && fwdKmh_ > 0) {
        Vec3 planar = v - up * glm::dot(v, up);
        float len = glm::length(planar);
        Vec3 heading = glm::normalize(fwd - up * glm::dot(fwd, up));
        float strength = preset.steeringHelper * drive.steeringHelperShare;
        float k = std::clamp(strength * dt * 2.5f, 0.0f, 1.0f);
        Vec3 turned = glm::normalize(glm::mix(planar / len, heading, k)) * len;
        // A helper, not a second set of tyres: it may bend the path by at most
        // a fifth of a g at full strength.
        Vec3 change = turned - planar;
        float most = 0.2f * 9.81f * strength * dt;
        if (glm::length(change) > most) change *= most / glm::length(change);
        body_->SetVelocity(planar + change + up * glm::dot(v, up));
    }
    // Traction helper: damp yaw the steering did not ask for.
    float yaw = glm::dot(w, up);
    // The yaw the steering asks for, but no more than the tyres can hold:
    // beyond that the car is sliding, whatever the wheel says.
    float vf = fwdKmh_ / 3.6f;
    float expected = vf * std::tan(steerSmoothed_ * kDeg2Rad) / Wheelbase();
    // A driver who lets the rear go (handbrake, power in a slide) asks for the rotation.
    float holdable = drive.tyreGripMu * std::max(preset.frontGrip, preset.rearGrip) * 1.1f * 9.81f /
                     std::max(2.0f, std::abs(vf)) * (1 + 4 * loose);
    expected = std::clamp(expected, -holdable, holdable);
    float excess = yaw - expected;
    if (preset.tractionHelper > 0) {
        float k = std::clamp(preset.tractionHelper * dt * 3, 0.0f, 1.0f);
        body_->SetAngularVelocity(w - up * (excess * k));
    }
    // ESP: brake single wheels against a spin.
    if (espEnabled && preset.esp && std::abs(excess) > 0.35f && speedKmh_ > 25) {
        brakes_.espActing = true;
        bool spinningRight = excess > 0;  // yawing right more than asked: brake the outer (left) front
        WheelCollider* target = spinningRight ? frontLeft : frontRight;
        if (target) target->brakeTorqueNm += brakeTorqueNm * 0.6f;
    }
}

void VehicleController::ApplyAeroAndAntiRoll() {
    Vec3 v = body_->velocity();
    float speed = glm::length(v);
    if (speed > 0.1f) {
        body_->AddForce(-v * speed * drive.dragNPerMs2);
        body_->AddForce(-transform().up() * drive.downforceNPerMs2 * speed * speed);
    }
    auto bar = [&](WheelCollider* l, WheelCollider* r) {
        if (!l || !r) return;
        float diff = (l->compression() - r->compression()) * std::max(0.05f, l->suspensionDistanceM);
        if (std::abs(diff) < 1e-5f) return;
        Vec3 up = transform().up();
        Vec3 f = up * (drive.antiRollN * diff / std::max(0.05f, l->suspensionDistanceM));
        // The more compressed side is held up, the other pulled down: less roll.
        if (l->isGrounded()) body_->AddForceAtPosition(f * 0.5f, l->transform().position());
        if (r->isGrounded()) body_->AddForceAtPosition(-f * 0.5f, r->transform().position());
    };
    bar(frontLeft, frontRight);
    bar(rearLeft, rearRight);
}

}  // namespace tt
