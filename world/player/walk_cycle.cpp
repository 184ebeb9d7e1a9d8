/*
 * Builds a walking figure from a tree of scene objects and poses it every frame from the speed of
 * a rigid body. BuildFigure hangs legs and torso from one object and arms and head from the torso,
 * and stores the joints in the WalkCycle it returns. LateUpdate then turns those joints, using a
 * phase that grows with distance and an amount that fades the motion in and out.
 */
#include "world/player/walk_cycle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace tt {

namespace {

MaterialRef Cloth(const std::string& name, Color c, float gloss = 0.15f) { return Material::Create(name, c, 0, gloss); }

// A limb hangs from its joint: the mesh reaches down from the pivot.
GameObject& Limb(GameObject& parent, const char* name, Vec3 joint, MeshRef mesh, Vec3 meshOffset, MaterialRef mat) {
    // The pivot sits at the joint and carries no mesh, so turning it swings the whole limb.
    // BuildFigure reaches the mesh as the pivot's first child.
    GameObject& pivot = parent.scene().CreateObject(name, &parent);
    pivot.transform().localPosition = joint;
    GameObject& part = parent.scene().CreateObject(std::string(name) + "Mesh", &pivot);
    part.transform().localPosition = meshOffset;
    part.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return pivot;
}

MeshRef Leg() {
    // Built on the first call, then shared by both legs of every figure.
    static MeshRef m = [] {
        MeshBuilder b;
        b.SetSubMesh(0);
        b.AddBevelBox({0.15f, 0.82f, 0.17f}, 0.04f, 2, glm::translate(Mat4(1), Vec3(0, 0.1f, 0)));
        b.SetSubMesh(1);  // the shoe
        b.AddBevelBox({0.16f, 0.1f, 0.28f}, 0.03f, 2, glm::translate(Mat4(1), Vec3(0, -0.33f, 0.05f)));
        return b.Build("Walker Leg");
    }();
    return m;
}

MeshRef Arm() {
    static MeshRef m = [] {
        MeshBuilder b;
        b.SetSubMesh(0);
        b.AddBevelBox({0.12f, 0.56f, 0.13f}, 0.04f, 2, glm::translate(Mat4(1), Vec3(0, 0.05f, 0)));
        b.SetSubMesh(1);  // the hand
        b.AddSphere(0.065f, 6, 10, true, glm::translate(Mat4(1), Vec3(0, -0.27f, 0)));
        return b.Build("Walker Arm");
    }();
    return m;
}

}  // namespace

WalkCycle& BuildFigure(GameObject& root) {
    Scene& scene = root.scene();
    MaterialRef jeans = Cloth("Walker Jeans", Color::FromHex(0x2B3A55));
    MaterialRef shoes = Cloth("Walker Shoes", Color::FromHex(0xEDEDED), 0.3f);
    MaterialRef jacket = Cloth("Walker Jacket", Color::FromHex(0xD9482B), 0.25f);
    MaterialRef skin = Cloth("Walker Skin", Color::FromHex(0xC68B63), 0.2f);
    MaterialRef hair = Cloth("Walker Hair", Color::FromHex(0x2A1E16), 0.3f);

    GameObject& body = scene.CreateObject("Figure", &root);
    // The Rigidbody pointer stays null here; until the caller sets it, speed reads as zero and the
    // figure stands still.
    auto& cycle = body.AddComponent<WalkCycle>();
    cycle.leftLeg = &Limb(body, "LeftLeg", {-0.1f, 0.92f, 0}, Leg(), {0, -0.5f, 0}, jeans);
    cycle.rightLeg = &Limb(body, "RightLeg", {0.1f, 0.92f, 0}, Leg(), {0, -0.5f, 0}, jeans);
    // Limb assigns one material, but these meshes have two submeshes; the list follows their
    // indices, 0 cloth and 1 shoe.
    for (GameObject* leg : {cycle.leftLeg, cycle.rightLeg})
        leg->children()[0]->GetComponent<MeshRenderer>()->sharedMaterials = {jeans, shoes};

    GameObject& torso = scene.CreateObject("Torso", &body);
    // LateUpdate rewrites this height from its own 0.92, so change both together.
    torso.transform().localPosition = {0, 0.92f, 0};
    cycle.torso = &torso;
    GameObject& chest = scene.CreateObject("Chest", &torso);
    chest.transform().localPosition = {0, 0.33f, 0};
    chest.AddComponent<MeshRenderer>(Shapes::BevelBox({0.42f, 0.62f, 0.24f}, 0.07f, 2), jacket);
    GameObject& head = scene.CreateObject("Head", &torso);
    head.transform().localPosition = {0, 0.8f, 0};
    head.AddComponent<MeshRenderer>(Shapes::Sphere(0.12f, 10, 16), skin);
    GameObject& cap = scene.CreateObject("Hair", &head);
    // The flattened sphere tops out at 0.045 + 0.12 * 0.7 = 0.129, just above the head's 0.12.
    cap.transform().localPosition = {0, 0.045f, -0.015f};
    cap.transform().localScale = {1.05f, 0.7f, 1.05f};
    cap.AddComponent<MeshRenderer>(Shapes::Sphere(0.12f, 8, 14), hair);
    GameObject& neck = scene.CreateObject("Neck", &torso);
    neck.transform().localPosition = {0, 0.66f, 0};
    neck.AddComponent<MeshRenderer>(Shapes::Cylinder(0.05f, 0.1f, 10), skin);

    // Arms hang from the torso and so bob with it, while the legs stay at hip height.
    cycle.leftArm = &Limb(torso, "LeftArm", {-0.27f, 0.58f, 0}, Arm(), {0, -0.28f, 0}, jacket);
    cycle.rightArm = &Limb(torso, "RightArm", {0.27f, 0.58f, 0}, Arm(), {0, -0.28f, 0}, jacket);
    for (GameObject* arm : {cycle.leftArm, cycle.rightArm})
        arm->children()[0]->GetComponent<MeshRenderer>()->sharedMaterials = {jacket, skin};
    return cycle;
}

void WalkCycle::LateUpdate() {
    float dt = GameTime().deltaTime;
    if (dt <= 0) return;
    Vec3 v = body ? body->velocity() : Vec3(0);
    // Vertical speed is left out, so falling does not move the legs.
    float speed = glm::length(Vec2(v.x, v.z));
    // Ease into and out of the stride instead of snapping the legs straight.
    float target = std::clamp(speed / 1.5f, 0.0f, 1.0f);
    // At dt 0.02 this closes a fifth of the gap; the cap prevents overshoot once dt exceeds 0.1.
    amount_ += (target - amount_) * std::min(1.0f, dt * 10);
    // At 4.2 m/s and a 1.4 m stride this makes three cycles a second. Wrapping at a full turn
    // keeps the phase small without a visible jump.
    phase_ = std::fmod(phase_ + speed * dt / strideM * 2 * 3.14159265f, 2 * 3.14159265f);
    float swing = std::sin(phase_) * swingDeg * amount_;
    if (leftLeg) leftLeg->transform().SetLocalEulerAngles({swing, 0, 0});
    if (rightLeg) rightLeg->transform().SetLocalEulerAngles({-swing, 0, 0});
    // Each arm swings against the leg on its own side, up to 25.6 degrees for a 32 degree leg
    // swing.
    if (leftArm) leftArm->transform().SetLocalEulerAngles({-swing * 0.8f, 0, 3});
    if (rightArm) rightArm->transform().SetLocalEulerAngles({swing * 0.8f, 0, -3});
    // The body bobs twice per cycle, lowest when the legs are apart.
    if (torso) torso->transform().localPosition.y = 0.92f - std::abs(std::sin(phase_)) * 0.04f * amount_;
}

}  // namespace tt
