// A headless engine with a physics world, and builders for small scenes.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tt::test {

// The engine is declared before the world because the world is built from a reference to it;
// members are destroyed in reverse, so the world goes first.
class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld world{engine};

    // Each frame advances 0.02 s, so Steps(50) is one second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    GameObject& Ground(float y = 0, int layer = 0) {
        GameObject& g = engine.CreateObject("ground");
        g.layer = layer;
        // The slab is 1 m thick, so its centre lies half a metre down and its top face is exactly
        // at y: for y = 0 it spans -1 to 0.
        g.transform().localPosition = {0, y - 0.5f, 0};
        g.AddComponent<BoxCollider>().size = {200, 1, 200};
        return g;
    }
    GameObject& Box(const std::string& name, const Vec3& pos, float mass = 1, Vec3 size = {1, 1, 1}) {
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = pos;
        o.AddComponent<BoxCollider>().size = size;
        o.AddComponent<Rigidbody>().massKg = mass;
        return o;
    }
    GameObject& Trigger(const std::string& name, const Vec3& pos, Vec3 size) {
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = pos;
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        // Has no Rigidbody, unlike Box, so it is placed as a fixed volume.
        c.isTrigger = true;
        return o;
    }
};

}  // namespace tt::test
