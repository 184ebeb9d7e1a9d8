// Bullet-side state behind the physics components. Only this folder sees it.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace tt {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// An object's pose as Bullet takes it.
inline btTransform WorldPose(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// A standalone collider's pose: the object's rotation, at the collider's centre.
inline btTransform ColliderPose(const Collider& c) {
    btTransform pose = WorldPose(c.transform());
    pose.setOrigin(ToBt(c.transform().TransformPoint(c.center)));
    return pose;
}

// Where Bullet holds a body: at its centre of mass.
inline btTransform CentreOfMassPose(const Rigidbody& b) {
    btTransform pose = WorldPose(b.transform());
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(b.centerOfMass()));
    return pose;
}

// Any collider still in memory, destroyed or not (for exit events).
Collider* ColliderById(std::uint64_t id);

// What a Bullet object stands for; set as its user pointer.
struct PhysTag {
    Rigidbody* body = nullptr;      // set for a body's compound object
    Collider* collider = nullptr;   // set for a standalone collider (static or trigger)
    bool trigger = false;
    GameObject* object() const;
    int layer() const;
};

struct Collider::Impl {
    Collider* self = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a static geometry compound
    std::unique_ptr<btCollisionObject> object;  // standalone: static solid or any trigger
    Rigidbody* body = nullptr;                  // the body it belongs to or follows
    btTransform localToBody;                    // in the body's centre-of-mass frame
    PhysTag tag;
    Mat4 lastWorld{0.0f};
    Vec3 lastPos{0, 0, 0}, lastScale{1, 1, 1};
    Quat lastRot{1, 0, 0, 0};
    bool inWorld = false;
};

// Keeps the pose a kinematic body is moved to for the coming step.
struct KinematicState : btMotionState {
    btTransform pose;
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform&) override {}
};

struct PendingForce {
    btVector3 force, at;  // at is relative to the centre of mass
};

struct Rigidbody::Impl {
    Rigidbody* self = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    KinematicState motion;
    std::vector<Collider*> solids;     // compound children in order
    std::vector<Collider*> triggers;   // trigger colliders following the body
    std::vector<WheelCollider*> wheels;
    PhysTag tag;
    bool dirty = true;
    bool inWorld = false;
    // Forces of the coming step (Bullet clears its own after every sub-step).
    btVector3 force{0, 0, 0}, torque{0, 0, 0};
    std::vector<PendingForce> forcesAt;
    btVector3 prevLin{0, 0, 0}, prevAng{0, 0, 0};  // at the start of the step, for contact reports
    Vec3 writtenPos{0, 0, 0};
    Quat writtenRot{1, 0, 0, 0};
    bool written = false;
    bool hasMoveTarget = false;
    btTransform moveTarget;
};

// The Bullet shape of one collider; a triangle mesh it needs goes to `meshOut`.
std::unique_ptr<btCollisionShape> BuildShape(Collider* c, btTriangleMesh*& meshOut, bool dynamicBody);

// The world's pair filter over the layer matrix, and a dispatcher that tests
// triggers even against sleeping or kinematic bodies.
std::unique_ptr<btOverlapFilterCallback> MakeLayerFilter(const std::uint32_t* layerMasks);
std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration* config);

// The shape of static geometry: a compound of its boxes (the triangle mesh,
// if any, one more child) or the bare mesh. Children go to `parts`.
std::unique_ptr<btCollisionShape> BuildStaticGeometry(const StaticGeometryCollider& c, const Vec3& scale, bool dynamicBody,
                                                      btTriangleMesh*& meshOut,
                                                      std::vector<std::unique_ptr<btCollisionShape>>& parts);

// Bullet's ray test against a box can land on the rounded margin a few
// centimetres off; wheels and queries take the exact hit instead. Returns
// false when the ray misses the box (then the hit is dropped).
bool RefineBoxHit(const btCollisionObject* o, const btVector3& from, const btVector3& to,
                  btCollisionWorld::LocalRayResult& r);

// A ray test that answers boxes exactly (Bullet's iterative cast can miss a
// long box or land on its margin) and hands everything else to Bullet.
void RobustRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& cb);

class WheelSolver {
public:
    static void Solve(btDynamicsWorld& world, Rigidbody& body, float dt);
    static void Refresh(Rigidbody& body);

private:
    struct Contact;  // one wheel on the ground for one sub-step
    static bool Awake(btRigidBody& rb, const std::vector<WheelCollider*>& wheels);
    static void SpinInTheAir(WheelCollider& w, float inertia, float h);
    static float Spring(WheelCollider& w, float length, float travel, float h);
    static float Spin(WheelCollider& w, const Contact& c, float& fx, float& slope);
    static bool HoldAntiLock(WheelCollider& w, const Contact& c, float& omNew);
    static bool HoldTraction(WheelCollider& w, const Contact& c, float& omNew);
    static void RecordHit(WheelCollider& w, const Contact& c, float omNew);
    static void Push(btRigidBody& rb, const Contact& c, float fx, float fy);
};

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e);
    ~Impl();

    Engine& engine;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::uint32_t layerMasks[32];

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;        // every collider in the world
    std::vector<Collider*> standalone;       // colliders with their own Bullet object
    std::vector<Collider*> watched;          // standalone ones the game may move: checked every step
    std::vector<WheelCollider*> wheels;
    std::vector<ConfigurableJoint*> joints;
    bool structureDirty = true;

    using Pair = std::pair<std::uint64_t, std::uint64_t>;  // (trigger or first, other)
    std::set<Pair> triggerPairs, contactPairs;
    bool delivering = false;

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddWheel(WheelCollider* w);
    void RemoveWheel(WheelCollider* w);
    void Prepare();  // builds what changed since the last step or query
    void BuildBody(Rigidbody* b);
    void BuildCompound(Rigidbody* b);
    void MakeRigidBody(Rigidbody* b);
    void SetUpMotion(Rigidbody* b);
    void AttachCollider(Collider* c);
    void MakeStandaloneObject(Collider* c, Rigidbody* follows);
    void PlaceStandalone(Collider* c, Rigidbody* follows);
    void DetachCollider(Collider* c);
    void SyncIn();
    void SyncOut();
    void SubStep(float h);
    void PreTick(float h);
    void CollectEvents();
    void ExitPairsOf(std::uint64_t colliderId);
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    void Clear();
};

}  // namespace tt
