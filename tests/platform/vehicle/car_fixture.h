// A headless engine with physics, flat ground and one car from the rig.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/car_rig.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tt::test {

class CarTest : public ::testing::Test {
public:
    Engine engine;
    PhysicsWorld world{engine};
    VehicleRegistry* registry = nullptr;

    void SetUp() override {
        VehicleSettings::Get().Reset();
        GameObject& g = engine.CreateObject("ground");
        g.transform().localPosition = {0, -0.5f, 0};
        auto& box = g.AddComponent<BoxCollider>();
        box.size = {60, 1, 4000};
        registry = &engine.CreateObject("registry").AddComponent<VehicleRegistry>();
    }
    VehicleController& Car(const Vec3& at = {0, 0.05f, -1900}, const CarRigDesc& desc = {}) {
        GameObject& root = engine.CreateObject("car");
        root.transform().localPosition = at;
        return BuildCarRig(root, desc);
    }
    // Registered as the player's, engine running, settled on its wheels.
    VehicleController& PlayerCar(const Vec3& at = {0, 0.05f, -1900}, const CarRigDesc& desc = {}) {
        VehicleController& c = Car(at, desc);
        Steps(1);
        registry->RegisterPlayerVehicle(&c, true, true);
        Steps(50);
        return c;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    // Steps until pred holds or the time runs out; returns the seconds taken or -1.
    template <class Pred>
    float StepUntil(Pred pred, float maxSeconds) {
        for (float t = 0; t <= maxSeconds; t += 0.02f) {
            if (pred()) return t;
            Steps(1);
        }
        return -1;
    }
};

}  // namespace tt::test
