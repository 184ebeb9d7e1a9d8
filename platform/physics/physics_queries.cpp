// Ray casts and box overlaps against the running world, filtered by layer
// mask (each collider's own object layer) and by trigger choice.
#include <algorithm>

#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"

namespace tt {

namespace {

bool Accept(Collider* c, std::uint32_t mask, QueryTriggers triggers) {
    if (!c) return false;
    if (c->isTrigger && triggers == QueryTriggers::Ignore) return false;
    return (mask & LayerBit(c->gameObject().layer & 31)) != 0;
}

bool EarlyReject(const btCollisionObject* o, QueryTriggers triggers) {
    auto* tag = static_cast<PhysTag*>(o->getUserPointer());
    return !tag || (tag->trigger && triggers == QueryTriggers::Ignore);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    PhysicsWorld::Impl& w;
    std::uint32_t mask;
    QueryTriggers triggers;
    bool all;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
    RayCallback(PhysicsWorld::Impl& world, std::uint32_t m, QueryTriggers t, bool a, btVector3 f, btVector3 e)
        : w(world), mask(m), triggers(t), all(a), from(f), to(e) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !EarlyReject(static_cast<btCollisionObject*>(proxy->m_clientObject), triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        auto* tag = static_cast<PhysTag*>(r.m_collisionObject->getUserPointer());
        if (tag && tag->collider) child = -1;
        Collider* c = w.ColliderOf(r.m_collisionObject, child);
        if (!Accept(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        btVector3 p = from.lerp(to, r.m_hitFraction);
        hit.point = FromBt(p);
        hit.normal = FromBt(n.normalized());
        hit.distance = (p - from).length();
        hit.collider = c;
        hit.rigidbody = c->impl() ? c->impl()->body : nullptr;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        hits.assign(1, hit);
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    PhysicsWorld::Impl& w;
    const btCollisionObject* probe;
    std::uint32_t mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
    OverlapCallback(PhysicsWorld::Impl& world, const btCollisionObject* p, std::uint32_t m, QueryTriggers t)
        : w(world), probe(p), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !EarlyReject(static_cast<btCollisionObject*>(proxy->m_clientObject), triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        if (cp.getDistance() > 0) return 0;
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* o = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        auto* tag = static_cast<PhysTag*>(o->getUserPointer());
        int child = (tag && tag->body) ? (probeIsA ? indexB : indexA) : -1;
        Collider* c = w.ColliderOf(o, child);
        if (Accept(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

PhysicsWorld::Impl* Ready() {
    PhysicsWorld* pw = PhysicsWorld::Current();
    if (!pw) return nullptr;
    pw->impl().Prepare();
    return &pw->impl();
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld::Impl* w = Ready();
    float len = glm::length(direction);
    if (!w || len < 1e-8f || maxDistance <= 0) return {};
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * std::min(maxDistance, 1e5f));
    RayCallback cb(*w, layerMask, triggers, true, from, to);
    w->world->rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld::Impl* w = Ready();
    float len = glm::length(direction);
    if (!w || len < 1e-8f || maxDistance <= 0) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * std::min(maxDistance, 1e5f));
    RayCallback cb(*w, layerMask, triggers, false, from, to);
    w->world->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld::Impl* w = Ready();
    if (!w) return {};
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(ToBt(orientation), ToBt(center)));
    OverlapCallback cb(*w, &probe, layerMask, triggers);
    w->world->contactTest(&probe, cb);
    return cb.found;
}

bool Physics::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, std::uint32_t layerMask,
                       QueryTriggers triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

}  // namespace tt
