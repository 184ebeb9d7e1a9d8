/*
 * Turns pedal, gear and nitrous state into lamps and flames. The Add functions make each effect in
 * its resting look and list it. LateUpdate then works out three states from the vehicle and
 * touches the listed objects only when a state differs from the one last shown. Those shown flags
 * start false, so a new effect must start unlit or at tail brightness, or it would stay wrong
 * until the first change.
 */
#include "cars/car_lamps.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tt {

namespace {

GameObject& Child(GameObject& parent, const std::string& name, const Vec3& at) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.transform().localPosition = at;
    return o;
}

}  // namespace

LensFlare& CarLamps::AddTailFlare(GameObject& parent, const std::string& name, const Vec3& localPosition) {
    auto& flare = Child(parent, name, localPosition).AddComponent<LensFlare>();
    flare.color = Color(1, 0.1f, 0.08f, 1);
    flare.brightness = kTailBrightness;
    flare.size = 0.4f;
    tailFlares.push_back(&flare);
    return flare;
}

LensFlare& CarLamps::AddReverseFlare(GameObject& parent, const std::string& name, const Vec3& localPosition) {
    GameObject& o = Child(parent, name, localPosition);
    auto& flare = o.AddComponent<LensFlare>();
    flare.color = Color(1, 0.97f, 0.9f, 1);
    flare.brightness = 0.7f;
    flare.size = 0.35f;
    o.SetActive(false);
    reverseFlares.push_back(&flare);
    return flare;
}

GameObject& CarLamps::AddNitrousFlame(GameObject& parent, const std::string& name, const Vec3& localPosition) {
    GameObject& flame = Child(parent, name, localPosition);
    // All flames share one mesh and one material, so a change to either shows on every car.
    auto& r = flame.AddComponent<MeshRenderer>(cars::NitrousFlameMesh(), cars::NitrousFlameMaterial());
    r.castShadows = false;
    r.receiveShadows = false;
    cars::AddNitrousGlow(flame);
    flame.SetActive(false);
    flames.push_back(&flame);
    return flame;
}

void CarLamps::LateUpdate() {
    if (!vehicle) return;
    reversing_ = vehicle->direction() < 0 && !vehicle->neutralGear();
    // In reverse the gas pedal is the one that stops the car.
    float stopping = reversing_ ? vehicle->throttleInput : vehicle->brakeInput;
    // The threshold ignores a pedal barely touched, and a held car shows no brake lamps however
    // hard the pedal is pressed.
    braking_ = stopping > 0.1f && !vehicle->held();
    // All the conditions must hold together, so the flame dies when the nitrous runs out or the
    // gas is lifted, even with the nitrous input still on.
    nitrous_ = vehicle->useNitrous && vehicle->nitrousInput && vehicle->nitrousLeft() > 0 &&
               vehicle->throttleInput > 0.1f && vehicle->engineRunning();

    if (braking_ != shownBrake_) {
        shownBrake_ = braking_;
        for (LensFlare* f : tailFlares) {
            f->brightness = braking_ ? kBrakeBrightness : kTailBrightness;
            f->size = braking_ ? 0.8f : 0.4f;
        }
        for (MeshRenderer* r : tailLampBodies) {
            if (braking_) r->SetInstanceColor(tailLampSlot, Color(1.0f, 0.16f, 0.12f, 1));
            else r->ClearInstanceColor(tailLampSlot);
        }
    }
    if (reversing_ != shownReverse_) {
        shownReverse_ = reversing_;
        for (LensFlare* f : reverseFlares) f->gameObject().SetActive(reversing_);
    }
    if (nitrous_ != shownFlame_) {
        shownFlame_ = nitrous_;
        for (GameObject* f : flames) f->SetActive(nitrous_);
    }
    if (nitrous_) {
        // A flame that flickers: its length breathes a few times a second.
        float t = static_cast<float>(engine().time().time);
        for (std::size_t i = 0; i < flames.size(); ++i) {
            // The length swings between 0.6 and 1.1: 0.85 plus or minus 0.15 and 0.1, at about 6
            // and 11 beats a second. The index shifts the phase, so that two flames don't pulse in
            // step.
            float k = 0.85f + 0.15f * std::sin(t * 37.0f + static_cast<float>(i) * 2.1f) +
                      0.1f * std::sin(t * 71.0f + static_cast<float>(i));
            flames[i]->transform().localScale = {1, 1, k};
        }
    }
}

namespace cars {

MeshRef NitrousFlameMesh() {
    // Built on the first call and kept for later ones.
    static MeshRef mesh = [] {
        MeshBuilder mb;
        // Turns the lathe's Y axis to -Z, so the profile's heights run backwards: the flame is
        // widest 5 cm from its root and closes at 0.95 m.
        Mat4 back = glm::rotate(Mat4(1), glm::radians(-90.0f), Vec3(1, 0, 0));
        mb.AddLathe({{0.0f, 0.0f}, {0.09f, 0.05f}, {0.08f, 0.3f}, {0.04f, 0.7f}, {0.0f, 0.95f}}, 16, false, true, back);
        return mb.Build("nitrous flame");
    }();
    return mesh;
}

void AddNitrousGlow(GameObject& flame) {
    // On the flame's own object, so it goes on and off with the flame.
    auto& glow = flame.AddComponent<LensFlare>();
    glow.color = Color(0.35f, 0.6f, 1.0f, 1);
    glow.brightness = 1.0f;
    glow.size = 0.9f;
}

MaterialRef NitrousFlameMaterial() {
    // The name is the key: an existing material of this name is returned as it is, without the
    // settings below.
    if (MaterialRef m = Material::Find("Nitrous Flame")) return m;
    MaterialRef m = Material::Create("Nitrous Flame", Color(0.45f, 0.7f, 1.0f, 0.75f), 0, 0);
    m->transparent = true;
    m->unlit = true;
    m->emission = Color(0.6f, 0.9f, 2.2f, 1);
    return m;
}

}  // namespace cars

}  // namespace tt
