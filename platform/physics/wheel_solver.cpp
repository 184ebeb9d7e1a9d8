// Wheels in each sub-step: suspension ray, spring and damper, then the tyre.
// The wheel's spin is integrated implicitly against the tyre's grip so that
// stiff tyres stay stable at 100 Hz, and grip is capped at what would stop
// the contact in one sub-step, so a car at rest neither jitters nor creeps.
#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/physics_internal.h"

namespace tt {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kRollingResistance = 0.015f;

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    std::uint32_t mask;
    WheelRay(const btVector3& a, const btVector3& b, const btCollisionObject* s, std::uint32_t m)
        : ClosestRayResultCallback(a, b), self(s), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        auto* tag = static_cast<PhysTag*>(o->getUserPointer());
        if (!tag || tag->trigger) return false;
        return (mask & LayerBit(tag->layer())) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (!RefineBoxHit(r.m_collisionObject, m_rayFromWorld, m_rayToWorld, r)) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct TyreForce {
    float fx = 0, fy = 0;
};

// Below these speeds the slips are measured against a floor: a real tyre's
// relaxation keeps it from snapping at a standing car, and so do we.
constexpr float kSlipFloorLong = 3.0f;  // m/s
constexpr float kSlipFloorLat = 4.0f;
// Share of the force that would stop a contact in one sub-step that a tyre may use.
constexpr float kStopShare = 0.4f;

TyreForce Tyre(const WheelCollider& w, float omega, float r, float vx, float vy, float fz) {
    float kappa = (omega * r - vx) / std::max(std::abs(vx), kSlipFloorLong);
    float alpha = std::atan2(vy, std::max(std::abs(vx), kSlipFloorLat));
    const WheelFrictionCurve& fc = w.forwardFriction;
    const WheelFrictionCurve& sc = w.sidewaysFriction;
    float sx = kappa / std::max(fc.extremumSlip, 1e-3f);
    float sy = alpha / std::max(sc.extremumSlip, 1e-3f);
    float rho = std::sqrt(sx * sx + sy * sy);
    if (rho < 1e-6f) return {};
    float mux = fc.Evaluate(rho * fc.extremumSlip) * fc.stiffness;
    float muy = sc.Evaluate(rho * sc.extremumSlip) * sc.stiffness;
    return {fz * mux * sx / rho, -fz * muy * sy / rho};
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::abs(slip);
    if (slip <= extremumSlip) {
        // A smooth rise to the peak (cubic ease), linear at the origin.
        float t = slip / std::max(extremumSlip, 1e-4f);
        return extremumValue * (1.5f * t - 0.5f * t * t * t);
    }
    if (slip >= asymptoteSlip) return asymptoteValue;
    float t = (slip - extremumSlip) / std::max(asymptoteSlip - extremumSlip, 1e-4f);
    float s = t * t * (3 - 2 * t);
    return extremumValue + (asymptoteValue - extremumValue) * s;
}

void WheelSolver::Refresh(Rigidbody& body) {
    Rigidbody::Impl* bi = body.impl();
    if (!bi || bi->wheels.empty()) return;
    const Transform& bt = body.transform();
    Quat inv = glm::inverse(bt.rotation());
    float zSum = 0;
    int n = 0;
    for (WheelCollider* w : bi->wheels) {
        const Transform& t = w->transform();
        w->mountPos_ = inv * (t.position() - bt.position()) - body.centerOfMass();
        w->mountRot_ = inv * t.rotation();
        w->radiusScaled_ = w->radiusM * std::abs(t.lossyScale().y);
        zSum += w->mountPos_.z;
        ++n;
    }
    // Share the weight so that the shares balance about the centre of mass.
    float zMean = zSum / n, var = 0;
    for (WheelCollider* w : bi->wheels) var += (w->mountPos_.z - zMean) * (w->mountPos_.z - zMean);
    float lambda = var > 1e-6f ? -zMean / var : 0;
    for (WheelCollider* w : bi->wheels) {
        float share = std::max(0.05f / n, 1.0f / n + lambda * (w->mountPos_.z - zMean));
        w->sprungMassKg_ = std::max(1.0f, body.massKg * share);
    }
}

// What one wheel meets this sub-step, in the ground's frame at the contact.
struct WheelSolver::Contact {
    btVector3 p, n, up, fwdG, rightG, com;
    btRigidBody* groundBody = nullptr;
    const btCollisionObject* ground = nullptr;
    float r = 0, inertia = 0, h = 0, ms = 0, fs = 0, vx = 0, vy = 0;
};

bool WheelSolver::Awake(btRigidBody& rb, const std::vector<WheelCollider*>& wheels) {
    if (rb.isActive()) return true;
    bool wake = false;
    for (WheelCollider* w : wheels)
        if (w->isActiveAndEnabled() && (std::abs(w->motorTorqueNm) > 0 || std::abs(w->steerAngleDeg - w->lastSteer_) > 0.01f))
            wake = true;
    if (wake) rb.activate(true);
    return wake;
}

void WheelSolver::SpinInTheAir(WheelCollider& w, float inertia, float h) {
    w.grounded_ = false;
    w.length_ = std::max(0.0f, w.suspensionDistanceM);
    w.lastLength_ = -1;
    w.compression_ = 0;
    // Motor and brake only.
    float om = w.omega_ + h / inertia * w.motorTorqueNm;
    float brake = h / inertia * w.brakeTorqueNm;
    w.omega_ = std::abs(om) <= brake ? 0 : om - std::copysign(brake, om);
    w.omega_ *= 0.999f;
    w.rollAngle_ += w.omega_ * h;
}

// The suspension's push along its axis, with the bump stop, for a spring
// `length` long out of `travel`.
float WheelSolver::Spring(WheelCollider& w, float length, float travel, float h) {
    float x = travel - length;  // compression, metres
    float compVel = w.lastLength_ >= 0 ? (w.lastLength_ - length) / h : 0;
    w.lastLength_ = length;
    w.length_ = std::max(0.0f, length);
    w.compression_ = travel > 0 ? std::clamp(x / travel, 0.0f, 1.0f) : 1;
    w.grounded_ = true;
    float ms = w.sprungMassKg_;
    float wn = 2 * 3.14159265f * std::max(0.1f, w.springHz);
    float k = ms * wn * wn, c = 2 * w.dampingRatio * ms * wn;
    float fs = ms * kGravity + k * (x - w.targetPosition * travel) + c * compVel;
    if (length < 0) fs += 10 * k * -length;  // bump stop
    return std::clamp(fs, 0.0f, ms * kGravity * 12);
}

// Wheel spin against the tyre, linearised implicitly in omega: the new spin,
// with the tyre's pull along (fx) and the slope it was linearised on.
float WheelSolver::Spin(WheelCollider& w, const Contact& c, float& fx, float& slope) {
    const float r = c.r, vx = c.vx, vy = c.vy, fz = c.fs;
    float om = w.omega_;
    TyreForce f0 = Tyre(w, om, r, vx, vy, fz);
    float dOm = 0.05f * std::max(1.0f, std::abs(om));
    TyreForce f1 = Tyre(w, om + dOm, r, vx, vy, fz);
    // Past the tyre's peak the tangent turns negative; the secant from
    // free rolling stays positive and keeps the implicit step from
    // flipping the slip back and forth every sub-step.
    float tangent = (f1.fx - f0.fx) / dOm;
    float offRoll = om - vx / r;
    float secant = std::abs(offRoll) > 1e-3f ? f0.fx / offRoll : 0.0f;
    slope = std::max({0.0f, tangent, secant});
    float gain = c.h / c.inertia;
    float resist = w.brakeTorqueNm + kRollingResistance * fz * r;
    float denomImp = 1 + gain * r * slope;
    float drive = w.motorTorqueNm - r * f0.fx;
    float omFree = om + gain * (drive - std::copysign(resist, om != 0 ? om : drive)) / denomImp;
    float omNew;
    if (om != 0 && omFree * om > 0) {
        omNew = omFree;
    } else {
        // Does the brake hold the wheel still against the net torque?
        TyreForce fLock = Tyre(w, 0, r, vx, vy, fz);
        float net = w.motorTorqueNm - r * fLock.fx;
        if (std::abs(net) <= resist) omNew = 0;
        else omNew = gain * (net - std::copysign(resist, net)) / denomImp;
    }
    fx = f0.fx + slope * (omNew - om);
    // The line through the slip this sub-step began at runs above the
    // curve near its peak: never more than the tyre's own peak, or a
    // wheel spinning up just short of the traction control would pull
    // harder than one held at the peak by it.
    const float peakFx = fz * w.forwardFriction.extremumValue * w.forwardFriction.stiffness;
    fx = std::clamp(fx, -peakFx, peakFx);
    return omNew;
}

// The slowest spin the anti-lock allows, in the direction of travel; engine
// braking under the pedal is held too, a reverse drive stronger than the
// brake is not the brake's doing.
bool WheelSolver::HoldAntiLock(WheelCollider& w, const Contact& c, float& omNew) {
    w.antiLockActing_ = false;
    if (!(w.antiLockSlip > 0 && w.brakeTorqueNm > 0)) return false;
    float dir = c.vx >= 0 ? 1.0f : -1.0f;
    float floorSpeed = std::max(0.0f, std::abs(c.vx) - w.antiLockSlip * std::max(std::abs(c.vx), kSlipFloorLong));
    float omMin = dir * floorSpeed / c.r;
    if (!(omNew * dir < omMin * dir && w.motorTorqueNm * dir > -w.brakeTorqueNm)) return false;
    omNew = omMin;
    w.antiLockActing_ = floorSpeed > 0;
    return true;
}

// The fastest spin the drive may reach; from a standstill the direction is
// the drive's own.
bool WheelSolver::HoldTraction(WheelCollider& w, const Contact& c, float& omNew) {
    w.tractionActing_ = false;
    if (!(w.tractionSlip > 0 && w.motorTorqueNm != 0)) return false;
    const float vx = c.vx;
    float dir = std::abs(vx) > 0.3f ? (vx > 0 ? 1.0f : -1.0f) : (w.motorTorqueNm > 0 ? 1.0f : -1.0f);
    if (!(w.motorTorqueNm * dir > 0)) return false;
    float ceiling = dir * (vx * dir + w.tractionSlip * std::max(std::abs(vx), kSlipFloorLong)) / c.r;
    if (!(omNew * dir > ceiling * dir)) return false;
    omNew = ceiling;
    w.tractionActing_ = true;
    return true;
}

void WheelSolver::RecordHit(WheelCollider& w, const Contact& c, float omNew) {
    w.omega_ = omNew;
    w.rollAngle_ = std::fmod(w.rollAngle_ + omNew * c.h, 6.2831853f);
    w.hit_.point = FromBt(c.p);
    w.hit_.normal = FromBt(c.n);
    w.hit_.forwardDir = FromBt(c.fwdG);
    w.hit_.sidewaysDir = FromBt(c.rightG);
    w.hit_.force = c.fs;
    w.hit_.forwardSlip = (omNew * c.r - c.vx) / std::max(std::abs(c.vx), kSlipFloorLong);
    w.hit_.sidewaysSlip = std::atan2(c.vy, std::max(std::abs(c.vx), kSlipFloorLat));
    auto* tag = static_cast<PhysTag*>(c.ground->getUserPointer());
    w.hit_.collider = tag ? tag->collider : nullptr;
    if (tag && tag->body && tag->body->impl() && !tag->body->impl()->solids.empty())
        w.hit_.collider = tag->body->impl()->solids.front();
}

// Suspension along its axis at the contact; grip a little above it to keep
// roll moments tame. What the wheel pushes, it pushes back on a moving ground.
void WheelSolver::Push(btRigidBody& rb, const Contact& c, float fx, float fy) {
    btVector3 suspension = c.up * c.fs;
    btVector3 grip = c.fwdG * fx + c.rightG * fy;
    rb.applyForce(suspension, c.p - c.com);
    btVector3 gripAt = c.p + c.up * (c.r * 0.6f);
    rb.applyForce(grip, gripAt - c.com);
    if (c.groundBody && !c.groundBody->isStaticOrKinematicObject()) {
        c.groundBody->activate(true);
        c.groundBody->applyForce(-(suspension + grip), c.p - c.groundBody->getCenterOfMassPosition());
    }
}

void WheelSolver::Solve(btDynamicsWorld& world, Rigidbody& body, float h) {
    Rigidbody::Impl* bi = body.impl();
    btRigidBody* rb = bi->rb.get();
    if (!Awake(*rb, bi->wheels)) return;
    const btTransform& T = rb->getWorldTransform();
    for (WheelCollider* w : bi->wheels) {
        if (!w->isActiveAndEnabled()) continue;
        w->lastSteer_ = w->steerAngleDeg;
        Contact c;
        c.h = h;
        c.com = rb->getCenterOfMassPosition();
        btVector3 mount = T * ToBt(w->mountPos_);
        btMatrix3x3 basis = T.getBasis() * btMatrix3x3(ToBt(w->mountRot_));
        btVector3 right0 = basis.getColumn(0), fwd0 = basis.getColumn(2);
        c.up = basis.getColumn(1);
        float steer = w->steerAngleDeg * kDeg2Rad;
        btVector3 fwd = fwd0 * std::cos(steer) + right0 * std::sin(steer);
        c.r = std::max(0.01f, w->radiusScaled_);
        float travel = std::max(0.0f, w->suspensionDistanceM);
        c.inertia = std::max(0.05f, 0.5f * w->massKg * c.r * c.r);

        btVector3 to = mount - c.up * (travel + c.r);
        WheelRay ray(mount, to, rb, w->layerMask);
        RobustRayTest(world, mount, to, ray);
        if (!ray.hasHit()) {
            SpinInTheAir(*w, c.inertia, h);
            continue;
        }
        float dist = ray.m_closestHitFraction * (travel + c.r);
        c.fs = Spring(*w, dist - c.r, travel, h);
        c.ms = w->sprungMassKg_;
        c.n = ray.m_hitNormalWorld.normalized();
        c.p = ray.m_hitPointWorld;
        c.fwdG = fwd - c.n * fwd.dot(c.n);
        if (c.fwdG.length2() < 1e-8f) c.fwdG = fwd;
        c.fwdG.normalize();
        c.rightG = c.n.cross(c.fwdG);
        c.ground = ray.m_collisionObject;
        btVector3 v = rb->getVelocityInLocalPoint(c.p - c.com);
        c.groundBody = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
        if (c.groundBody && !c.groundBody->isStaticObject())
            v -= c.groundBody->getVelocityInLocalPoint(c.p - c.groundBody->getCenterOfMassPosition());
        c.vx = v.dot(c.fwdG);
        c.vy = v.dot(c.rightG);

        float fx = 0, slope = 0;
        float omNew = Spin(*w, c, fx, slope);
        bool pinned = HoldAntiLock(*w, c, omNew);
        pinned = HoldTraction(*w, c, omNew) || pinned;
        TyreForce fNew = Tyre(*w, omNew, c.r, c.vx, c.vy, c.fs);
        float fy = fNew.fy;
        if (slope == 0 || pinned) fx = fNew.fx;
        // Never more than what stops the contact in one sub-step.
        float stopLat = kStopShare * c.ms * std::abs(c.vy) / h;
        fy = std::clamp(fy, -stopLat, stopLat);
        if (omNew == 0) {
            float stopLong = kStopShare * c.ms * std::abs(c.vx) / h;
            fx = std::clamp(fx, -stopLong, stopLong);
        }
        RecordHit(*w, c, omNew);
        Push(*rb, c, fx, fy);
    }
}

// ---- WheelCollider ----

void WheelCollider::OnEnable() {
    if (auto* w = PhysicsWorld::Current()) w->impl().AddWheel(this);
}

void WheelCollider::OnDisable() {
    if (auto* w = PhysicsWorld::Current()) w->impl().RemoveWheel(this);
    grounded_ = false;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

float WheelCollider::rpm() const { return omega_ * 60.0f / (2 * 3.14159265f); }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    float len = body_ ? length_ : suspensionDistanceM;
    position = t.position() - t.up() * len;
    rotation = t.rotation() * glm::angleAxis(steerAngleDeg * kDeg2Rad, kUp) * glm::angleAxis(rollAngle_, kRight);
}

}  // namespace tt
