// Configurable joints on Bullet's six-degree-of-freedom constraint. Each motion
// maps to a pair of limits: locked (0, 0), limited (−l, +l) or free (lo > hi).
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_internal.h"

namespace tt {

// Links a Rigidbody to a connected one through a Bullet constraint made from the component's
// fields. Start and OnEnable put the joint in the world's list and call Rebuild, which drops the
// old constraint, makes a new one at the bodies' current poses and ends in Apply. After a change
// of motions or limits Apply is enough, while a new connected body needs Rebuild. Release undoes
// the build, and OnDisable also takes the joint off the list.
struct ConfigurableJoint::Impl {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
};

namespace {
PhysicsWorld::Impl* WorldImpl() {
    auto* w = PhysicsWorld::Current();
    return w ? &w->impl() : nullptr;
}

// A limit of 0.1 gives (-0.1, 0.1); a negative one would come out with lo > hi and so mean free.
void Limits(JointMotion m, float limit, float& lo, float& hi) {
    lo = 1;
    hi = -1;
    switch (m) {
        case JointMotion::Locked: lo = hi = 0; break;
        case JointMotion::Limited: lo = -limit; hi = limit; break;
        case JointMotion::Free: lo = 1; hi = -1; break;
    }
}
}  // namespace

ConfigurableJoint::~ConfigurableJoint() { Release(); }

void ConfigurableJoint::Start() {
    started_ = true;
    if (auto* w = WorldImpl()) {
        // OnEnable runs Start again, so the search keeps the joint from being listed twice.
        if (std::find(w->joints.begin(), w->joints.end(), this) == w->joints.end()) w->joints.push_back(this);
    }
    Rebuild();
}

void ConfigurableJoint::OnEnable() {
    if (started_) Start();
}

void ConfigurableJoint::OnDisable() {
    Release();
    if (auto* w = WorldImpl()) std::erase(w->joints, this);
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    if (started_) Rebuild();
}

void ConfigurableJoint::SetMotions(JointMotion linear, JointMotion angular) {
    xMotion = yMotion = zMotion = linear;
    angularXMotion = angularYMotion = angularZMotion = angular;
    Apply();
}

void ConfigurableJoint::Apply() {
    if (!impl_ || !impl_->constraint) {
        // Rebuild calls Apply itself once the constraint exists, so the limits are set by that
        // inner call and this one just returns.
        if (started_) Rebuild();
        return;
    }
    auto* c = impl_->constraint.get();
    float lo = 0, hi = 0;
    JointMotion lin[3] = {xMotion, yMotion, zMotion};
    btVector3 llo, lhi;
    for (int i = 0; i < 3; ++i) {
        Limits(lin[i], linearLimitM, lo, hi);
        llo[i] = lo;
        lhi[i] = hi;
    }
    c->setLinearLowerLimit(llo);
    c->setLinearUpperLimit(lhi);
    btVector3 alo, ahi;
    // X has separate low and high limits, so the 1 passed here is never used: Limits only supplies
    // the locked or free pair. The default -20 and 20 degrees become about -0.35 and 0.35 radians.
    Limits(angularXMotion, 1, lo, hi);
    alo[0] = angularXMotion == JointMotion::Limited ? lowAngularXLimitDeg * kDeg2Rad : lo;
    ahi[0] = angularXMotion == JointMotion::Limited ? highAngularXLimitDeg * kDeg2Rad : hi;
    Limits(angularYMotion, angularYLimitDeg * kDeg2Rad, lo, hi);
    alo[1] = lo;
    ahi[1] = hi;
    Limits(angularZMotion, angularZLimitDeg * kDeg2Rad, lo, hi);
    alo[2] = lo;
    ahi[2] = hi;
    c->setAngularLowerLimit(alo);
    c->setAngularUpperLimit(ahi);
    if (auto* rb = &c->getRigidBodyA()) rb->activate(true);
    if (auto* rb = &c->getRigidBodyB()) rb->activate(true);
}

void ConfigurableJoint::Release() {
    if (!impl_) return;
    // Bullet's world keeps a plain pointer to the constraint, so it must be removed there before
    // it is deleted.
    if (impl_->constraint)
        if (auto* w = WorldImpl()) w->world->removeConstraint(impl_->constraint.get());
    delete impl_;
    impl_ = nullptr;
}

void ConfigurableJoint::Rebuild() {
    Release();
    auto* w = WorldImpl();
    if (!w || !isActiveAndEnabled()) return;
    Rigidbody* self = gameObject().GetComponent<Rigidbody>();
    if (!self || !self->impl()) {
        Log::Warn("joint on '" + gameObject().name + "' has no active Rigidbody");
        return;
    }
    if (self->impl()->dirty || (connected_ && connected_->impl() && connected_->impl()->dirty)) {
        w->structureDirty = true;
        w->Prepare();  // builds the bodies, which rebuild their joints
        // Prepare may have rebuilt this very joint; going on would overwrite impl_ and leave its
        // constraint in the world without an owner.
        if (impl_) return;
    }
    btRigidBody* a = self->impl()->rb.get();
    if (!a) return;
    btRigidBody* b = connected_ && connected_->impl() ? connected_->impl()->rb.get() : nullptr;
    // Frames: the anchor in A's centre-of-mass frame, and where it is now in B's.
    btTransform frameA(btQuaternion::getIdentity(), ToBt(anchor - self->centerOfMass()));
    // Taking the current pose means the joint starts without a pull. With A at (5, 0, 0),
    // unrotated, and frameA at (0, 1, 0), the anchor is at (5, 1, 0); an unrotated B at (5, 3, 0)
    // gets (0, -2, 0).
    btTransform anchorWorld = a->getWorldTransform() * frameA;
    impl_ = new Impl();
    if (b) {
        btTransform frameB = b->getWorldTransform().inverse() * anchorWorld;
        impl_->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, frameA, frameB);
    } else {
        impl_->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a, frameA);
        // Fixed to the world where the anchor is now.
        impl_->constraint->setFrames(frameA, anchorWorld);
    }
    w->world->addConstraint(impl_->constraint.get(), true);
    Apply();
}

}  // namespace tt
