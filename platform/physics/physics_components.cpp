// The component side of bodies and colliders: they join and leave the world
// with their object's activity; the world builds the Bullet objects lazily.
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_internal.h"

namespace tt {

namespace {
// Passes the enabling and disabling of colliders and bodies on to the physics world, and turns
// Rigidbody calls into Bullet calls. Changes that need a new Bullet body only mark it dirty; calls
// that need the Bullet body fetch it through Live, which has the world build what is outstanding
// first. Continuous forces and move targets are kept in impl_ for the coming step, while impulses
// and velocities go to Bullet at once. Collider ids start at 1 because a ColliderHandle uses 0 for
// none.
std::uint64_t gNextColliderId = 1;
// Holds each collider from constructor to destructor, enabled or not. As a local static it is
// ready even for a collider constructed during static initialisation.
std::unordered_map<std::uint64_t, Collider*>& LiveColliders() {
    static std::unordered_map<std::uint64_t, Collider*> m;
    return m;
}
PhysicsWorld::Impl* WorldImpl() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->impl() : nullptr;
}
}  // namespace

GameObject* PhysTag::object() const {
    if (body) return &body->gameObject();
    if (collider) return &collider->gameObject();
    return nullptr;
}

int PhysTag::layer() const {
    GameObject* o = object();
    // The mask keeps the result within 0 to 31, the range of layerMasks: layer 33 becomes 1.
    return o ? (o->layer & 31) : 0;
}

// ---- Collider ----

Collider::Collider() : id_(gNextColliderId++) { LiveColliders()[id_] = this; }

Collider::~Collider() {
    if (impl_)
        if (auto* w = WorldImpl()) w->RemoveCollider(this);
    // Erased last, so the id still resolves through ColliderById while the world lets the collider
    // go.
    LiveColliders().erase(id_);
}

void Collider::OnEnable() {
    if (auto* w = WorldImpl()) w->AddCollider(this);
}

void Collider::OnDisable() {
    if (auto* w = WorldImpl()) w->RemoveCollider(this);
}

void Collider::Refresh() {
    auto* w = WorldImpl();
    if (!w || !impl_) return;
    w->RemoveCollider(this);
    w->AddCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (impl_ && impl_->inWorld) return impl_->body;
    // Outside the world the hierarchy is searched instead. Only the nearest body counts: if that
    // one is disabled the result is null, even with an enabled body further up.
    Rigidbody* b = gameObject().GetComponentInParent<Rigidbody>();
    return b && b->enabled() ? b : nullptr;
}

Collider* ColliderHandle::get() const {
    if (!id_) return nullptr;
    auto& m = LiveColliders();
    auto it = m.find(id_);
    if (it == m.end() || it->second->destroyed()) return nullptr;
    // Destroying a parent takes the collider with it, so one flagged ancestor is enough to make
    // the handle empty.
    for (const GameObject* o = &it->second->gameObject(); o; o = o->parent())
        if (o->destroyed()) return nullptr;  // going at the end of this frame
    return it->second;
}

Collider* ColliderById(std::uint64_t id) {
    auto& m = LiveColliders();
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}

GameObject* Collision::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

// ---- Rigidbody ----

Rigidbody::~Rigidbody() {
    if (impl_)
        if (auto* w = WorldImpl()) w->RemoveBody(this);
}

void Rigidbody::Awake() {}

void Rigidbody::OnEnable() {
    if (auto* w = WorldImpl()) w->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (auto* w = WorldImpl()) w->RemoveBody(this);
}

namespace {
// Gives the up-to-date Bullet body, or null when the Rigidbody has none. Prepare can replace the
// body, so fetch the pointer anew in each call rather than storing it.
btRigidBody* Live(const Rigidbody* b) {
    if (!b->impl()) return nullptr;
    if (b->impl()->dirty)
        if (auto* w = WorldImpl()) w->Prepare();
    return b->impl()->rb.get();
}
}  // namespace

void Rigidbody::SetKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (impl_) {
        impl_->dirty = true;
        if (auto* w = WorldImpl()) w->structureDirty = true;
    }
}

// Bullet puts a body's origin at its centre of mass and the child shapes are placed relative to
// it, so moving the centre means a rebuild, not a simple setter.
void Rigidbody::SetCenterOfMass(const Vec3& local) {
    com_ = local;
    if (impl_) {
        impl_->dirty = true;
        if (auto* w = WorldImpl()) w->structureDirty = true;
    }
}

void Rigidbody::SetConstraints(unsigned flags) {
    constraints_ = flags;
    if (auto* rb = Live(this)) {
        // A factor of 0 blocks an axis and 1 leaves it free: kFreezePositionY alone gives (1, 0,
        // 1). This needs no rebuild.
        rb->setLinearFactor(btVector3(flags & kFreezePositionX ? 0 : 1, flags & kFreezePositionY ? 0 : 1,
                                      flags & kFreezePositionZ ? 0 : 1));
        rb->setAngularFactor(btVector3(flags & kFreezeRotationX ? 0 : 1, flags & kFreezeRotationY ? 0 : 1,
                                       flags & kFreezeRotationZ ? 0 : 1));
    }
}

Vec3 Rigidbody::velocity() const {
    auto* rb = Live(this);
    return rb ? FromBt(rb->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (auto* rb = Live(this)) {
        rb->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, so a real velocity must wake it; setting zero lets
        // it sleep on.
        if (glm::dot(v, v) > 0) rb->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    auto* rb = Live(this);
    return rb ? FromBt(rb->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (auto* rb = Live(this)) {
        rb->setAngularVelocity(ToBt(w));
        if (glm::dot(w, w) > 0) rb->activate(true);
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    auto* rb = Live(this);
    return rb ? FromBt(rb->getCenterOfMassPosition()) : transform().TransformPoint(com_);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
    auto* rb = Live(this);
    // Bullet wants the offset from the centre of mass, in world axes, and returns v + w × r. With
    // v (1, 0, 0), w (0, 2, 0) and r (0, 0, 1) the result is (3, 0, 0).
    return rb ? FromBt(rb->getVelocityInLocalPoint(ToBt(p) - rb->getCenterOfMassPosition())) : Vec3(0);
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    auto* rb = Live(this);
    if (!rb || kinematic_) return;
    rb->activate(true);
    // The two mass-independent modes are multiplied by the mass so that Bullet's division cancels
    // it: at 1200 kg an acceleration of 2 is stored as a force of 2400. A mass of zero or less
    // counts as 1.
    float m = massKg > 0 ? massKg : 1;
    switch (mode) {
        case ForceMode::Force: impl_->force += ToBt(f); break;
        case ForceMode::Acceleration: impl_->force += ToBt(f * m); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange: rb->applyCentralImpulse(ToBt(f * m)); break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) { AddForce(transform().TransformDirection(f), mode); }

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    auto* rb = Live(this);
    if (!rb || kinematic_) return;
    rb->activate(true);
    // The arm is fixed at the time of the call, so a stored force keeps this offset even if the
    // body moves before the step.
    btVector3 rel = ToBt(p) - rb->getCenterOfMassPosition();
    if (mode == ForceMode::Force) impl_->forcesAt.push_back({ToBt(f), rel});
    else if (mode == ForceMode::Impulse) rb->applyImpulse(ToBt(f), rel);
    else {
        float m = massKg > 0 ? massKg : 1;
        if (mode == ForceMode::Acceleration) impl_->forcesAt.push_back({ToBt(f * m), rel});
        else rb->applyImpulse(ToBt(f * m), rel);
    }
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    auto* rb = Live(this);
    if (!rb || kinematic_) return;
    rb->activate(true);
    if (mode == ForceMode::Force) impl_->torque += ToBt(t);
    else if (mode == ForceMode::Impulse) rb->applyTorqueImpulse(ToBt(t));
    else {
        // Acceleration-style modes ignore the inertia: scale by it.
        btVector3 scaled = rb->getInvInertiaTensorWorld().inverse() * ToBt(t);
        if (mode == ForceMode::Acceleration) impl_->torque += scaled;
        else rb->applyTorqueImpulse(scaled);
    }
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (!Live(this)) return;
    if (!impl_->hasMoveTarget) impl_->moveTarget = impl_->rb->getWorldTransform();
    Quat r = impl_->hasMoveTarget ? FromBt(impl_->moveTarget.getRotation()) : transform().rotation();
    // The target is the pose of the centre of mass, while p is the object's origin. With p (10, 0,
    // 0), com_ (0, 0.5, 0) and no rotation, it becomes (10, 0.5, 0).
    impl_->moveTarget.setOrigin(ToBt(p + r * com_));
    impl_->hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!Live(this)) return;
    // Recovers the object's origin from an earlier target, so MovePosition and MoveRotation can be
    // combined in one step. It must be read before the old rotation is overwritten below.
    Vec3 pos = impl_->hasMoveTarget ? FromBt(impl_->moveTarget.getOrigin()) - FromBt(impl_->moveTarget.getRotation()) * com_
                                    : transform().position();
    impl_->moveTarget.setRotation(ToBt(q));
    impl_->moveTarget.setOrigin(ToBt(pos + q * com_));
    impl_->hasMoveTarget = true;
}

void Rigidbody::Sleep() {
    if (auto* rb = Live(this)) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        // A body set never to deactivate is only stopped. Forces still waiting are dropped as
        // well, or the next step would push the body again.
        if (rb->getActivationState() != DISABLE_DEACTIVATION) rb->setActivationState(ISLAND_SLEEPING);
        impl_->force.setZero();
        impl_->torque.setZero();
        impl_->forcesAt.clear();
    }
}

void Rigidbody::WakeUp() {
    if (auto* rb = Live(this)) rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    auto* rb = Live(this);
    // A body that Bullet merely wants to deactivate still counts as awake, and one without a
    // Bullet body is reported as not sleeping.
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace tt
