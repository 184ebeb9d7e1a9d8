// The physics world: Bullet set-up, the components joining and leaving it,
// stepping with sub-steps, and syncing transforms both ways.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace tt {

namespace {
// Runs the one physics world and keeps it in step with the game's objects. Components join and
// leave through the Add and Remove methods, which mostly record the change and set structureDirty;
// Prepare later does the attaching and rebuilding in one go. Step then copies game transforms in,
// runs the sub-steps, writes poses back and collects events, in that order. The static Physics
// functions reach the current world through this pointer.
PhysicsWorld* gWorld = nullptr;
}  // namespace

PhysicsWorld* PhysicsWorld::Current() { return gWorld; }

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
    assert(!gWorld && "one physics world at a time");
    gWorld = this;
    engine.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Leaves the engine before the teardown, so no step can reach a half-cleared world.
    impl_->engine.RemoveSystem(this);
    impl_->Clear();
    gWorld = nullptr;
}

void PhysicsWorld::OnFixedStep(float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.Prepare();
    w.SyncIn();
    // Rounds to the nearest whole number of sub-steps, with at least one. At 240 per second, a dt
    // of 0.02 gives 4.8, so 5 sub-steps of 0.004 that together cover the full dt.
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

// Pairs are stored as ids, so a destroyed collider shows up as an id that no longer resolves, and
// no dead pointer is touched.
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
    dispatcher = MakeDispatcher(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounds of active objects only, which is why SyncIn calls
    // updateSingleAabb for what it moves itself.
    world->setForceUpdateAllAabbs(false);
    filter = MakeLayerFilter(layerMasks);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
}

PhysicsWorld::Impl::~Impl() = default;

void PhysicsWorld::Impl::Clear() {
    // Joints go first, while the bodies they connect still exist. The loops run over copies
    // because the Remove calls erase from these lists.
    for (ConfigurableJoint* j : std::vector<ConfigurableJoint*>(joints)) j->Release();
    joints.clear();
    for (Collider* c : std::vector<Collider*>(colliders)) RemoveCollider(c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies)) RemoveBody(b);
    for (auto* wc : wheels) wc->body_ = nullptr;
    wheels.clear();
}

// Adding twice does nothing. The shape is not built here but in the next Prepare, when the
// collider's body can be known.
void PhysicsWorld::Impl::AddCollider(Collider* c) {
    if (c->impl_) return;
    c->impl_ = new Collider::Impl();
    c->impl_->self = c;
    colliders.push_back(c);
    structureDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c) {
    if (!c->impl_) return;
    // Detaching needs `impl_`, so it comes before the delete.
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
    // Detaching erases from these lists, hence the copies. The colliders stay registered and are
    // attached again, without this body, in the next Prepare.
    for (Collider* c : std::vector<Collider*>(bi->solids)) DetachCollider(c);
    for (Collider* c : std::vector<Collider*>(bi->triggers)) DetachCollider(c);
    for (WheelCollider* w : bi->wheels) w->body_ = nullptr;
    // Covers joints on this body and joints that name it as the other end, before the rigid body
    // they act on is removed and freed.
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
    // A collider with its own collision object stands alone or is a trigger. The other case is a
    // solid that is part of its body's shape, where the body is marked for rebuilding.
    if (ci->object) {
        world->removeCollisionObject(ci->object.get());
        std::erase(standalone, c);
        if (!ci->body) std::erase(watched, c);
        if (ci->body && ci->body->impl_) std::erase(ci->body->impl_->triggers, c);
    } else if (ci->body && ci->body->impl_) {
        std::erase(ci->body->impl_->solids, c);
        ci->body->impl_->dirty = true;
    }
    // The object points at the shape and the shape at the mesh, so they are freed in that order,
    // after the object has left the world.
    ci->object.reset();
    ci->shape.reset();
    ci->mesh.reset();
    ci->parts.clear();
    ci->body = nullptr;
    ci->inWorld = false;
    structureDirty = true;
}

void PhysicsWorld::Impl::Prepare() {
    if (!structureDirty) return;
    // Cleared before the work, so a change made during it sets the flag again and is handled by
    // the next call.
    structureDirty = false;
    for (Collider* c : colliders)
        if (!c->impl_->inWorld) AttachCollider(c);
    for (Rigidbody* b : bodies)
        if (b->impl_->dirty) BuildBody(b);
    for (WheelCollider* w : wheels) {
        if (w->body_) continue;
        Rigidbody* b = w->gameObject().GetComponentInParent<Rigidbody>();
        // A wheel without a registered body stays unbound and is tried again after the next
        // structural change.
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
            // A kinematic body goes to its requested target if there is one and otherwise follows
            // its transform.
            bi->motion.pose = bi->hasMoveTarget ? bi->moveTarget : CentreOfMassPose(*b);
            continue;
        }
        bi->prevLin = rb->getLinearVelocity();
        bi->prevAng = rb->getAngularVelocity();
        Vec3 p = t.position();
        Quat q = t.rotation();
        // Compares with what SyncOut last wrote, so a difference means the game moved the object.
        // The absolute value is needed because q and -q are the same rotation.
        bool moved = !bi->written || glm::length(p - bi->writtenPos) > 1e-4f ||
                     std::abs(glm::dot(q, bi->writtenRot)) < 1 - 1e-6f;
        if (moved) {
            // The game placed the body: take the new pose, keep the motion.
            btTransform pose(ToBt(q), ToBt(p + q * b->centerOfMass()));
            rb->setWorldTransform(pose);
            rb->setInterpolationWorldTransform(pose);
            world->updateSingleAabb(rb);
            // Wakes a sleeping body that was moved, but not on the first sync, which merely places
            // it.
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
        ci->object->setWorldTransform(ColliderPose(*c));
        world->updateSingleAabb(ci->object.get());
    }
}

// Runs before each sub-step, because Bullet clears applied forces at the end of stepSimulation.
// Applying them again makes a force act over the whole step.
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
            // Triggers are separate objects, so they are carried along by hand, using the body's
            // pose at the start of the sub-step.
            c->impl_->object->setWorldTransform(rb->getWorldTransform() * c->impl_->localToBody);
        }
    }
}

void PhysicsWorld::Impl::SubStep(float h) {
    PreTick(h);
    // Zero for the maximum sub-steps makes Bullet advance by exactly h, without its own splitting
    // or interpolation.
    world->stepSimulation(h, 0, h);
}

void PhysicsWorld::Impl::SyncOut() {
    for (Rigidbody* b : bodies) {
        Rigidbody::Impl* bi = b->impl_;
        btRigidBody* rb = bi->rb.get();
        if (!rb) continue;
        // Forces last for one Step, so they are cleared here and not in the sub-steps.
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
                // A move target is used once; afterwards the body follows its transform again.
                bi->hasMoveTarget = false;
            }
            continue;
        }
        const btTransform& pose = rb->getWorldTransform();
        Quat q = FromBt(pose.getRotation());
        t.SetRotation(q);
        t.SetPosition(FromBt(pose.getOrigin()) - q * b->centerOfMass());
        // Read back from the transform, not from the pose, so rounding on the way through is not
        // taken for a move by the game in the next SyncIn.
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

// Has no effect without a world.
void Physics::SetGravity(const Vec3& g) {
    if (auto* w = PhysicsWorld::Current()) w->impl().world->setGravity(ToBt(g));
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    auto* w = PhysicsWorld::Current();
    if (!w || a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = w->impl().layerMasks;
    if (ignore) {
        // Both directions are changed, so the rule is the same whichever layer comes first.
        m[a] &= ~LayerBit(b);
        m[b] &= ~LayerBit(a);
    } else {
        m[a] |= LayerBit(b);
        m[b] |= LayerBit(a);
    }
    // Drop pairs the new rule forbids; the broadphase finds allowed ones again.
    struct Drop : btOverlapCallback {
        btOverlapFilterCallback* filter;
        // Returning true tells Bullet to remove the pair from its cache.
        bool processOverlap(btBroadphasePair& pair) override {
            return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } drop;
    drop.filter = w->impl().filter.get();
    auto& impl = w->impl();
    impl.world->getPairCache()->processAllOverlappingPairs(&drop, impl.dispatcher.get());
}

// Without a world, or with a layer outside 0 to 31, the answer is false, meaning not ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    auto* w = PhysicsWorld::Current();
    if (!w || a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (w->impl().layerMasks[a] & LayerBit(b)) == 0;
}

}  // namespace tt
