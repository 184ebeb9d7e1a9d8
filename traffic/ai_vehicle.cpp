#include "traffic/ai_vehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "traffic/ai_controller.h"
#include "traffic/traffic_layers.h"

namespace tt {
namespace {

// The heading that looks from `from` to `to`, kept level: the city is flat
// and a traffic car never pitches towards a waypoint.
Quat LevelLookRotation(const Vec3& from, const Vec3& to, const Quat& fallback) {
    Vec3 d = to - from;
    d.y = 0;
    if (glm::dot(d, d) < 1e-6f) return fallback;
    float yaw = std::atan2(d.x, d.z) * kRad2Deg;
    return Euler(0, yaw, 0);
}

Quat Nlerp(Quat a, Quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}

}  // namespace

void AIVehicle::Awake() {
    if (!rb) rb = gameObject().GetComponent<Rigidbody>();
    runningSound_ = gameObject().GetComponent<AudioSource>();
}

void AIVehicle::OnEnable() {
    velocity = 0;
    if (rb) {
        rb->Sleep();
        rb->WakeUp();
    }
    hornSound_ = sensorStartPosition ? sensorStartPosition->GetComponent<AudioSource>() : nullptr;
    rotationDamping_ = static_cast<float>(maxVelocity) / 80.0f * 6.0f;
    length_ = static_cast<float>(std::clamp(maxVelocity / 10, 4, 5));
    nextVelocity = maxVelocity;
    stuckSeconds_ = 0;
    checkTimer_ = InvokeRepeating([this] { CheckDistance(); }, static_cast<float>(Random::Range(3, 8)), 5.0f);
}

void AIVehicle::OnDisable() {
    CancelInvoke(checkTimer_);
    checkTimer_ = {};
}

void AIVehicle::Repair() {
    if (brokenRoutine_) StopRoutine(brokenRoutine_);
    brokenRoutine_ = {};
    if (!failed_) return;
    failed_ = false;
    if (rb) rb->SetKinematic(true);
    if (runningSound_ && gameObject().activeInHierarchy()) runningSound_->Play();
}

void AIVehicle::FixedUpdate() {
    if (failed_) return;
    float dt = engine().time().fixedDeltaTime;
    Move(dt);
    Sense();
    Turn(dt);
    bool standing = velocity < 0.5f;
    stuckSeconds_ = (standing && !atRed_) ? stuckSeconds_ + dt : 0;
    if (creepSeconds_ > 0) creepSeconds_ -= dt;
    else if (stuckSeconds_ > kDeadlockSeconds && InWaitingRing()) creepSeconds_ = 2.5f;
}

bool AIVehicle::InWaitingRing() const {
    // Following who waits for whom: back to this car within a few steps is a
    // ring; the car with the lowest address in it is the one that moves.
    const AIVehicle* lowest = this;
    const AIVehicle* at = blockedBy_;
    for (int hop = 0; hop < 6 && at; ++hop, at = at->blockedBy_) {
        if (at == this) return lowest == this;
        if (at->stuckSeconds_ < kDeadlockSeconds * 0.5f) return false;
        if (at < lowest) lowest = at;
    }
    return false;
}

void AIVehicle::Move(float dt) {
    // Speeds up slowly, brakes hard.
    float t = nextVelocity != 0 ? dt * 0.25f : dt * 5.0f;
    velocity += (static_cast<float>(nextVelocity) - velocity) * std::clamp(t, 0.0f, 1.0f);
    Vec3 step = transform().forward() * (velocity / 3.6f * dt);
    Vec3 next = transform().position() + step;
    if (rb) rb->MovePosition(next);
    else transform().SetPosition(next);
}

void AIVehicle::Sense() {
    Vec3 origin = sensorStartPosition ? sensorStartPosition->transform().position() : transform().position();
    Vec3 forward = transform().forward();
    Vec3 up = transform().up();
    bool blocked = false, red = false;
    AIVehicle* blocker = nullptr;
    bool creeping = creepSeconds_ > 0;
    const float angles[] = {0.0f, kSensorAngleDeg, -kSensorAngleDeg};
    Vec3 dirs[3];
    for (int i = 0; i < 3; ++i) dirs[i] = glm::angleAxis(angles[i] * kDeg2Rad, up) * forward;
    RaycastHit hits[3];
    bool found[3];
    Physics::RaycastFan(origin, dirs, 3, hits, found, length_, traffic::kSensorMask);
    for (int i = 0; i < 3; ++i) {
        if (!found[i]) continue;
        const float angle = angles[i];
        const RaycastHit& hit = hits[i];
        GameObject* other = hit.collider ? &hit.collider->gameObject() : nullptr;
        auto* car = other ? other->GetComponent<AIVehicle>() : nullptr;
        // A car coming the other way seen by a side ray is passing, not in
        // the way: two cars that stop for each other there never move again.
        if (angle != 0 && car && glm::dot(car->transform().forward(), forward) < -0.3f) continue;
        // Creeping out of a waiting ring: other cars do not stop it for a moment.
        if (car && creeping) continue;
        if (car && !blocker) blocker = car;
        blocked = true;
        if (other && other->layer == traffic::kStopVolumeLayer) red = true;
        // Queued behind a car that waits at a red light is waiting at it too.
        if (car && car->atRed_) red = true;
    }
    atRed_ = red;
    blockedBy_ = blocker;
    nextVelocity = blocked ? 0 : maxVelocity;
}

void AIVehicle::Turn(float dt) {
    if (LookAt && maxVelocity > 0) {
        Quat now = transform().rotation();
        Quat goal = LevelLookRotation(transform().position(), LookAt->transform().position(), now);
        float factor = std::clamp(dt * rotationDamping_ * (velocity / static_cast<float>(maxVelocity)), 0.0f, 1.0f);
        Quat turned = Nlerp(now, goal, factor);
        if (rb) rb->MoveRotation(turned);
        else transform().SetRotation(turned);
    }
    float spin = velocity * 18.0f * dt;
    for (GameObject* wheel : wheels)
        if (wheel) wheel->transform().Rotate(kRight, spin);
}

void AIVehicle::CheckDistance() {
    if (hornSound_ && !hornSound_->isPlaying() && velocity < 1 && !failed_ && Random::Range(0, 10) <= 2)
        hornSound_->Play();
    AIController* controller = AIController::instance;
    if (!controller) return;
    Vec3 here = transform().position();
    // Far away it goes back to the pool — out of the player's sight, or so
    // far that it is a speck in the haze.
    float away = glm::length(controller->targetPosition() - here);
    if (away > static_cast<float>(distanceToDestroy) &&
        (away > kSpeckDistanceM || !AIController::InPlayerView(here, 3.0f))) {
        controller->PutVehicle(gameObject());
        return;
    }
    if (stuckSeconds_ > controller->stuckSecondsToReturn && !AIController::InPlayerView(here, 3.0f)) {
        ++controller->returnedStuck;
        controller->PutVehicle(gameObject());
    }
}

void AIVehicle::OnCollisionEnter(const Collision&) {
    if (failed_) return;
    if (rb) rb->SetKinematic(false);
    if (runningSound_) runningSound_->Stop();
    failed_ = true;
    brokenRoutine_ = StartRoutine(Broken());
}

Routine AIVehicle::Broken() {
    co_await Wait(kBrokenSeconds);
    brokenRoutine_ = {};
    // Back on its wheels where it came to rest: level, on the street.
    Vec3 f = transform().forward();
    Vec3 at = transform().position();
    transform().SetPosition({at.x, std::max(at.y, 0.0f), at.z});
    transform().SetRotation(Euler(0, std::atan2(f.x, f.z) * kRad2Deg, 0));
    if (rb) {
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
        rb->SetKinematic(true);
    }
    if (runningSound_) runningSound_->Play();
    failed_ = false;
}

}  // namespace tt
