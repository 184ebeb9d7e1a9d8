// Building Bullet's objects from the components: a body's compound of its
// solid colliders, its rigid body (dynamic or kinematic), and the standalone
// objects of scenery and triggers.
#include <algorithm>

#include "platform/physics/physics_internal.h"

namespace tt {

namespace {

// The collider's centre in its body's centre-of-mass frame.
btTransform LocalToBody(Collider* c, Rigidbody* b) {
    const Transform& bt = b->transform();
    Vec3 worldCenter = c->transform().TransformPoint(c->center);
    Vec3 rel = glm::inverse(bt.rotation()) * (worldCenter - bt.position());
    Quat relRot = glm::inverse(bt.rotation()) * c->transform().rotation();
    return btTransform(ToBt(relRot), ToBt(rel - b->centerOfMass()));
}

}  // namespace

void PhysicsWorld::Impl::AttachCollider(Collider* c) {
    Collider::Impl* ci = c->impl_;
    Rigidbody* b = c->gameObject().GetComponentInParent<Rigidbody>();
    if (b && !b->impl_) b = nullptr;  // a disabled body does not carry it
    ci->body = b;
    ci->inWorld = true;
    if (b && !c->isTrigger) {
        b->impl_->solids.push_back(c);
        b->impl_->dirty = true;
        return;
    }
    MakeStandaloneObject(c, b);
    PlaceStandalone(c, b);
}

// Scenery is static; a trigger on a body is kinematic and follows it.
void PhysicsWorld::Impl::MakeStandaloneObject(Collider* c, Rigidbody* follows) {
    Collider::Impl* ci = c->impl_;
    btTriangleMesh* mesh = nullptr;
    ci->shape = BuildShape(c, mesh, false);
    ci->mesh.reset(mesh);
    ci->object = std::make_unique<btCollisionObject>();
    ci->object->setCollisionShape(ci->shape.get());
    ci->tag.collider = c;
    ci->tag.trigger = c->isTrigger;
    ci->object->setUserPointer(&ci->tag);
    ci->object->setFriction(c->friction);
    ci->object->setRestitution(c->bounciness);
    int flags = 0;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= follows ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    ci->object->setCollisionFlags(flags);
    if (follows) {
        ci->object->setActivationState(DISABLE_DEACTIVATION);
        follows->impl_->triggers.push_back(c);
        follows->impl_->dirty = true;  // its frame relative to the body is taken when the body builds
    }
}

void PhysicsWorld::Impl::PlaceStandalone(Collider* c, Rigidbody* follows) {
    Collider::Impl* ci = c->impl_;
    ci->lastWorld = c->transform().WorldMatrix();
    ci->object->setWorldTransform(ColliderPose(*c));
    world->addCollisionObject(ci->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Scenery sleeps: Bullet then leaves its bounds alone every step (we
    // update them ourselves when it is moved). Triggers are still tested.
    if (!follows) ci->object->setActivationState(ISLAND_SLEEPING);
    ci->lastPos = c->transform().localPosition;
    ci->lastRot = c->transform().localRotation;
    ci->lastScale = c->transform().localScale;
    standalone.push_back(c);
    if (!follows && !c->isStatic) watched.push_back(c);
}

void PhysicsWorld::Impl::BuildBody(Rigidbody* b) {
    Rigidbody::Impl* bi = b->impl_;
    if (bi->rb && bi->inWorld) world->removeRigidBody(bi->rb.get());
    bi->inWorld = false;
    BuildCompound(b);
    MakeRigidBody(b);
    SetUpMotion(b);
    bi->written = false;
    bi->dirty = false;
    WheelSolver::Refresh(*b);
    for (ConfigurableJoint* j : joints)
        if (j->connected_ == b || j->gameObject().GetComponent<Rigidbody>() == b) j->Rebuild();
}

// The body's solids become one compound in its centre-of-mass frame; its
// triggers take their frame in it too.
void PhysicsWorld::Impl::BuildCompound(Rigidbody* b) {
    Rigidbody::Impl* bi = b->impl_;
    for (Collider* c : bi->solids) {
        c->impl_->shape.reset();
        c->impl_->mesh.reset();
        c->impl_->parts.clear();
    }
    bi->compound = std::make_unique<btCompoundShape>(true, (int)bi->solids.size());
    for (Collider* c : bi->solids) {
        btTriangleMesh* mesh = nullptr;
        c->impl_->shape = BuildShape(c, mesh, true);
        c->impl_->mesh.reset(mesh);
        c->impl_->localToBody = LocalToBody(c, b);
        bi->compound->addChildShape(c->impl_->localToBody, c->impl_->shape.get());
    }
    for (Collider* c : bi->triggers) c->impl_->localToBody = LocalToBody(c, b);
}

// A new rigid body over the compound; a rebuilt one keeps its motion.
void PhysicsWorld::Impl::MakeRigidBody(Rigidbody* b) {
    Rigidbody::Impl* bi = b->impl_;
    bool kinematic = b->isKinematic();
    float mass = kinematic ? 0.0f : std::max(0.001f, b->massKg);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (bi->solids.empty()) {
            bi->placeholder = std::make_unique<btSphereShape>(0.5f);
            bi->placeholder->calculateLocalInertia(mass, inertia);
        } else {
            bi->compound->calculateLocalInertia(mass, inertia);
        }
    }
    btTransform pose = CentreOfMassPose(*b);
    btVector3 linVel(0, 0, 0), angVel(0, 0, 0);
    if (bi->rb) {
        linVel = bi->rb->getLinearVelocity();
        angVel = bi->rb->getAngularVelocity();
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, kinematic ? &bi->motion : nullptr, bi->compound.get(), inertia);
    bi->motion.pose = pose;
    info.m_startWorldTransform = pose;
    info.m_friction = bi->solids.empty() ? 0.6f : bi->solids.front()->friction;
    info.m_restitution = bi->solids.empty() ? 0.0f : bi->solids.front()->bounciness;
    bi->rb = std::make_unique<btRigidBody>(info);
    bi->rb->setUserPointer(&bi->tag);
    bi->rb->setDamping(std::clamp(b->linearDamping * 0.02f, 0.0f, 1.0f), std::clamp(b->angularDamping * 0.02f, 0.0f, 1.0f));
    if (!kinematic) {
        bi->rb->setLinearVelocity(linVel);
        bi->rb->setAngularVelocity(angVel);
    }
}

// Kinematic or dynamic, gravity, and the frozen axes; the body joins the world.
void PhysicsWorld::Impl::SetUpMotion(Rigidbody* b) {
    btRigidBody& rb = *b->impl_->rb;
    if (b->isKinematic()) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setSleepingThresholds(0.05f, 0.05f);
    }
    if (!b->useGravity) rb.setGravity(btVector3(0, 0, 0));
    world->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!b->useGravity) rb.setGravity(btVector3(0, 0, 0));  // addRigidBody sets the world's
    b->impl_->inWorld = true;
    unsigned f = b->constraints();
    rb.setLinearFactor(btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1, f & kFreezePositionZ ? 0 : 1));
    rb.setAngularFactor(btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1, f & kFreezeRotationZ ? 0 : 1));
}

}  // namespace tt
