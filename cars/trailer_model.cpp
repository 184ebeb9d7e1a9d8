/*
 * Builds trailers and tow hitches from generated meshes, colliders and a joint. BuildTrailer works
 * in the trailer's own space, with the ground at y 0 and the coupling towards +z, and hands the
 * Trailer component the parts it needs at run time. AddHitch makes the car's end, and
 * AddHitchIfFitted lets the catalogue decide which cars get it. BodyMesh and BuildTrailer each
 * work out the bed's extents, so a change to one must be made in the other or the collider leaves
 * the visible body.
 */
#include "cars/trailer_model.h"

#include <cmath>

#include "cars/catalogue.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "cars/trailer.h"

namespace tt {

namespace {

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1), p); }

// White, because the parts painted with it take their colours from the mesh builder.
MaterialRef PaintMaterial() { return Material::Create("Trailer Paint", Color(1, 1, 1, 1), 0.2f, 0.45f); }
MaterialRef RubberMaterial() { return Material::Create("Trailer Tyre", Color(0.09f, 0.09f, 0.1f, 1), 0, 0.2f); }

// The bed: frame, deck and lights; the box trailer's walls and roof on top.
MeshRef BodyMesh(const TrailerDesc& d) {
    MeshBuilder b;
    const Color steel(0.22f, 0.23f, 0.25f, 1), plank(0.55f, 0.38f, 0.22f, 1), red(0.85f, 0.08f, 0.06f, 1),
        amber(1, 0.62f, 0.1f, 1);
    // The bed's middle lies 0.9 m ahead of the axle: an axle at z -1 under a 4 m bed gives front
    // 1.9 and rear -2.1.
    float front = d.axleZM + d.bedLengthM * 0.5f + 0.9f, rear = front - d.bedLengthM;
    float mid = (front + rear) * 0.5f, deckY = d.deckHeightM;
    // Frame rails and cross members.
    b.SetColor(steel);
    for (float x : {-0.8f, 0.8f}) b.AddBox({0.12f, 0.16f, d.bedLengthM}, At({x, deckY - 0.16f, mid}));
    // With that 4 m bed the cross members fall at z -1.9, -0.8, 0.3 and 1.4; the next, at 2.5, is
    // past the front.
    for (float z = rear + 0.2f; z < front; z += 1.1f) b.AddBox({d.bedWidthM - 0.1f, 0.1f, 0.1f}, At({0, deckY - 0.14f, z}));
    // A-frame drawbar meeting at the coupling, with the coupling head.
    Vec3 tip(0, d.couplingHeightM, d.couplingAheadM);
    for (float x : {-0.8f, 0.8f}) {
        Vec3 from(x, deckY - 0.16f, front - 0.1f);
        Vec3 dir = tip - from;
        float len = glm::length(dir);
        // Yaw swings the box's +z towards the tip and pitch tilts it. The minus is needed because
        // a positive turn about x tips +z downwards. A tip 3 m ahead and 0.8 m aside gives a yaw
        // of about 15 degrees.
        float yaw = std::atan2(dir.x, dir.z) * kRad2Deg, pitch = -std::asin(dir.y / len) * kRad2Deg;
        Mat4 m = At((from + tip) * 0.5f) * glm::mat4_cast(Euler(pitch, yaw, 0));
        b.AddBox({0.1f, 0.1f, len}, m);
    }
    b.AddBevelBox({0.18f, 0.16f, 0.34f}, 0.04f, 1, At(tip + Vec3(0, 0.02f, -0.12f)));
    // Mudguards over the wheels.
    for (float x : {-1.0f, 1.0f})
        b.AddBevelBox({0.3f, 0.06f, d.wheelRadiusM * 2.6f}, 0.02f, 1, At({x, d.wheelRadiusM * 2 + 0.08f, d.axleZM}));
    if (d.kind == TrailerKind::Flat) {
        // Plank deck with gaps and low side rails.
        b.SetColor(plank);
        int planks = 9;
        // Planks share the width evenly, each 2 cm narrower than its share to leave the gap. A 2 m
        // bed gives shares of 0.222 m, the first centred at x -0.889.
        float w = d.bedWidthM / planks;
        for (int i = 0; i < planks; ++i)
            b.AddBox({w - 0.02f, 0.05f, d.bedLengthM}, At({-d.bedWidthM * 0.5f + w * (i + 0.5f), deckY - 0.03f, mid}));
        b.SetColor(d.bodyColour);
        for (float x : {-1.0f, 1.0f}) b.AddBox({0.06f, 0.22f, d.bedLengthM}, At({x * d.bedWidthM * 0.5f, deckY + 0.1f, mid}));
        b.AddBox({d.bedWidthM, 0.22f, 0.06f}, At({0, deckY + 0.1f, front}));
        b.AddBox({d.bedWidthM, 0.22f, 0.06f}, At({0, deckY + 0.1f, rear}));
    } else {
        // Walls with ribs, a rounded roof line and rear doors.
        b.SetColor(d.bodyColour);
        float h = d.boxHeightM;
        b.AddBevelBox({d.bedWidthM, h, d.bedLengthM}, 0.06f, 1, At({0, deckY + h * 0.5f, mid}));
        b.SetColor(Color(d.bodyColour.r * 0.8f, d.bodyColour.g * 0.8f, d.bodyColour.b * 0.82f, 1));
        // Each rib is 0.04 m thick and centred 0.02 m outside the wall, so it stands on the
        // surface instead of sinking into it.
        for (float z = rear + 0.5f; z < front - 0.2f; z += 0.8f)
            for (float x : {-1.0f, 1.0f})
                b.AddBox({0.04f, h - 0.1f, 0.06f}, At({x * (d.bedWidthM * 0.5f + 0.02f), deckY + h * 0.5f, z}));
        b.AddBox({0.05f, h - 0.2f, 0.04f}, At({0, deckY + h * 0.5f, rear - 0.02f}));  // door seam
        b.SetColor(steel);
        for (float x : {-0.45f, 0.45f}) b.AddBox({0.05f, h * 0.7f, 0.05f}, At({x, deckY + h * 0.5f, rear - 0.04f}));
        b.AddBox({d.bedWidthM + 0.04f, 0.12f, d.bedLengthM + 0.04f}, At({0, deckY + 0.04f, mid}));
    }
    // Lamps: red tail lamps, amber markers at the front corners.
    b.SetColor(red);
    for (float x : {-0.85f, 0.85f}) b.AddBox({0.26f, 0.1f, 0.04f}, At({x, deckY - 0.08f, rear - 0.03f}));
    b.SetColor(amber);
    for (float x : {-1.0f, 1.0f}) b.AddBox({0.04f, 0.06f, 0.1f}, At({x * (d.bedWidthM * 0.5f + 0.03f), deckY + 0.04f, front - 0.1f}));
    return b.Build(d.kind == TrailerKind::Flat ? "Flat Trailer" : "Box Trailer");
}

MeshRef WheelMesh(float radius) {
    MeshBuilder b;
    // Cylinders are built upright along y; this lays them along x, the axle's direction.
    Mat4 side = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 0, 1));
    b.SetColor(Color(0.1f, 0.1f, 0.11f, 1));
    b.AddCylinder(radius, 0.22f, 18, true, true, side);
    b.SetColor(Color(0.75f, 0.76f, 0.78f, 1));
    // Being 2 cm wider than the tyre, the hub shows 1 cm on either side instead of sharing its
    // faces.
    b.AddCylinder(radius * 0.55f, 0.24f, 12, true, true, side);
    return b.Build("Trailer Wheel");
}

MeshRef StandMesh(float height) {
    MeshBuilder b;
    b.SetColor(Color(0.22f, 0.23f, 0.25f, 1));
    // Raised by half its height, the post has its foot at y 0, like the stand's collider.
    b.AddCylinder(0.045f, height, 8, true, true, At({0, height * 0.5f, 0}));
    b.SetColor(Color(0.1f, 0.1f, 0.11f, 1));
    b.AddCylinder(0.09f, 0.07f, 10, true, true, glm::translate(Mat4(1), Vec3(0, 0.09f, 0)) *
                                                    glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 0, 1)));
    return b.Build("Trailer Stand");
}

}  // namespace

Trailer& BuildTrailer(GameObject& root, const TrailerDesc& d) {
    Scene& scene = root.scene();
    auto& body = root.AddComponent<Rigidbody>();
    // The walls and roof add to the described mass: 500 kg becomes 850 kg for a box trailer.
    body.massKg = d.kind == TrailerKind::Box ? d.massKg + 350 : d.massKg;
    body.angularDamping = 0.3f;
    root.AddComponent<MeshRenderer>(BodyMesh(d), PaintMaterial());

    float front = d.axleZM + d.bedLengthM * 0.5f + 0.9f, rear = front - d.bedLengthM;
    float topY = d.kind == TrailerKind::Box ? d.deckHeightM + d.boxHeightM : d.deckHeightM + 0.2f;
    GameObject& bed = scene.CreateObject("Bed", &root);
    auto& box = bed.AddComponent<BoxCollider>();
    // Just under the frame rails, whose underside is 0.24 m below the deck. A flat trailer with
    // its deck at 0.6 m gets a collider from 0.35 to 0.8 m.
    float bottom = d.deckHeightM - 0.25f;
    box.size = {d.bedWidthM, topY - bottom, d.bedLengthM};
    box.center = {0, (topY + bottom) * 0.5f, (front + rear) * 0.5f};
    // The coupling head: what a hitch's volume touches.
    GameObject& head = scene.CreateObject("Coupling", &root);
    auto& headBox = head.AddComponent<BoxCollider>();
    headBox.size = {0.3f, 0.25f, 0.5f};
    // The head reaches from 0.4 m behind the coupling point to 0.1 m ahead of it.
    headBox.center = {0, d.couplingHeightM, d.couplingAheadM - 0.15f};

    // Trailer::Start reads COM, joint and colliderAux, so they must be filled in before it runs.
    auto& trailer = root.AddComponent<Trailer>();
    if (d.kind == TrailerKind::Box) {
        trailer.cameraBackM = 8;
        // Height follows the roof: a 0.6 m deck under a 2 m box raises the camera by 3 m.
        trailer.cameraUpM = topY + 0.4f;
    }
    GameObject& com = scene.CreateObject("COM", &root);
    // Ahead of the axle, so the weight presses the drawbar down on the stand or hitch; behind it,
    // the nose would lift.
    com.transform().localPosition = {0, d.deckHeightM * 0.6f, d.axleZM + 0.5f};
    trailer.COM = &com.transform();

    MeshRef wheel = WheelMesh(d.wheelRadiusM);
    for (float x : {-1.0f, 1.0f}) {
        GameObject& w = scene.CreateObject(x < 0 ? "WheelL" : "WheelR", &root);
        auto& wc = w.AddComponent<WheelCollider>();
        wc.radiusM = d.wheelRadiusM;
        wc.massKg = 15;
        wc.suspensionDistanceM = 0.15f;
        wc.springHz = 2.2f;
        wc.dampingRatio = 0.5f;
        // The collider is mounted above the wheel by the travel left at its target position. With
        // radius 0.3 and target 0.5 it sits at 0.375, which leaves the wheel centre at 0.3, where
        // the model stands.
        w.transform().localPosition = {x, d.wheelRadiusM + wc.suspensionDistanceM * (1 - wc.targetPosition), d.axleZM};
        GameObject& model = scene.CreateObject(x < 0 ? "WheelModelL" : "WheelModelR", &root);
        model.transform().localPosition = {x, d.wheelRadiusM, d.axleZM};
        model.AddComponent<MeshRenderer>(wheel, RubberMaterial());
        // Trailer::Update pairs the two lists by index, so collider and model are pushed together.
        trailer.wheelCollider.push_back(&wc);
        trailer.wheelMesh.push_back(&model);
    }

    // The jockey stand holds the drawbar up while the trailer stands alone.
    GameObject& stand = scene.CreateObject("Stand", &root);
    // Set back from the coupling point, clear of the head's collider. Mesh and collider share one
    // object, so SetActive switches both.
    float standZ = d.couplingAheadM - 0.7f;
    stand.transform().localPosition = {0, 0, standZ};
    auto& standBox = stand.AddComponent<BoxCollider>();
    float standH = d.couplingHeightM + 0.02f;
    standBox.size = {0.3f, standH, 0.3f};
    standBox.center = {0, standH * 0.5f, 0};
    stand.AddComponent<MeshRenderer>(StandMesh(standH), PaintMaterial());
    trailer.colliderAux = &stand;

    auto& joint = root.AddComponent<ConfigurableJoint>();
    // The drawbar's tip; Couple lays this point on the hitch's `pos`.
    joint.anchor = {0, d.couplingHeightM, d.couplingAheadM};
    joint.lowAngularXLimitDeg = -15;
    joint.highAngularXLimitDeg = 15;
    // The widest limit is about the upright axis, so the car can turn sharply before the joint
    // stops it.
    joint.angularYLimitDeg = 75;
    joint.angularZLimitDeg = 12;
    trailer.joint = &joint;
    return trailer;
}

Hitch& AddHitch(GameObject& car, float rearZM, float heightM) {
    Scene& scene = car.scene();
    GameObject& bar = scene.CreateObject("TowBar", &car);
    MeshBuilder b;
    b.SetColor(Color(0.2f, 0.2f, 0.22f, 1));
    b.AddBox({0.08f, 0.08f, 0.34f}, At({0, heightM - 0.06f, rearZM - 0.12f}));
    b.AddSphere(0.05f, 6, 10, true, At({0, heightM + 0.02f, rearZM - 0.3f}));
    bar.AddComponent<MeshRenderer>(b.Build("Tow Bar"), PaintMaterial());

    GameObject& volume = scene.CreateObject("Hitch", &car);
    auto& trigger = volume.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.triggerLayers = LayerBit(kDefaultLayer);  // the player's cars couple, the traffic does not
    trigger.size = {1.4f, 1.0f, 1.6f};
    // With the rear at z -2.2 the volume spans -3.7 to -2.1. A rough approach is enough, since
    // Couple lines the trailer up.
    trigger.center = {0, heightM, rearZM - 0.7f};
    auto& hitch = volume.AddComponent<Hitch>();
    GameObject& point = scene.CreateObject("HitchPos", &volume);
    // At the same z as the ball drawn above, so the drawbar meets it; move both together.
    point.transform().localPosition = {0, heightM, rearZM - 0.3f};
    hitch.pos = &point.transform();
    return hitch;
}

void AddHitchIfFitted(GameObject& car, int carId) {
    // The id is checked before CatalogueCar uses it; a car outside the catalogue gets no hitch.
    if (!HasCatalogue() || carId < 0 || carId >= static_cast<int>(Catalogue().size())) return;
    if (!CatalogueCar(carId).hitch) return;
    auto* body = car.GetComponent<BoxCollider>();
    // The collider's back face: centre 0.1 and length 4.4 give -2.1. A car without a box collider
    // on its own object uses -2.2.
    float rear = body ? body->center.z - body->size.z * 0.5f : -2.2f;
    AddHitch(car, rear);
}


}  // namespace tt
