// One traffic vehicle: the shared meshes, a kinematic body, the sensors and
// the sounds.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "traffic/ai_vehicle.h"
#include "traffic/traffic_builder.h"
#include "traffic/traffic_layers.h"
#include "traffic/traffic_models.h"
#include "traffic/traffic_parts.h"

namespace tt {
namespace {

// Built on first use and then shared by the vehicles; the pitch set on each source tells the kinds
// apart.
const AudioClipPtr& RunningClip() {
    static AudioClipPtr clip = Synth::MakeEngineLoop(false);
    return clip;
}
const AudioClipPtr& HornClip() {
    static AudioClipPtr clip = Synth::MakeHornLoop();
    return clip;
}

}  // namespace

// Assembles one vehicle and returns it still inactive. Whoever switches it on also sets off the
// random paint and load, which are chosen on enable. kindIndex must be a row of Kinds(), 0 to 6.
GameObject& MakeTrafficVehicle(Scene& scene, int kindIndex, GameObject* parent) {
    using namespace traffic;
    const KindDesc& k = Kinds()[kindIndex];
    const KindMeshes& meshes = MeshesOf(k.kind);
    GameObject& v = scene.CreateObject(std::string("Traffic ") + k.name, parent);
    v.SetActive(false);
    v.tag = "AI";
    v.layer = kTrafficLayer;

    auto& body = v.AddComponent<MeshRenderer>(meshes.body, std::vector<MaterialRef>{PaintMaterial(), DetailMaterial()});
    if (k.randomPaint) v.AddComponent<RandomMat>().IndexPrincipal = 0;
    else body.SetInstanceColor(0, k.fixedPaint);

    auto& box = v.AddComponent<BoxCollider>();
    // The box starts half a wheel radius above the ground and ends at the roof: for the sedan from
    // 0.16 to 1.45 m, so 1.29 m high and centred at 0.805.
    box.size = {k.sizeM.x, k.sizeM.y - k.wheelRadiusM * 0.5f, k.sizeM.z};
    box.center = {0, k.wheelRadiusM * 0.5f + box.size.y * 0.5f, 0};
    auto& rb = v.AddComponent<Rigidbody>();
    // Over 7 m long means the bus and the truck; the same limit gives them the deeper horn below.
    rb.massKg = k.sizeM.z > 7 ? 9000.0f : 1400.0f;
    rb.SetKinematic(true);

    auto& engineSound = v.AddComponent<AudioSource>();
    engineSound.clip = RunningClip();
    engineSound.loop = true;
    engineSound.playOnAwake = true;
    engineSound.spatial = true;
    engineSound.minDistance = 4;
    engineSound.maxDistance = 35;
    engineSound.SetVolume(0.22f);
    engineSound.SetPitch(k.enginePitch);

    GameObject& sensor = scene.CreateObject("Sensor", &v);
    // This point is 15 cm ahead of the body, so rays cast from it start outside the vehicle's own
    // box, which is on a layer the sensor mask includes.
    sensor.transform().localPosition = {0, 0.75f, k.sizeM.z * 0.5f + 0.15f};
    auto& horn = sensor.AddComponent<AudioSource>();
    horn.clip = HornClip();
    horn.spatial = true;
    horn.maxDistance = 60;
    horn.SetVolume(0.6f);
    horn.SetPitch(k.sizeM.z > 7 ? 0.7f : 1.0f);

    auto& ai = v.AddComponent<AIVehicle>();
    ai.maxVelocity = k.maxVelocityKmh;
    ai.sensorStartPosition = &sensor;
    ai.rb = &rb;
    float r = k.wheelRadiusM, halfTrack = k.sizeM.x * 0.5f - 0.12f;
    for (float z : {k.wheelbaseM * 0.5f, -k.wheelbaseM * 0.5f})
        for (float x : {-halfTrack, halfTrack}) {
            GameObject& w = scene.CreateObject("Wheel", &v);
            // The wheel mesh has radius 1, so scaling it by r and lifting it by r sets it on the
            // ground. The front pair comes first, negative x before positive: the sedan's wheels
            // stand at x ±0.79 and z ±1.375.
            w.transform().localPosition = {x, r, z};
            w.transform().localScale = {r, r, r};
            auto& wr = w.AddComponent<MeshRenderer>(WheelMesh(), DetailMaterial());
            wr.castShadows = false;
            ai.wheels.push_back(&w);
        }

    // Far away a traffic car is its body alone: the wheels and the load draw
    // only at full detail.
    auto& lod = v.AddComponent<LodGroup>();
    lod.switchHeights = {0.05f};
    lod.localBounds = meshes.body->bounds();
    lod.unassignedDrawLevels = LodLevel(0) | LodLevel(1);
    lod.unassignedCastLevels = LodLevel(0) | LodLevel(1);
    for (GameObject* w : ai.wheels) lod.MarkDetailOnly(*w);

    if (meshes.cargo) {
        // A load in the bed on some pickups: one of three, drawn when placed.
        GameObject& loads = scene.CreateObject("Loads", &v);
        loads.transform().localPosition = {0, 1.05f, -1.2f};
        // The empty child is one of the three choices, so some pickups drive without a load.
        scene.CreateObject("Empty", &loads);
        GameObject& crates = scene.CreateObject("Crates", &loads);
        crates.AddComponent<MeshRenderer>(meshes.cargo, DetailMaterial());
        GameObject& more = scene.CreateObject("Crates2", &loads);
        more.transform().localRotation = Euler(0, 180, 0);
        more.AddComponent<MeshRenderer>(meshes.cargo, DetailMaterial());
        // SpawnExtra hides just the child it showed last, so the others must be off before it
        // first runs. The loads have a parent of their own because it picks among direct children,
        // and the vehicle's include the wheels and the sensor.
        for (GameObject* c : loads.children()) c->SetActive(false);
        loads.AddComponent<SpawnExtra>();
        lod.MarkDetailOnly(loads);
    }
    return v;
}

}  // namespace tt
