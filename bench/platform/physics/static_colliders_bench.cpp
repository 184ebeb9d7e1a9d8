// One physics step (0.02 s) with twenty boxes sliding over a 600 m ground
// among N static colliders (kerbs and walls, 2 x 2 x 0.3 m): our world with
// colliders the step watches, with static ones, and with the same boxes
// merged into one collider per 60 m block, as boxes or as triangles; against
// bare Bullet with the same content. What
// N statics add is the time with them minus the time without. The boxes run
// a fixed two-second course among the walls, out and back, and start it again
// from their first place, so every run measures the same steps however long
// it lasts (left alone they would slide off the ground and cost nothing).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr int kMovers = 20;

tt::Vec3 StaticAt(int i) { return {-290.0f + (i % 60) * 9.8f, 1, -200.0f + (i / 60) * 12.0f}; }
constexpr int kCourseSteps = 100;

tt::Vec3 MoverAt(int i) { return {-280.0f + i * 28.0f, 0.5f, -2.0f}; }
// Out for the first half of the course, back for the second.
tt::Vec3 Slide(int i, int step) {
    float way = step % kCourseSteps < kCourseSteps / 2 ? 1.0f : -1.0f;
    return tt::Vec3(i % 2 ? 6.0f : -6.0f, 0, 8.0f) * way;
}

enum Mode { kWatched = 0, kStatic = 1, kMergedBoxes = 2, kMergedTriangles = 3 };

// A wall as twelve triangles, for the block built as a triangle mesh.
void AddWallTriangles(tt::StaticGeometryBuilder& block, const tt::Vec3& at) {
    std::vector<tt::Vec3> v;
    for (int i = 0; i < 8; ++i) v.push_back(at + tt::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 0.15f : -0.15f));
    static const std::vector<std::uint32_t> faces = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                                     2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    block.AddTriangles(v, faces);
}

void OursStep(benchmark::State& state) {
    const int statics = (int)state.range(0);
    const Mode mode = Mode(state.range(1));
    tt::Log::SetQuiet(true);
    tt::Engine engine;
    tt::PhysicsWorld world(engine);
    tt::GameObject& ground = engine.CreateObject("ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    auto& g = ground.AddComponent<tt::BoxCollider>();
    g.size = {600, 1, 600};
    g.isStatic = true;
    // Merged: one collider per 60 m block, as the city merges its blocks.
    std::vector<tt::StaticGeometryBuilder> blocks(10 * 10);
    for (int i = 0; i < statics; ++i) {
        if (mode == kMergedBoxes || mode == kMergedTriangles) {
            tt::Vec3 p = StaticAt(i);
            int cell = std::clamp(int((p.x + 300) / 60), 0, 9) * 10 + std::clamp(int((p.z + 300) / 60), 0, 9);
            if (mode == kMergedBoxes) blocks[cell].AddBox({2, 2, 0.3f}, glm::translate(tt::Mat4(1), p));
            else AddWallTriangles(blocks[cell], p);
            continue;
        }
        tt::GameObject& o = engine.CreateObject("static");
        o.transform().localPosition = StaticAt(i);
        auto& c = o.AddComponent<tt::BoxCollider>();
        c.size = {2, 2, 0.3f};
        c.isStatic = mode == kStatic;
    }
    for (auto& b : blocks)
        if (!b.empty()) b.Build(engine.CreateObject("block"));
    std::vector<tt::Rigidbody*> movers;
    for (int i = 0; i < kMovers; ++i) {
        tt::GameObject& o = engine.CreateObject("mover");
        o.transform().localPosition = MoverAt(i);
        o.AddComponent<tt::BoxCollider>();
        movers.push_back(&o.AddComponent<tt::Rigidbody>());
    }
    engine.Frame(0.02f);
    int step = 0;
    auto push = [&] {
        for (int i = 0; i < kMovers; ++i) {
            if (step % kCourseSteps == 0) {
                movers[i]->transform().localPosition = MoverAt(i);
                movers[i]->transform().localRotation = tt::Quat(1, 0, 0, 0);
                movers[i]->SetAngularVelocity({0, 0, 0});
            }
            movers[i]->SetVelocity(Slide(i, step));
        }
        ++step;
    };
    // The physics step alone: what the engine's frame adds per object is not the physics' cost.
    for (int i = 0; i < kCourseSteps; ++i) push(), world.Step(0.02f);
    for (auto _ : state) push(), world.Step(0.02f);
    state.counters["statics"] = statics;
}

struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(300, 0.5f, 300)}, wallShape{btVector3(1, 1, 0.15f)}, moverShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> statics, movers;

    explicit BulletScene(int n) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet as one would set it up for a city: sleeping scenery keeps its bounds.
        world.setForceUpdateAllAabbs(false);
        auto place = [](btRigidBody& b, const tt::Vec3& p) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p.x, p.y, p.z));
            b.setWorldTransform(t);
        };
        statics.push_back(std::make_unique<btRigidBody>(0, nullptr, &groundShape));
        place(*statics.back(), {0, -0.5f, 0});
        for (int i = 0; i < n; ++i) {
            statics.push_back(std::make_unique<btRigidBody>(0, nullptr, &wallShape));
            place(*statics.back(), StaticAt(i));
        }
        for (auto& s : statics) world.addRigidBody(s.get());
        btVector3 inertia;
        moverShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kMovers; ++i) {
            movers.push_back(std::make_unique<btRigidBody>(1, nullptr, &moverShape, inertia));
            place(*movers.back(), MoverAt(i));
            world.addRigidBody(movers.back().get());
        }
    }
    ~BulletScene() {
        for (auto& b : movers) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeRigidBody(s.get());
    }
    void Step() {
        for (int i = 0; i < kMovers; ++i) {
            if (step % kCourseSteps == 0) {
                btTransform t;
                t.setIdentity();
                t.setOrigin(btVector3(MoverAt(i).x, MoverAt(i).y, MoverAt(i).z));
                movers[i]->setWorldTransform(t);
                movers[i]->setInterpolationWorldTransform(t);
                movers[i]->setAngularVelocity(btVector3(0, 0, 0));
                world.updateSingleAabb(movers[i].get());
            }
            tt::Vec3 v = Slide(i, step);
            movers[i]->setLinearVelocity(btVector3(v.x, 0, v.z));
            movers[i]->activate(true);
        }
        ++step;
        world.stepSimulation(0.02f, 2, 0.01f);
    }
    int step = 0;
};

void BulletStep(benchmark::State& state) {
    BulletScene scene((int)state.range(0));
    for (int i = 0; i < kCourseSteps; ++i) scene.Step();
    for (auto _ : state) scene.Step();
    state.counters["statics"] = (double)state.range(0);
}

}  // namespace

BENCHMARK(OursStep)->Args({0, kStatic})->Args({2000, kWatched})->Args({2000, kStatic})->Args({2000, kMergedBoxes})
    ->Args({2000, kMergedTriangles})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletStep)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
