// The physics world: Bullet set-up, building bodies from their colliders,
// stepping with sub-steps, and syncing transforms both ways.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_internal.h"

namespace tt {

namespace {
PhysicsWorld* gWorld = nullptr;

// Whether a trigger listens to the layer of what it meets (solids hear all).
bool Hears(const PhysTag& self, const PhysTag& other) {
    return !self.trigger || !self.collider || (self.collider->triggerLayers & LayerBit(other.layer())) != 0;
}

// Bodies pass each other by the layer matrix; triggers only meet solids.
struct LayerFilter : btOverlapFilterCallback {
    const std::uint32_t* masks;
    explicit LayerFilter(const std::uint32_t* m) : masks(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* t0 = static_cast<PhysTag*>(o0->getUserPointer());
        auto* t1 = static_cast<PhysTag*>(o1->getUserPointer());
        if (!t0 || !t1) return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0;
        if (t0->trigger && t1->trigger) return false;
        if (!Hears(*t0, *t1) || !Hears(*t1, *t0)) return false;
        Rigidbody* b0 = t0->body ? t0->body : (t0->collider ? t0->collider->impl()->body : nullptr);
        Rigidbody* b1 = t1->body ? t1->body : (t1->collider ? t1->collider->impl()->body : nullptr);
        if (b0 && b0 == b1) return false;
        if (!b0 && !b1) return false;  // nothing here moves
        if ((t0->trigger && !b1) || (t1->trigger && !b0)) return false;  // a trigger against the scenery
        return (masks[t0->layer()] & LayerBit(t1->layer())) != 0;
    }
};

// Triggers are tested even against sleeping or kinematic bodies.
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        auto* ta = static_cast<PhysTag*>(a->getUserPointer());
        auto* tb = static_cast<PhysTag*>(b->getUserPointer());
        if ((ta && ta->trigger) || (tb && tb->trigger)) return true;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

std::unique_ptr<btCollisionShape> BuildShape(Collider* c, btTriangleMesh*& meshOut, bool dynamicBody) {
    Vec3 s = glm::abs(c->transform().lossyScale());
    if (auto* b = dynamic_cast<BoxCollider*>(c))
        return std::make_unique<btBoxShape>(ToBt(glm::max(b->size * s * 0.5f, Vec3(0.001f))));
    if (auto* sp = dynamic_cast<SphereCollider*>(c))
        return std::make_unique<btSphereShape>(std::max(0.001f, sp->radius * std::max({s.x, s.y, s.z})));
    if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        int d = std::clamp(cap->direction, 0, 2);
        float rs = d == 0 ? std::max(s.y, s.z) : d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float r = std::max(0.001f, cap->radius * rs);
        float h = std::max(0.0f, cap->height * s[d] - 2 * r);
        if (d == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    if (auto* g = dynamic_cast<StaticGeometryCollider*>(c)) return BuildStaticGeometry(*g, s, dynamicBody, meshOut, c->impl()->parts);
    if (auto* m = dynamic_cast<MeshCollider*>(c)) {
        if (m->vertices.empty()) {
            Log::Warn("mesh collider on '" + c->gameObject().name + "' has no vertices");
            return std::make_unique<btSphereShape>(0.001f);
        }
        bool convex = m->convex || m->indices.size() < 3;
        if (!convex && dynamicBody) {
            Log::Warn("mesh collider on '" + c->gameObject().name + "' moves with a body: using its convex hull");
            convex = true;
        }
        if (convex) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vec3& v : m->vertices) hull->addPoint(ToBt(v * s), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            return hull;
        }
        auto* mesh = new btTriangleMesh(true, false);
        for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            auto at = [&](std::uint32_t k) { return ToBt(m->vertices[std::min<std::size_t>(k, m->vertices.size() - 1)] * s); };
            mesh->addTriangle(at(m->indices[i]), at(m->indices[i + 1]), at(m->indices[i + 2]), false);
        }
        meshOut = mesh;
        return std::make_unique<btBvhTriangleMeshShape>(mesh, true);
    }
    return std::make_unique<btSphereShape>(0.001f);
}

btTransform WorldPose(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// The collider's centre in its body's centre-of-mass frame.
btTransform LocalToBody(Collider* c, Rigidbody* b) {
    const Transform& bt = b->transform();
    Vec3 worldCenter = c->transform().TransformPoint(c->center);
    Vec3 rel = glm::inverse(bt.rotation()) * (worldCenter - bt.position());
    Quat relRot = glm::inverse(bt.rotation()) * c->transform().rotation();
    return btTransform(ToBt(relRot), ToBt(rel - b->centerOfMass()));
}
}  // namespace

PhysicsWorld* PhysicsWorld::Current() { return gWorld; }

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
    assert(!gWorld && "one physics world at a time");
    gWorld = this;
    engine.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    impl_->engine.RemoveSystem(this);
    impl_->Clear();
    gWorld = nullptr;
}

void PhysicsWorld::OnFixedStep(float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.Prepare();
    w.SyncIn();
    int n = std::max(1, (int)std::lround(dt * subStepsPerSecond));
    float h = dt / n;
    for (int i = 0; i < n; ++i) w.SubStep(h);
    w.SyncOut();
    w.CollectEvents();
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
    // Components have left through OnDisable; catch any that never were enabled.
    for (auto& c : object.components()) {
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->impl()) impl_->RemoveCollider(col);
        if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->impl()) impl_->RemoveBody(b);
        if (auto* wc = dynamic_cast<WheelCollider*>(c.get())) impl_->RemoveWheel(wc);
    }
}

void PhysicsWorld::OnSceneUnloaded() {
    // Pairs whose colliders went with the scene are dropped without events.
    auto dead = [](const Impl::Pair& p) { return !ColliderHandle::FromId(p.first) || !ColliderHandle::FromId(p.second); };
    std::erase_if(impl_->triggerPairs, dead);
    std::erase_if(impl_->contactPairs, dead);
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

// ---- Impl ----

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    for (auto& m : layerMasks) m = kAllLayers;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<LayerFilter>(layerMasks);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
}

PhysicsWorld::Impl::~Impl() = default;

void PhysicsWorld::Impl::Clear() {
    for (ConfigurableJoint* j : std::vector<ConfigurableJoint*>(joints)) j->Release();
    joints.clear();
    for (Collider* c : std::vector<Collider*>(colliders)) RemoveCollider(c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies)) RemoveBody(b);
    for (auto* wc : wheels) wc->body_ = nullptr;
    wheels.clear();
}

void PhysicsWorld::Impl::AddCollider(Collider* c) {
    if (c->impl_) return;
    c->impl_ = new Collider::Impl();
    c->impl_->self = c;
    colliders.push_back(c);
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c) {
    if (!c->impl_) return;
    DetachCollider(c);
    std::erase(colliders, c);
    delete c->impl_;
    c->impl_ = nullptr;
    ExitPairsOf(c->id());
}

void PhysicsWorld::Impl::AddBody(Rigidbody* b) {
    if (b->impl_) return;
    b->impl_ = new Rigidbody::Impl();
    b->impl_->self = b;
    b->impl_->tag.body = b;
    bodies.push_back(b);
    // Colliders below it that stood alone now belong to it.
    for (Collider* c : b->gameObject().GetComponentsInChildren<Collider>(true))
        if (c->impl_ && c->impl_->inWorld) DetachCollider(c);
    for (WheelCollider* w : b->gameObject().GetComponentsInChildren<WheelCollider>(true)) w->body_ = nullptr;
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* b) {
    Rigidbody::Impl* bi = b->impl_;
    if (!bi) return;
    for (Collider* c : std::vector<Collider*>(bi->solids)) DetachCollider(c);
    for (Collider* c : std::vector<Collider*>(bi->triggers)) DetachCollider(c);
    for (WheelCollider* w : bi->wheels) w->body_ = nullptr;
    for (ConfigurableJoint* j : joints)
        if (j->connected_ == b || j->gameObject().GetComponent<Rigidbody>() == b) j->Release();
    if (bi->rb && bi->inWorld) world->removeRigidBody(bi->rb.get());
    std::erase(bodies, b);
    delete bi;
    b->impl_ = nullptr;
    structureDirty = true;
}

void PhysicsWorld::Impl::AddWheel(WheelCollider* w) {
    if (std::find(wheels.begin(), wheels.end(), w) == wheels.end()) wheels.push_back(w);
    w->body_ = nullptr;
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveWheel(WheelCollider* w) {
    if (w->body_ && w->body_->impl_) std::erase(w->body_->impl_->wheels, w);
    w->body_ = nullptr;
    std::erase(wheels, w);
}

void PhysicsWorld::Impl::DetachCollider(Collider* c) {
    Collider::Impl* ci = c->impl_;
    if (!ci || !ci->inWorld) return;
    if (ci->object) {
        world->removeCollisionObject(ci->object.get());
        std::erase(standalone, c);
        if (!ci->body) std::erase(watched, c);
        if (ci->body && ci->body->impl_) std::erase(ci->body->impl_->triggers, c);
    } else if (ci->body && ci->body->impl_) {
        std::erase(ci->body->impl_->solids, c);
        ci->body->impl_->dirty = true;
    }
    ci->object.reset();
    ci->shape.reset();
    ci->mesh.reset();
    ci->parts.clear();
    ci->body = nullptr;
    ci->inWorld = false;
    structureDirty = true;
}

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
    flags |= b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    ci->object->setCollisionFlags(flags);
    if (b) {
        ci->object->setActivationState(DISABLE_DEACTIVATION);
        b->impl_->triggers.push_back(c);
        b->impl_->dirty = true;  // its frame relative to the body is taken when the body builds
    }
    Mat4 m = c->transform().WorldMatrix();
    ci->lastWorld = m;
    btTransform pose = WorldPose(c->transform());
    pose.setOrigin(ToBt(c->transform().TransformPoint(c->center)));
    ci->object->setWorldTransform(pose);
    world->addCollisionObject(ci->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Scenery sleeps: Bullet then leaves its bounds alone every step (we
    // update them ourselves when it is moved). Triggers are still tested.
    if (!b) ci->object->setActivationState(ISLAND_SLEEPING);
    ci->lastPos = c->transform().localPosition;
    ci->lastRot = c->transform().localRotation;
    ci->lastScale = c->transform().localScale;
    standalone.push_back(c);
    if (!b && !c->isStatic) watched.push_back(c);
}

void PhysicsWorld::Impl::BuildBody(Rigidbody* b) {
    Rigidbody::Impl* bi = b->impl_;
    if (bi->rb && bi->inWorld) world->removeRigidBody(bi->rb.get());
    bi->inWorld = false;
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
    btTransform pose = WorldPose(b->transform());
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(b->centerOfMass()));
    btVector3 linVel(0, 0, 0), angVel(0, 0, 0);
    if (bi->rb) {
        linVel = bi->rb->getLinearVelocity();
        angVel = bi->rb->getAngularVelocity();
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, kinematic ? &bi->motion : nullptr, bi->compound.get(), inertia);
    bi->motion.pose = pose;
    info.m_startWorldTransform = pose;
    float friction = bi->solids.empty() ? 0.6f : bi->solids.front()->friction;
    info.m_friction = friction;
    info.m_restitution = bi->solids.empty() ? 0.0f : bi->solids.front()->bounciness;
    bi->rb = std::make_unique<btRigidBody>(info);
    bi->rb->setUserPointer(&bi->tag);
    bi->rb->setDamping(std::clamp(b->linearDamping * 0.02f, 0.0f, 1.0f), std::clamp(b->angularDamping * 0.02f, 0.0f, 1.0f));
    if (kinematic) {
        bi->rb->setCollisionFlags(bi->rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        bi->rb->setActivationState(DISABLE_DEACTIVATION);
    } else {
        bi->rb->setLinearVelocity(linVel);
        bi->rb->setAngularVelocity(angVel);
        bi->rb->setSleepingThresholds(0.05f, 0.05f);
    }
    if (!b->useGravity) bi->rb->setGravity(btVector3(0, 0, 0));
    world->addRigidBody(bi->rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!b->useGravity) bi->rb->setGravity(btVector3(0, 0, 0));  // addRigidBody sets the world's
    bi->inWorld = true;
    unsigned f = b->constraints();
    bi->rb->setLinearFactor(btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1, f & kFreezePositionZ ? 0 : 1));
    bi->rb->setAngularFactor(btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1, f & kFreezeRotationZ ? 0 : 1));
    bi->written = false;
    bi->dirty = false;
    WheelSolver::Refresh(*b);
    for (ConfigurableJoint* j : joints)
        if (j->connected_ == b || j->gameObject().GetComponent<Rigidbody>() == b) j->Rebuild();
}

void PhysicsWorld::Impl::Prepare() {
    if (!structureDirty) return;
    structureDirty = false;
    for (Collider* c : colliders)
        if (!c->impl_->inWorld) AttachCollider(c);
    for (Rigidbody* b : bodies)
        if (b->impl_->dirty) BuildBody(b);
    for (WheelCollider* w : wheels) {
        if (w->body_) continue;
        Rigidbody* b = w->gameObject().GetComponentInParent<Rigidbody>();
        if (!b || !b->impl_) continue;
        w->body_ = b;
        b->impl_->wheels.push_back(w);
        WheelSolver::Refresh(*b);
    }
}

void PhysicsWorld::Impl::SyncIn() {
    for (Rigidbody* b : bodies) {
        Rigidbody::Impl* bi = b->impl_;
        btRigidBody* rb = bi->rb.get();
        if (!rb) continue;
        const Transform& t = b->transform();
        if (b->isKinematic()) {
            btTransform pose;
            if (bi->hasMoveTarget) pose = bi->moveTarget;
            else {
                pose = WorldPose(t);
                pose.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(b->centerOfMass()));
            }
            bi->motion.pose = pose;
            continue;
        }
        bi->prevLin = rb->getLinearVelocity();
        bi->prevAng = rb->getAngularVelocity();
        Vec3 p = t.position();
        Quat q = t.rotation();
        bool moved = !bi->written || glm::length(p - bi->writtenPos) > 1e-4f ||
                     std::abs(glm::dot(q, bi->writtenRot)) < 1 - 1e-6f;
        if (moved) {
            // The game placed the body: take the new pose, keep the motion.
            btTransform pose(ToBt(q), ToBt(p + q * b->centerOfMass()));
            rb->setWorldTransform(pose);
            rb->setInterpolationWorldTransform(pose);
            world->updateSingleAabb(rb);
            if (bi->written) rb->activate(true);
        }
        if (!bi->wheels.empty()) WheelSolver::Refresh(*b);
    }
    // Only what the game may move; colliders on a body follow it in each sub-step.
    for (Collider* c : watched) {
        Collider::Impl* ci = c->impl_;
        const Transform& t = c->transform();
        // A root object is checked by its own numbers; a child by its world matrix.
        if (!t.parent()) {
            if (t.localPosition == ci->lastPos && t.localRotation == ci->lastRot && t.localScale == ci->lastScale) continue;
            ci->lastPos = t.localPosition;
            ci->lastRot = t.localRotation;
            ci->lastScale = t.localScale;
        } else {
            Mat4 m = t.WorldMatrix();
            if (m == ci->lastWorld) continue;
            ci->lastWorld = m;
        }
        btTransform pose = WorldPose(c->transform());
        pose.setOrigin(ToBt(c->transform().TransformPoint(c->center)));
        ci->object->setWorldTransform(pose);
        world->updateSingleAabb(ci->object.get());
    }
}

void PhysicsWorld::Impl::PreTick(float h) {
    for (Rigidbody* b : bodies) {
        Rigidbody::Impl* bi = b->impl_;
        btRigidBody* rb = bi->rb.get();
        if (!rb) continue;
        if (!b->isKinematic()) {
            if (!bi->force.isZero()) rb->applyCentralForce(bi->force);
            if (!bi->torque.isZero()) rb->applyTorque(bi->torque);
            for (auto& f : bi->forcesAt) rb->applyForce(f.force, f.at);
            if (!bi->wheels.empty()) WheelSolver::Solve(*world, *b, h);
        }
        for (Collider* c : bi->triggers) {
            c->impl_->object->setWorldTransform(rb->getWorldTransform() * c->impl_->localToBody);
        }
    }
}

void PhysicsWorld::Impl::SubStep(float h) {
    PreTick(h);
    world->stepSimulation(h, 0, h);
}

void PhysicsWorld::Impl::SyncOut() {
    for (Rigidbody* b : bodies) {
        Rigidbody::Impl* bi = b->impl_;
        btRigidBody* rb = bi->rb.get();
        if (!rb) continue;
        bi->force.setZero();
        bi->torque.setZero();
        bi->forcesAt.clear();
        Transform& t = b->transform();
        if (b->isKinematic()) {
            if (bi->hasMoveTarget) {
                btTransform pose = bi->moveTarget;
                Quat q = FromBt(pose.getRotation());
                t.SetRotation(q);
                t.SetPosition(FromBt(pose.getOrigin()) - q * b->centerOfMass());
                bi->hasMoveTarget = false;
            }
            continue;
        }
        const btTransform& pose = rb->getWorldTransform();
        Quat q = FromBt(pose.getRotation());
        t.SetRotation(q);
        t.SetPosition(FromBt(pose.getOrigin()) - q * b->centerOfMass());
        bi->writtenPos = t.position();
        bi->writtenRot = t.rotation();
        bi->written = true;
    }
}

// ---- layers ----

Vec3 Physics::gravity() {
    auto* w = PhysicsWorld::Current();
    return w ? FromBt(w->impl().world->getGravity()) : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& g) {
    if (auto* w = PhysicsWorld::Current()) w->impl().world->setGravity(ToBt(g));
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    auto* w = PhysicsWorld::Current();
    if (!w || a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = w->impl().layerMasks;
    if (ignore) {
        m[a] &= ~LayerBit(b);
        m[b] &= ~LayerBit(a);
    } else {
        m[a] |= LayerBit(b);
        m[b] |= LayerBit(a);
    }
    // Drop pairs the new rule forbids; the broadphase finds allowed ones again.
    struct Drop : btOverlapCallback {
        btOverlapFilterCallback* filter;
        bool processOverlap(btBroadphasePair& pair) override {
            return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } drop;
    drop.filter = w->impl().filter.get();
    auto& impl = w->impl();
    impl.world->getPairCache()->processAllOverlappingPairs(&drop, impl.dispatcher.get());
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    auto* w = PhysicsWorld::Current();
    if (!w || a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (w->impl().layerMasks[a] & LayerBit(b)) == 0;
}

}  // namespace tt
