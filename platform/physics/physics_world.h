// The physics world of an Engine: Bullet underneath. The program (or a test)
// creates one and it hooks itself into the frame: it steps in every fixed
// step (sub-stepping at 100 Hz), syncs transforms both ways, then delivers
// trigger and collision events.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/engine.h"

namespace tt {

class Collider;
class Rigidbody;
class WheelCollider;
class ConfigurableJoint;

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or null when the program made none.
    static PhysicsWorld* Current();

    int subStepsPerSecond = 100;

    void OnFixedStep(float dt) override;
    void OnObjectDestroyed(GameObject& object) override;
    void OnSceneUnloaded() override;

    // Steps by dt now (tests and tools); the engine calls it from OnFixedStep.
    void Step(float dt);
    std::size_t bodyCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tt
