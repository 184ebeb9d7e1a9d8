// Colliders: the shapes of an object for collisions, triggers and queries.
// A collider on an object with a Rigidbody (on it or on a parent) moves with
// that body; one without a body anywhere above it is static.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    // Triggers report enter and exit and push nothing.
    bool isTrigger = false;
    // The layers a trigger hears: bodies on others pass through unseen, and
    // their pairs never reach the narrowphase (a volume only the player's
    // cars care about leaves out the traffic). Set before its first frame.
    std::uint32_t triggerLayers = 0xffffffffu;
    // Shape centre in the object's local space.
    Vec3 center{0, 0, 0};
    float friction = 0.6f;
    float bounciness = 0.0f;
    // Scenery that never moves (walls, kerbs, a merged city block): without a
    // body, the physics reads its place once and never looks at it again, so
    // thousands cost what they cost in Bullet itself. Moved anyway, call Refresh.
    bool isStatic = false;

    // The body this collider belongs to (its own object's or a parent's), or null.
    Rigidbody* attachedRigidbody() const;
    // Unique for the run; never reused, so a stored id can tell a collider is gone.
    std::uint64_t id() const { return id_; }
    // Rebuilds the shape after a size change made after the first frame.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

    struct Impl;
    Impl* impl() const { return impl_; }

protected:
    Collider();

private:
    friend class PhysicsWorld;
    Impl* impl_ = nullptr;  // owned by the world while the collider is in it
    std::uint64_t id_;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // full edge lengths, metres
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // 0 = X, 1 = Y, 2 = Z axis
};

// A convex hull around the points (any body), or with convex false a static
// triangle mesh (objects without a dynamic body only).
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // triangles; only used when not convex
    bool convex = true;
};

// One box of a StaticGeometryCollider, in the collider object's space.
struct StaticBox {
    Vec3 centre{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 size{1, 1, 1};  // full edge lengths
};

// Many pieces of static scenery as one collider (one city block, one set of
// kerbs): boxes stay boxes, in a tree of their own, so a car touching a kerb
// costs one box test and meets flat faces without triangle seams; anything
// else is a triangle mesh. Objects without a dynamic body only.
class StaticGeometryCollider : public Collider {
public:
    std::vector<StaticBox> boxes;
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

// Gathers static pieces for one StaticGeometryCollider. Pieces are added in
// the space of the object that will carry the collider.
class StaticGeometryBuilder {
public:
    void AddTriangles(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices,
                      const Mat4& at = Mat4(1));
    // A solid box of full edge lengths `size`, centred on `at`'s origin
    // (`at` may rotate and scale it; shear is not kept).
    void AddBox(const Vec3& size, const Mat4& at = Mat4(1));
    std::size_t boxCount() const { return boxes_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return boxes_.empty() && indices_.empty(); }
    // Puts the pieces on `object` as one static collider.
    StaticGeometryCollider& Build(GameObject& object, float friction = 0.6f) const;

private:
    std::vector<StaticBox> boxes_;
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

// A reference to a collider that knows when the collider is gone.
class ColliderHandle {
public:
    ColliderHandle() = default;
    explicit ColliderHandle(const Collider* c) : id_(c ? c->id() : 0) {}
    static ColliderHandle FromId(std::uint64_t id) {
        ColliderHandle h;
        h.id_ = id;
        return h;
    }
    Collider* get() const;  // null once the collider is destroyed or left the world
    explicit operator bool() const { return get() != nullptr; }
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // points towards the receiving collider
    float separation = 0;
};

// What a receiving component is told about a new contact.
struct Collision {
    ColliderHandle collider;         // the other collider
    ColliderHandle thisCollider;     // the receiver's own collider
    Vec3 relativeVelocity{0, 0, 0};  // other's velocity minus ours at the contact, before the hit
    std::vector<ContactPoint> contacts;
    float impulse = 0;               // normal impulse of the hit, N·s

    Collider* other() const { return collider.get(); }
    GameObject* gameObject() const;  // the other's object, or null when gone
};

}  // namespace tt
