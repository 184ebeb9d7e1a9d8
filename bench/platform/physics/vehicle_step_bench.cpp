// One physics step (0.02 s, two 100 Hz sub-steps) with N cars driving in
// circles on flat ground (600 m square): our vehicle controller and wheel colliders against
// Bullet's own btRaycastVehicle with the same chassis, wheels and world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/car_rig.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

constexpr float kSpacing = 40;

void OursStep(benchmark::State& state) {
    const int n = (int)state.range(0);
    const int statics = (int)state.range(1);
    tt::Log::SetQuiet(true);
    tt::Engine engine;
    tt::PhysicsWorld world(engine);
    tt::GameObject& ground = engine.CreateObject("ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.AddComponent<tt::BoxCollider>().size = {600, 1, 600};
    // A city's worth of kerbs, walls and buildings standing around the pad.
    for (int i = 0; i < statics; ++i) {
        tt::GameObject& o = engine.CreateObject("static");
        o.transform().localPosition = {-290.0f + (i % 60) * 9.8f, 1, 250.0f + (i / 60) * 0.5f};
        o.AddComponent<tt::BoxCollider>().size = {2, 2, 0.3f};
    }
    std::vector<tt::VehicleController*> cars;
    for (int i = 0; i < n; ++i) {
        tt::GameObject& root = engine.CreateObject("car");
        root.transform().localPosition = {(i % 10 - 4.5f) * kSpacing, 0.05f, (i / 10 - 4.5f) * kSpacing};
        tt::VehicleController& c = tt::BuildCarRig(root);
        cars.push_back(&c);
    }
    engine.Frame(0.02f);
    for (auto* c : cars) {
        c->StartEngine(true);
        c->throttleInput = 0.5f;
        c->steerInput = 0.4f;
    }
    for (int i = 0; i < 100; ++i) engine.Frame(0.02f);  // under way
    for (auto _ : state) engine.Frame(0.02f);
    state.counters["cars"] = n;
    float speed = 0;
    for (auto* c : cars) speed += c->speedKmh();
    state.counters["kmh"] = speed / n;  // proof that they drive
}

// Bullet's vehicle: the same 1250 kg chassis box, four 0.34 m wheels on
// 0.2 m of travel, driven and steered the same way.
struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet's vehicle ray caster only accepts rigid bodies, and its iterative
    // ray test misses very large boxes: a 600 m static body serves both.
    btBoxShape groundShape{btVector3(300, 0.5f, 300)};
    btRigidBody groundObject{0, nullptr, &groundShape};
    btBoxShape chassisBox{btVector3(0.9f, 0.5f, 2.15f)};
    btCompoundShape chassis;
    btDefaultVehicleRaycaster raycaster{&world};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btRaycastVehicle::btVehicleTuning tuning;

    explicit BulletScene(int n) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btTransform g;
        g.setIdentity();
        g.setOrigin(btVector3(0, -0.5f, 0));
        groundObject.setWorldTransform(g);
        world.addRigidBody(&groundObject);
        btTransform child;
        child.setIdentity();
        child.setOrigin(btVector3(0, 0.78f - 0.45f, 0));  // box centre above the centre of mass
        chassis.addChildShape(child, &chassisBox);
        btVector3 inertia;
        chassis.calculateLocalInertia(1250, inertia);
        for (int i = 0; i < n; ++i) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3((i % 10 - 4.5f) * kSpacing, 0.5f, (i / 10 - 4.5f) * kSpacing));
            auto body = std::make_unique<btRigidBody>(1250, nullptr, &chassis, inertia);
            body->setWorldTransform(t);
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster);
            v->setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                btVector3 at((w % 2 == 0 ? -0.78f : 0.78f), 0.44f - 0.45f, w < 2 ? 1.3f : -1.3f);
                btWheelInfo& info = v->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, 0.34f, tuning, w < 2);
                info.m_suspensionStiffness = 20;
                info.m_wheelsDampingRelaxation = 2.3f;
                info.m_wheelsDampingCompression = 4.4f;
                info.m_frictionSlip = 1.2f;
                info.m_rollInfluence = 0.1f;
            }
            world.addAction(v.get());
            bodies.push_back(std::move(body));
            vehicles.push_back(std::move(v));
        }
    }
    ~BulletScene() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeRigidBody(&groundObject);
    }
    void Drive() {
        for (auto& v : vehicles) {
            // Cruise at our cars' pace (about 50 km/h in the same circle).
            float force = v->getCurrentSpeedKmHour() < 50 ? 1500.0f : 0.0f;
            v->applyEngineForce(force, 2);
            v->applyEngineForce(force, 3);
            v->setSteeringValue(0.25f, 0);
            v->setSteeringValue(0.25f, 1);
        }
    }
    void Step() { world.stepSimulation(0.02f, 2, 0.01f); }
};

void BulletRaycastVehicleStep(benchmark::State& state) {
    const int n = (int)state.range(0);
    BulletScene scene(n);
    for (int i = 0; i < 100; ++i) {
        scene.Drive();
        scene.Step();
    }
    for (auto _ : state) {
        scene.Drive();
        scene.Step();
    }
    state.counters["cars"] = n;
    float speed = 0;
    for (auto& v : scene.vehicles) speed += std::abs(v->getCurrentSpeedKmHour());
    state.counters["kmh"] = speed / n;
}

}  // namespace

BENCHMARK(OursStep)->Args({1, 0})->Args({10, 0})->Args({100, 0})->Args({10, 2000})->Args({1, 2000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletRaycastVehicleStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
