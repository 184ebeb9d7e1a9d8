// Which pairs Bullet looks at: the layer matrix, triggers' own layer lists,
// and triggers tested even against sleeping or kinematic bodies.
#include "platform/physics/physics_internal.h"

namespace tt {

namespace {

// Whether a trigger listens to the layer of what it meets (solids hear all).
bool Hears(const PhysTag& self, const PhysTag& other) {
    return !self.trigger || !self.collider || (self.collider->triggerLayers & LayerBit(other.layer())) != 0;
}

Rigidbody* BodyOf(const PhysTag& t) { return t.body ? t.body : (t.collider ? t.collider->impl()->body : nullptr); }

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
        Rigidbody* b0 = BodyOf(*t0);
        Rigidbody* b1 = BodyOf(*t1);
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

}  // namespace

std::unique_ptr<btOverlapFilterCallback> MakeLayerFilter(const std::uint32_t* layerMasks) {
    return std::make_unique<LayerFilter>(layerMasks);
}

std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration* config) {
    return std::make_unique<Dispatcher>(config);
}

}  // namespace tt
