// A joint with six motions (three linear, three angular), each locked,
// limited or free, holding this object's Rigidbody to a connected body (or to
// the world when none).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class Rigidbody;

enum class JointMotion { Locked = 0, Limited = 1, Free = 2 };

class ConfigurableJoint : public Component {
public:
    ~ConfigurableJoint() override;

    // Anchor in this object's local space; the connected anchor is taken where
    // the anchor is in the connected body when the joint is (re)connected.
    Vec3 anchor{0, 0, 0};

    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    float linearLimitM = 0.1f;          // ± for limited linear motions
    float lowAngularXLimitDeg = -20, highAngularXLimitDeg = 20;
    float angularYLimitDeg = 45;        // ± around Y
    float angularZLimitDeg = 20;        // ± around Z

    Rigidbody* connectedBody() const { return connected_; }
    void SetConnectedBody(Rigidbody* body);
    // Sets all six motions at once: the three linear and the three angular.
    void SetMotions(JointMotion linear, JointMotion angular);
    // Re-applies the motions and limits after changing the fields.
    void Apply();

    void Start() override;
    void OnDisable() override;
    void OnEnable() override;

    struct Impl;

private:
    friend class PhysicsWorld;
    void Rebuild();
    void Release();
    Rigidbody* connected_ = nullptr;
    Impl* impl_ = nullptr;
    bool started_ = false;
};

}  // namespace tt
