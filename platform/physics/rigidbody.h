// Rigid bodies: dynamic (moved by forces), kinematic (moved by the game,
// pushes dynamic bodies) or, without a Rigidbody, static colliders.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// Freezes, as bit flags.
enum RigidbodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // Authored before the first frame; later changes take effect at once.
    float massKg = 1.0f;
    float linearDamping = 0.0f;   // per second
    float angularDamping = 0.05f; // per second
    bool useGravity = true;

    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);

    // Centre of mass in the object's local space.
    Vec3 centerOfMass() const { return com_; }
    void SetCenterOfMass(const Vec3& local);

    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned flags);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 worldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);

    // Kinematic bodies: move to a pose by the next step, pushing what is in the way.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    struct Impl;
    Impl* impl() const { return impl_; }

private:
    friend class PhysicsWorld;
    Impl* impl_ = nullptr;
    bool kinematic_ = false;
    Vec3 com_{0, 0, 0};
    unsigned constraints_ = kFreezeNone;
};

}  // namespace tt
