// Trigger and collision events, read from Bullet's contact manifolds after a
// step and delivered to the components of both objects. Handles are checked
// before every call, so an object destroyed by an earlier handler is skipped.
#include <algorithm>

#include "platform/core/object.h"
#include "platform/physics/physics_internal.h"

namespace tt {

namespace {

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };

struct Event {
    EventKind kind;
    std::uint64_t receiver;  // collider whose objects hear it
    std::uint64_t other;
    Collision collision;     // collision events only
};

// The objects that hear about a collider: its own and its body's.
void Receivers(Collider* c, GameObject* out[2]) {
    out[0] = &c->gameObject();
    out[1] = nullptr;
    Rigidbody* b = c->impl() ? c->impl()->body : nullptr;
    if (b && &b->gameObject() != out[0]) out[1] = &b->gameObject();
}

// otherMayBeLeaving: the other collider is leaving the world right now and may
// already be flagged as destroyed; it is still in memory for this call.
void Deliver(const Event& e, bool otherMayBeLeaving = false) {
    Collider* receiver = ColliderHandle::FromId(e.receiver).get();
    Collider* other = otherMayBeLeaving ? ColliderById(e.other) : ColliderHandle::FromId(e.other).get();
    if (!receiver || !other) return;
    GameObject* objects[2];
    Receivers(receiver, objects);
    for (GameObject* o : objects) {
        if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
        // Copy: a handler may add components.
        std::vector<Component*> comps;
        for (auto& c : o->components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            if (!otherMayBeLeaving && !ColliderHandle::FromId(e.other)) return;
            switch (e.kind) {
                case EventKind::TriggerEnter: c->OnTriggerEnter(*other); break;
                case EventKind::TriggerExit: c->OnTriggerExit(*other); break;
                case EventKind::CollisionEnter: c->OnCollisionEnter(e.collision); break;
            }
        }
    }
}

}  // namespace

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    auto* tag = static_cast<PhysTag*>(o->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    if (tag->body && tag->body->impl()) {
        auto& solids = tag->body->impl()->solids;
        if (solids.empty()) return nullptr;
        if (childIndex >= 0 && childIndex < (int)solids.size()) return solids[childIndex];
        return solids.front();
    }
    return nullptr;
}

void PhysicsWorld::Impl::CollectEvents() {
    std::set<Pair> triggersNow, contactsNow;
    std::vector<Event> events;
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        auto* t0 = static_cast<PhysTag*>(o0->getUserPointer());
        auto* t1 = static_cast<PhysTag*>(o1->getUserPointer());
        if (!t0 || !t1) continue;
        int touching = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < 0.005f) {
                touching = k;
                break;
            }
        if (touching < 0) continue;
        const btManifoldPoint& cp = m->getContactPoint(touching);
        Collider* c0 = ColliderOf(o0, cp.m_index0);
        Collider* c1 = ColliderOf(o1, cp.m_index1);
        if (!c0 || !c1) continue;
        if (t0->trigger || t1->trigger) {
            Collider* trig = t0->trigger ? c0 : c1;
            Collider* oth = t0->trigger ? c1 : c0;
            triggersNow.insert({trig->id(), oth->id()});
            continue;
        }
        Pair key{std::min(c0->id(), c1->id()), std::max(c0->id(), c1->id())};
        bool pressing = cp.getDistance() <= 0 || cp.getAppliedImpulse() > 0;
        if (!pressing && !contactPairs.count(key)) continue;  // not yet touching: wait a sub-step
        if (!contactsNow.insert(key).second || contactPairs.count(key)) continue;
        // A new contact: both sides hear of it.
        // Velocities from before the step: what the bodies hit each other with.
        btVector3 p = cp.getPositionWorldOnB();
        auto velocityAt = [&](const btCollisionObject* o, float& invMass) {
            auto* rb = btRigidBody::upcast(o);
            auto* tag = static_cast<PhysTag*>(o->getUserPointer());
            invMass = rb ? rb->getInvMass() : 0;
            if (!rb) return btVector3(0, 0, 0);
            btVector3 lin = rb->getLinearVelocity(), ang = rb->getAngularVelocity();
            if (tag && tag->body && tag->body->impl() && !rb->isStaticOrKinematicObject()) {
                lin = tag->body->impl()->prevLin;
                ang = tag->body->impl()->prevAng;
            }
            return lin + ang.cross(p - rb->getCenterOfMassPosition());
        };
        float im0 = 0, im1 = 0;
        btVector3 v0 = velocityAt(o0, im0), v1 = velocityAt(o1, im1);
        float impulse = 0;
        std::vector<ContactPoint> points;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& q = m->getContactPoint(k);
            impulse += q.getAppliedImpulse();
            points.push_back({FromBt(q.getPositionWorldOnB()), FromBt(q.m_normalWorldOnB), q.getDistance()});
        }
        if (impulse <= 0 && im0 + im1 > 0)
            impulse = std::abs((v1 - v0).dot(cp.m_normalWorldOnB)) / (im0 + im1);
        Event e0{EventKind::CollisionEnter, c0->id(), c1->id(), {}};
        e0.collision.collider = ColliderHandle(c1);
        e0.collision.thisCollider = ColliderHandle(c0);
        e0.collision.relativeVelocity = FromBt(v1 - v0);
        e0.collision.impulse = impulse;
        e0.collision.contacts = points;  // normals point from 1 to 0: towards c0
        Event e1 = e0;
        e1.receiver = c1->id();
        e1.other = c0->id();
        e1.collision.collider = ColliderHandle(c0);
        e1.collision.thisCollider = ColliderHandle(c1);
        e1.collision.relativeVelocity = -e0.collision.relativeVelocity;
        for (auto& q : e1.collision.contacts) q.normal = -q.normal;
        events.push_back(std::move(e0));
        events.push_back(std::move(e1));
    }
    std::vector<Event> triggerEvents;
    for (const Pair& p : triggerPairs)
        if (!triggersNow.count(p)) {
            triggerEvents.push_back({EventKind::TriggerExit, p.first, p.second, {}});
            triggerEvents.push_back({EventKind::TriggerExit, p.second, p.first, {}});
        }
    for (const Pair& p : triggersNow)
        if (!triggerPairs.count(p)) {
            triggerEvents.push_back({EventKind::TriggerEnter, p.first, p.second, {}});
            triggerEvents.push_back({EventKind::TriggerEnter, p.second, p.first, {}});
        }
    triggerPairs = std::move(triggersNow);
    contactPairs = std::move(contactsNow);
    delivering = true;
    for (const Event& e : triggerEvents) Deliver(e);
    for (const Event& e : events) Deliver(e);
    delivering = false;
}

void PhysicsWorld::Impl::ExitPairsOf(std::uint64_t id) {
    std::erase_if(contactPairs, [&](const Pair& p) { return p.first == id || p.second == id; });
    std::vector<Pair> gone;
    for (const Pair& p : triggerPairs)
        if (p.first == id || p.second == id) gone.push_back(p);
    // The one leaving is still in memory (disabled, or being destroyed); the
    // side that stays hears the exit now.
    for (const Pair& p : gone) {
        triggerPairs.erase(p);
        std::uint64_t stays = p.first == id ? p.second : p.first;
        Deliver({EventKind::TriggerExit, stays, id, {}}, true);
    }
}

}  // namespace tt
