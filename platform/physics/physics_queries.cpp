// Ray casts and box overlaps against the running world, filtered by layer
// mask (each collider's own object layer) and by trigger choice.
#include <algorithm>
#include <cassert>
#include <optional>

#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"

namespace tt {

namespace {

// Answers ray casts and box overlaps by walking Bullet's broadphase, with boxes tested exactly
// here and other shapes left to Bullet. A query first calls Ready, so that colliders waiting to be
// attached are in the world. Rays then go through RobustRay, which tests the objects the ray may
// meet and hands hits to RayCallback; that maps a hit to its collider, filters it and stores it.
// The two share m_closestHitFraction, which shrinks as nearer hits are accepted and prunes the
// rest of the walk. RaycastFan walks the trees once for several rays, while OverlapBox collects
// contacts of a temporary box.
bool Accept(Collider* c, std::uint32_t mask, QueryTriggers triggers) {
    if (!c) return false;
    if (c->isTrigger && triggers == QueryTriggers::Ignore) return false;
    // Masking with 31 folds the layer into 0 to 31, so layer 33 is tested as layer 1.
    return (mask & LayerBit(c->gameObject().layer & 31)) != 0;
}

// Runs before the exact shape test and sees just the object's tag. Layers wait for Accept, because
// the colliders on one body can each have their own layer. Objects without a tag have no collider
// to report and are skipped.
bool EarlyReject(const btCollisionObject* o, QueryTriggers triggers) {
    auto* tag = static_cast<PhysTag*>(o->getUserPointer());
    return !tag || (tag->trigger && triggers == QueryTriggers::Ignore);
}

// With `all` false this keeps at most one hit, the nearest accepted so far; with `all` true it
// keeps each accepted hit in the order the walk finds it.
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
        // For boxes this replaces the fraction and normal with exact ones, so it has to run before
        // they are read below. False means the ray misses the real box.
        if (!RefineBoxHit(r.m_collisionObject, from, to, r)) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        auto* tag = static_cast<PhysTag*>(r.m_collisionObject->getUserPointer());
        // A tag with a collider means the whole object stands for that collider. The index may
        // then name a triangle or a part, not a body's child, so it is dropped before the lookup.
        if (tag && tag->collider) child = -1;
        Collider* c = w.ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction lets the ray pass through a rejected collider and still
        // find what lies behind it.
        if (!Accept(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        btVector3 p = from.lerp(to, r.m_hitFraction);
        hit.point = FromBt(p);
        hit.normal = FromBt(n.normalized());
        hit.distance = (p - from).length();
        hit.collider = c;
        // A collider that stands alone has no body, and the hit then carries a null rigidbody.
        hit.rigidbody = c->impl() ? c->impl()->body : nullptr;
        // Bullet's hasHit() looks at this field, so it is set for accepted hits alone.
        m_collisionObject = r.m_collisionObject;
        // The fraction is left as it was, so a near hit does not cull farther ones. Duplicates are
        // not removed: a collider reported twice appears twice.
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // Lowering the limit lets the walk skip farther shapes. At equal fractions the later hit
        // replaces the earlier one.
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
        // Bullet can report points that are still a small gap apart. A distance of 0 or less means
        // touching or overlapping, and that counts.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either side of the pair, so the other object and its child
        // index are chosen by comparing pointers.
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* o = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        auto* tag = static_cast<PhysTag*>(o->getUserPointer());
        // The child index matters only for a body, whose compound shape holds several colliders;
        // elsewhere -1 stands for the object as a whole.
        int child = (tag && tag->body) ? (probeIsA ? indexB : indexA) : -1;
        Collider* c = w.ColliderOf(o, child);
        // One pair can yield several contact points, so the collider is looked up first and added
        // once.
        if (Accept(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// Returns null when no world exists. Prepare attaches new colliders and rebuilds changed bodies,
// so a query between steps sees them; copying moved transforms into Bullet is left to SyncIn.
PhysicsWorld::Impl* Ready() {
    PhysicsWorld* pw = PhysicsWorld::Current();
    if (!pw) return nullptr;
    pw->impl().Prepare();
    return &pw->impl();
}

}  // namespace

namespace {
// Inside means the segment starts in the box or on its surface without entering through a face
// later on. There is no entry face then, so RayBox leaves the fraction and normal unset.
enum class BoxRay { Miss, Inside, Hit };

// Slab test of the segment from → to against a box of half extents at T:
// the entry fraction and the world normal of the face it enters.
BoxRay RayBox(const btTransform& T, const btVector3& half, const btVector3& from, const btVector3& to, float& frac,
              btVector3& normal) {
    // In the box's own space the faces lie at plus and minus `half` on each axis, so the three
    // axes can be tested one by one.
    btTransform inv = T.inverse();
    btVector3 a = inv * from, d = inv * to - a;
    // The range 0 to 1 is the segment itself. Going from x = -5 to 5 through a half extent of 1
    // gives t1 = 0.4 and t2 = 0.6, so the entry fraction is 0.4 and the normal points to -x.
    float tNear = 0, tFar = 1;
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to the slab would divide by almost zero. It is either between the two
        // faces for its whole length, and this axis sets no limit, or it misses the box.
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < -half[i] || a[i] > half[i]) return BoxRay::Miss;
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
        float s = -1;
        // A ray running towards the negative side meets the positive face first, so the two are
        // swapped and the normal's sign becomes positive.
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The ray is in the box once it has entered all three slabs, so the latest entry gives the
        // face. On an exact tie the lower axis keeps it.
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t2);
        // Leaving one slab before entering another means a miss. This also drops boxes behind the
        // start, whose exit is below 0.
        if (tNear > tFar) return BoxRay::Miss;
    }
    if (axis < 0) return BoxRay::Inside;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    frac = tNear;
    normal = T.getBasis() * n;
    return BoxRay::Hit;
}
}  // namespace

// Returns false only when the segment misses the box, which tells the caller to drop the hit.
// Shapes other than boxes return true with Bullet's result untouched.
bool RefineBoxHit(const btCollisionObject* o, const btVector3& from, const btVector3& to,
                  btCollisionWorld::LocalRayResult& r) {
    const btCollisionShape* shape = o->getCollisionShape();
    btTransform T = o->getWorldTransform();
    if (shape->isCompound() && r.m_localShapeInfo) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        int child = r.m_localShapeInfo->m_triangleIndex;
        // An index that names no child cannot be refined, so the hit stands as given.
        if (child < 0 || child >= compound->getNumChildShapes()) return true;
        shape = compound->getChildShape(child);
        T = T * compound->getChildTransform(child);
    }
    // A child that is itself a compound ends here too, since the index names the top-level child
    // and not the box within it.
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    float frac = 0;
    btVector3 normal;
    switch (RayBox(T, half, from, to, frac, normal)) {
        case BoxRay::Miss: return false;
        case BoxRay::Inside: return true;  // starts inside: keep Bullet's answer
        case BoxRay::Hit: break;
    }
    r.m_hitFraction = frac;
    r.m_hitNormalLocal = normal;
    return true;
}

namespace {

// Takes the place of Bullet's per-object ray callback: the broadphase calls process for objects
// whose bounds the ray meets, and results go to `cb`, which must outlive this object.
struct RobustRay : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromT, toT;
    btCollisionWorld::RayResultCallback& cb;
    RobustRay(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& c)
        : from(f), to(t), cb(c) {
        fromT.setIdentity();
        fromT.setOrigin(f);
        toT.setIdentity();
        toT.setOrigin(t);
        // The two ends must differ, since a zero-length segment has no direction to normalize.
        btVector3 dir = (t - f).normalized();
        // The broadphase bounds test reads the inverse direction, the signs and the length set
        // here. A zero component gets a very large inverse in place of a division by zero.
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        m_lambda_max = dir.dot(t - f);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at the very start of the ray cannot be beaten, so the remaining objects are
        // skipped.
        if (cb.m_closestHitFraction == 0) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            float frac;
            btVector3 n;
            btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Only a ray that enters the box is reported; for a box standing on its own, Miss and
            // Inside both give no hit. The comparison lets equal fractions through, as the
            // callback decides ties.
            if (RayBox(obj->getWorldTransform(), half, from, to, frac, n) == BoxRay::Hit && frac <= cb.m_closestHitFraction) {
                btCollisionWorld::LocalRayResult r(obj, nullptr, n, frac);
                cb.addSingleResult(r, true);
            }
            return true;
        }
        if (shape->isCompound()) {
            TestCompound(obj, static_cast<const btCompoundShape*>(shape), obj->getWorldTransform(), -1);
            return true;
        }
        btCollisionWorld::rayTestSingle(fromT, toT, obj, shape, obj->getWorldTransform(), cb);
        return true;
    }

    // Walks the children the ray's bounds meet (through the compound's own
    // tree when it has one): boxes answered exactly, the rest by Bullet. A
    // hit names the top-level child, as Bullet's compound ray test does.
    void TestCompound(const btCollisionObject* obj, const btCompoundShape* compound, const btTransform& T, int top) {
        // Adapts Bullet's tree walk, which reports leaves, to TestChild. A leaf of a compound's
        // tree stores the child's index as its integer data.
        struct Leaf : btDbvt::ICollide {
            RobustRay* ray;
            const btCollisionObject* obj;
            const btCompoundShape* compound;
            const btTransform* T;
            int top;
            void Process(const btDbvtNode* leaf) override { ray->TestChild(obj, compound, *T, leaf->dataAsInt, top); }
        } leaf;
        leaf.ray = this;
        leaf.obj = obj;
        leaf.compound = compound;
        leaf.T = &T;
        leaf.top = top;
        if (const btDbvt* tree = compound->getDynamicAabbTree(); tree && tree->m_root) {
            // The tree's bounds are in the compound's own space, so the ray's ends are moved
            // there; the child test still uses the world-space ray.
            btTransform inv = T.inverse();
            btDbvt::rayTest(tree->m_root, inv * from, inv * to, leaf);
            return;
        }
        for (int i = 0; i < compound->getNumChildShapes(); ++i) TestChild(obj, compound, T, i, top);
    }

    void TestChild(const btCollisionObject* obj, const btCompoundShape* compound, const btTransform& T, int i, int top) {
        if (cb.m_closestHitFraction == 0) return;
        const btCollisionShape* child = compound->getChildShape(i);
        btTransform childT = T * compound->getChildTransform(i);
        // With a nested compound at top-level index 5, its child 2 is reached with top = 5 and is
        // named 5, the index that ColliderOf and RefineBoxHit look up.
        int named = top >= 0 ? top : i;
        if (child->isCompound()) return TestCompound(obj, static_cast<const btCompoundShape*>(child), childT, named);
        if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            float frac;
            btVector3 n;
            btVector3 half = static_cast<const btBoxShape*>(child)->getHalfExtentsWithMargin();
            BoxRay hit = RayBox(childT, half, from, to, frac, n);
            if (hit == BoxRay::Miss) return;
            if (hit == BoxRay::Hit) {
                if (frac > cb.m_closestHitFraction) return;
                // `info` lives on the stack and the result points at it, so a callback must not
                // keep that pointer after returning.
                btCollisionWorld::LocalShapeInfo info{-1, named};
                btCollisionWorld::LocalRayResult r(obj, &info, n, frac);
                cb.addSingleResult(r, true);
                return;
            }
            // Starting inside the box: Bullet's answer, as for a body's boxes.
        }
        ChildRay childCb(cb, obj, named);
        btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(obj), child, childT, childCb);
    }

    // Hands Bullet's hits on one child to the caller as hits on the compound.
    struct ChildRay : btCollisionWorld::RayResultCallback {
        btCollisionWorld::RayResultCallback& cb;
        const btCollisionObject* obj;
        int child;
        // Starts from the caller's limit and flags, so Bullet skips what the caller would no
        // longer accept.
        ChildRay(btCollisionWorld::RayResultCallback& c, const btCollisionObject* o, int i) : cb(c), obj(o), child(i) {
            m_closestHitFraction = c.m_closestHitFraction;
            m_flags = c.m_flags;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // Bullet's own index would name a triangle in a mesh child, or be absent for a convex
            // one. It is replaced by the compound child's index before the caller sees it.
            btCollisionWorld::LocalShapeInfo info{-1, child};
            r.m_localShapeInfo = &info;
            r.m_collisionObject = obj;
            btScalar f = cb.addSingleResult(r, normalInWorld);
            // Copied back after each hit: an accepted one shortens the search within this child,
            // while a rejected one leaves the limit where it was.
            m_closestHitFraction = cb.m_closestHitFraction;
            return f;
        }
    };
};
}  // namespace

// Results come back through `cb` alone, and its starting m_closestHitFraction limits how far along
// the segment hits count.
void RobustRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& cb) {
    RobustRay ray(from, to, cb);
    world.getBroadphase()->rayTest(from, to, ray);
}

namespace {

// One walk of a broadphase tree for several rays. Each ray meets the leaves
// its own walk would meet, in the same order (the same stack discipline and
// the same bounds test at every node, dropped for a ray where its own walk
// stops), so its hits, ties included, are the ones it would find alone.
void WalkTreeForRays(const btDbvt& tree, RobustRay** rays, int count) {
    if (!tree.m_root) return;
    struct Entry {
        const btDbvtNode* node;
        unsigned rays;
    };
    // The storage is kept between calls to avoid allocating. A callback must not start another
    // such walk on the same thread, as that would clear the entries still waiting here.
    thread_local std::vector<Entry> stack;
    stack.clear();
    // Sets one bit per ray: 3 rays give 7, binary 111. The shift needs `count` to be below 32.
    stack.push_back({tree.m_root, (1u << count) - 1});
    while (!stack.empty()) {
        Entry e = stack.back();
        stack.pop_back();
        btVector3 bounds[2] = {e.node->volume.Mins(), e.node->volume.Maxs()};
        unsigned meet = 0;
        for (int i = 0; i < count; ++i) {
            if (!(e.rays & (1u << i))) continue;
            btScalar tmin = 1;
            if (btRayAabb2(rays[i]->from, rays[i]->m_rayDirectionInverse, rays[i]->m_signs, bounds, tmin, 0,
                           rays[i]->m_lambda_max))
                meet |= 1u << i;
        }
        // The subtree is dropped once none of its rays meets the bounds; otherwise the children
        // inherit just the rays that did.
        if (!meet) continue;
        if (e.node->isinternal()) {
            stack.push_back({e.node->childs[0], meet});
            // Pushed last, so popped first: the second child's subtree is finished before the
            // first one's begins.
            stack.push_back({e.node->childs[1], meet});
            continue;
        }
        for (int i = 0; i < count; ++i)
            if (meet & (1u << i)) rays[i]->process(static_cast<btBroadphaseProxy*>(e.node->data));
    }
}

}  // namespace

// Results keep the order of `directions`. `found` needs `count` entries; `hits` may be null, and
// its entries are written only where a ray hit.
void Physics::RaycastFan(const Vec3& origin, const Vec3* directions, int count, RaycastHit* hits, bool* found,
                         float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    // The arrays below have kMaxFanRays slots, so a larger count would run past them.
    assert(count >= 0 && count <= kMaxFanRays && "RaycastFan takes at most kMaxFanRays rays; cast more in turns");
    // Done before the early return, so the caller can read `found` even when there is no world.
    for (int i = 0; i < count; ++i) found[i] = false;
    PhysicsWorld::Impl* w = Ready();
    if (!w || maxDistance <= 0) return;
    auto* tree = dynamic_cast<btDbvtBroadphase*>(w->world->getBroadphase());
    // Built in place and never moved, because each walk holds a reference to its callback and
    // `rays` holds pointers to the walks.
    std::optional<RayCallback> callbacks[kMaxFanRays];
    std::optional<RobustRay> walks[kMaxFanRays];
    RobustRay* rays[kMaxFanRays];
    int walking = 0;
    int index[kMaxFanRays];
    btVector3 from = ToBt(origin);
    for (int i = 0; i < count; ++i) {
        float len = glm::length(directions[i]);
        // A direction of no length is skipped, so rays are packed without gaps. If direction 1 of
        // three is zero, `index` becomes 0, 2 and leads the results back to their slots.
        if (len < 1e-8f) continue;
        // The direction need not be unit length. The cap of 1e5 keeps the end point finite when
        // the distance is infinite.
        btVector3 to = ToBt(origin + directions[i] / len * std::min(maxDistance, 1e5f));
        callbacks[walking].emplace(*w, layerMask, triggers, false, from, to);
        walks[walking].emplace(from, to, *callbacks[walking]);
        rays[walking] = &*walks[walking];
        index[walking++] = i;
    }
    if (tree) {
        // The order of the broadphase's own ray walk: moving objects, then still ones.
        WalkTreeForRays(tree->m_sets[0], rays, walking);
        WalkTreeForRays(tree->m_sets[1], rays, walking);
    } else {
        // Another broadphase type has no such trees to walk, so each ray makes its own pass.
        for (int k = 0; k < walking; ++k) w->world->getBroadphase()->rayTest(rays[k]->from, rays[k]->to, *rays[k]);
    }
    for (int k = 0; k < walking; ++k) {
        if (callbacks[k]->hits.empty()) continue;
        found[index[k]] = true;
        if (hits) hits[index[k]] = callbacks[k]->hits.front();
    }
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld::Impl* w = Ready();
    float len = glm::length(direction);
    if (!w || len < 1e-8f || maxDistance <= 0) return {};
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * std::min(maxDistance, 1e5f));
    RayCallback cb(*w, layerMask, triggers, true, from, to);
    RobustRayTest(*w->world, from, to, cb);
    // Hits arrive in walk order, not by distance. Those at equal distance have no fixed order
    // among themselves.
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return cb.hits;
}

// `hit` may be null when only the answer matters, and is left untouched on a miss.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld::Impl* w = Ready();
    float len = glm::length(direction);
    if (!w || len < 1e-8f || maxDistance <= 0) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * std::min(maxDistance, 1e5f));
    RayCallback cb(*w, layerMask, triggers, false, from, to);
    RobustRayTest(*w->world, from, to, cb);
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld::Impl* w = Ready();
    if (!w) return {};
    // Negative extents are taken as positive and flat ones get a little thickness: (-1, 0, 2)
    // becomes (1, 0.0001, 2).
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    // The probe is never added to the world, and both it and its shape need only last through
    // contactTest.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(ToBt(orientation), ToBt(center)));
    OverlapCallback cb(*w, &probe, layerMask, triggers);
    w->world->contactTest(&probe, cb);
    return cb.found;
}

// Gathers the full overlap list first, so it costs as much as OverlapBox.
bool Physics::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, std::uint32_t layerMask,
                       QueryTriggers triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

}  // namespace tt
