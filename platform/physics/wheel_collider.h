// A wheel: a suspension ray with a spring and damper, and a tyre that turns
// motor and brake torque into grip on the ground. The wheel sits on an object
// under a Rigidbody; the object's position is the top of the suspension
// travel, the wheel hangs along the object's down axis.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace tt {

class Rigidbody;

// Grip against slip: rises to the extremum, then falls off to the asymptote.
// Slip is the slip ratio (forward) or the slip angle in radians (sideways).
struct WheelFrictionCurve {
    float extremumSlip = 0.12f;
    float extremumValue = 1.0f;   // friction coefficient at the peak
    float asymptoteSlip = 0.6f;
    float asymptoteValue = 0.75f;
    float stiffness = 1.0f;       // scales the whole curve (surface and handling)
    float Evaluate(float slip) const;  // |slip| in, coefficient out
};

struct WheelHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;         // suspension force, N
    float forwardSlip = 0;   // slip ratio
    float sidewaysSlip = 0;  // slip angle, radians; positive when sliding to the right
    class Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    float radiusM = 0.34f;
    float massKg = 20.0f;
    float suspensionDistanceM = 0.2f;  // travel below the mount point
    float springHz = 1.6f;             // natural frequency of the sprung corner
    float dampingRatio = 0.45f;
    float targetPosition = 0.5f;       // 0 = fully extended … 1 = fully compressed at rest
    float motorTorqueNm = 0;           // positive drives forward
    float brakeTorqueNm = 0;
    // Anti-lock: while braking, the wheel is never slowed past this slip ratio
    // (0 = off). It acts within every sub-step, so the wheel neither locks nor
    // pulses; below a walking pace it lets the wheel stop, as real systems do.
    float antiLockSlip = 0;
    // Traction control, the same way round: under drive the wheel never spins
    // past this slip ratio (0 = off).
    float tractionSlip = 0;
    float steerAngleDeg = 0;           // positive turns right
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.14f, 1.0f, 0.5f, 0.8f, 1.0f};
    std::uint32_t layerMask = kAllLayers;

    bool isGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const;
    float rpm() const;                   // signed, positive rolling forward
    float angularVelocity() const { return omega_; }  // rad/s
    float compression() const { return compression_; }  // 0 … 1 of the travel
    bool antiLockActing() const { return antiLockActing_; }  // in the last sub-step
    bool tractionActing() const { return tractionActing_; }
    // World pose of the wheel's centre, turned by steer and roll.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WheelSolver;
    friend class PhysicsWorld;
    Rigidbody* body_ = nullptr;
    bool grounded_ = false;
    bool antiLockActing_ = false;
    bool tractionActing_ = false;
    WheelHit hit_{};
    float omega_ = 0;       // wheel spin, rad/s
    float rollAngle_ = 0;   // radians, for the pose
    float compression_ = 0;
    float lastLength_ = -1;
    float sprungMassKg_ = 0;
    Vec3 mountPos_{0, 0, 0};     // in the body's centre-of-mass frame
    Quat mountRot_{1, 0, 0, 0};
    float radiusScaled_ = 0.34f;
    float length_ = 0;           // current suspension length
    bool solvedOnce_ = false;
    float lastSteer_ = 0;
};

}  // namespace tt
