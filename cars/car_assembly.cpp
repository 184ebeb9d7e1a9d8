// Putting a car together: body, opening parts, lamps, interior, wheels, and
// the components of its use (a display model or a driven car).
#include "cars/car_lamps.h"
#include "cars/car_lods.h"
#include "cars/car_model.h"
#include "cars/inside_camera.h"
#include "cars/interior.h"
#include "cars/lamps.h"
#include "cars/prism.h"
#include "cars/rim_models.h"
#include "cars/slots.h"
#include "cars/catalogue.h"
#include "cars/extras.h"
#include "cars/load_parts.h"
#include "cars/wheel_aux.h"
#include "platform/core/object.h"
#include "platform/audio/engine_sound.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"
#include "cars/random_color.h"
#include "cars/car_controller.h"

namespace tt::cars {
namespace {

// localPos is measured from the parent, so a part hung on something away from the car's origin
// needs that parent's place subtracted from its car-space position.
GameObject& Child(GameObject& parent, const std::string& name, const Vec3& localPos = {0, 0, 0}) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.transform().localPosition = localPos;
    return o;
}

// Every mesh gets the model's whole material list, so a mesh chooses its materials by the slot
// numbers its sub-meshes were built with.
MeshRenderer& Show(GameObject& o, const MeshRef& mesh, const CarModel& m) {
    return o.AddComponent<MeshRenderer>(mesh, m.materials);
}

// Raw pointers collected while the objects are made, so that BuildCar can wire the components at
// the end without searching for children by name. A pointer still null means the car has no such
// part, and it is handed on as null.
struct Built {
    // The first paint entry must be the body: BuildCar takes paint.front() as the renderer whose
    // tail lamps light up.
    std::vector<MeshRenderer*> paint, mirrors;
    AnimatedPart *doors = nullptr, *trunk = nullptr, *extra = nullptr;
    GameObject* spoilerParent = nullptr;
    std::vector<LensFlare*> flares;
    CarLamps* lamps = nullptr;  // on every car; driven cars light them
    std::vector<Light*> lights;
    // Holders and colliders are filled in the same loop, in the order front left, front right,
    // rear left, rear right, and are later picked by index.
    std::vector<GameObject*> holders;
    std::vector<WheelCollider*> colliders;
    GameObject *mirrorParent = nullptr, *kmh = nullptr, *rpm = nullptr, *exitPos = nullptr, *com = nullptr;
};

// Each leaf is placed at its hinge, so that its open angle turns it about that line and not about
// the car's origin. The doors share one AnimatedPart and open together, while the trunk and the
// sliding door have one each.
void BuildOpenings(GameObject& root, const CarModel& m, Built& b) {
    const BodyShape& s = m.shape;
    GameObject& doors = Child(root, "Doors");
    b.doors = &doors.AddComponent<AnimatedPart>();
    for (const Leaf& l : m.doors) {
        GameObject& leaf = Child(doors, l.name, l.hinge);
        b.paint.push_back(&Show(leaf, l.mesh, m));
        b.doors->AddLeaf(leaf, l.openEuler, l.openOffset);
        if (l.front) {
            int i = l.side < 0 ? 0 : 1;
            // The mirror hangs on the leaf to swing with the door. MirrorPosition is in car space,
            // hence the subtraction: a mirror at x = -0.95 on a hinge at x = -0.85 gets a local x
            // of -0.10.
            GameObject& mirror = Child(leaf, l.side < 0 ? "MirrorL" : "MirrorR", MirrorPosition(s, l.side) - l.hinge);
            b.mirrors.push_back(&Show(mirror, m.mirror[i], m));
        }
    }
    if (m.trunk.mesh) {
        GameObject& trunk = Child(root, "Trunk", m.trunk.hinge);
        b.paint.push_back(&Show(trunk, m.trunk.mesh, m));
        b.trunk = &trunk.AddComponent<AnimatedPart>();
        // The trunk object is both the animated part and its own single leaf.
        b.trunk->AddLeaf(trunk, m.trunk.openEuler, m.trunk.openOffset);
        // A wing follows a rear lid or hatch; the front lid of a mid-engined car carries none.
        if (!s.midEngine) b.spoilerParent = &trunk;
    }
    if (m.sliding.mesh) {
        GameObject& door = Child(root, "DoorExtra", m.sliding.hinge);
        b.paint.push_back(&Show(door, m.sliding.mesh, m));
        b.extra = &door.AddComponent<AnimatedPart>();
        b.extra->seconds = 1.0f;
        // Zero angles: this door only slides by its offset and never turns.
        b.extra->AddLeaf(door, {0, 0, 0}, m.sliding.openOffset);
    }
}

// Needs b.lamps to be set already, because the tail and reverse flares are made and listed by
// CarLamps. The headlamps' flares and lights go into Built instead, for LoadParts.
void BuildLamps(GameObject& root, const CarModel& m, Built& b) {
    const BodyShape& s = m.shape;
    GameObject& group = Child(root, "HeadLights");
    for (int side : {-1, 1}) {
        // Z points forward, so this lifts the flare and the light 6 cm ahead of the lens centre,
        // clear of the lamp itself.
        Vec3 p = HeadLamps(s, side).front().centre + Vec3(0, 0, 0.06f);
        GameObject& lamp = Child(group, side < 0 ? "HeadLightL" : "HeadLightR", p);
        lamp.transform().localRotation = Euler(6, 0, 0);
        auto& flare = lamp.AddComponent<LensFlare>();
        flare.size = 0.7f;
        b.flares.push_back(&flare);
        auto& light = lamp.AddComponent<Light>();
        light.type = LightType::Spot;
        light.range = 30;
        light.spotAngle = 70;
        light.intensity = 2.2f;
        light.shadows = LightShadows::None;
        b.lights.push_back(&light);
    }
    GameObject& tail = Child(root, "TailLights");
    for (int side : {-1, 1}) {
        // Both rear flares start from this point 5 cm behind the lens. With the left lamp at x =
        // -0.6, side is -1 and the reverse flare's shift of -side * 0.16 gives x = -0.44, nearer
        // the middle; the right side mirrors it.
        Vec3 at = TailLamps(s, side).front().centre - Vec3(0, 0, 0.05f);
        b.lamps->AddTailFlare(tail, side < 0 ? "TailLightL" : "TailLightR", at);
        // The reverse lamp sits just inboard of the tail lamp.
        b.lamps->AddReverseFlare(tail, side < 0 ? "ReverseLightL" : "ReverseLightR", at + Vec3(-side * 0.16f, -0.04f, 0));
    }
}

// Made after the detail levels, which must not take the flames into their bodies.
void BuildNitrousFlames(GameObject& root, const CarModel& m, Built& b) {
    // The tips scale with the body: at a width of 1.8 m they lie 0.288 m either side of the centre
    // line.
    const BodyShape& s = m.shape;
    // At the exhaust tips, pointing back.
    for (int side : {-1, 1})
        b.lamps->AddNitrousFlame(root, side < 0 ? "NitrousFlameL" : "NitrousFlameR",
                                 {side * 0.32f * s.width * 0.5f, s.clearance + 0.16f, s.zRear - 0.04f});
}

void BuildInterior(GameObject& root, const CarModel& m, Built& b) {
    const BodyShape& s = m.shape;
    // Without an interior mesh the needles and the mirror parent stay null and no inside camera
    // exists. CarController tests each of these pointers before using it.
    if (!m.interior) return;
    GameObject& in = Child(root, "Interior");
    Show(in, m.interior, m).castShadows = false;
    GameObject& wheel = Child(in, "SteeringWheel", SteeringWheelPosition(s));
    wheel.transform().localRotation = Euler(-22, 0, 0);
    Show(wheel, m.steering, m);
    for (int g = 0; g < 2; ++g) {
        // Gauge 0 is speed and gauge 1 engine speed. The rotation set below is also the needle's
        // zero: CarController stores it on first use and turns the needle from there.
        GameObject& needle = Child(in, g == 0 ? "KMHNeedle" : "RPMNeedle", GaugePosition(s, g));
        // At rest the needle points down-left, to the first mark of the dial.
        needle.transform().localRotation = Euler(0, 0, 130);
        Show(needle, m.needle, m);
        (g == 0 ? b.kmh : b.rpm) = &needle;
    }
    GameObject& mirrors = Child(in, "RearViewMirror", {0, s.roofY - 0.13f, s.zRoofFront - 0.1f});
    Show(mirrors, m.rearViewMirror, m);
    b.mirrorParent = &mirrors;
    GameObject& cam = Child(root, "InsideCamera", DriverEyes(s));
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 68;
    c.nearClipPlane = 0.05f;
    cam.AddComponent<CamInternaOficina>();
    // The camera starts inactive, so whatever offers the inside view has to switch it on.
    cam.SetActive(false);
}

void BuildWheels(GameObject& root, const CarModel& m, Built& b, CarUse use) {
    const BodyShape& s = m.shape;
    GameObject& models = Child(root, "WheelModels");
    GameObject& wheels = Child(root, "Wheels");
    // This order has to match BodyShape::WheelPosition. It also makes the even indices the left
    // wheels, which the mirroring below relies on.
    static const char* names[] = {"FL", "FR", "RL", "RR"};
    float travel = s.suspensionTravel;
    for (int i = 0; i < 4; ++i) {
        Vec3 p = s.WheelPosition(i);
        GameObject& holder = Child(models, std::string("Wheel") + names[i], p);
        // Wheel models face right; the left holder of each axle mirrors them.
        if (i % 2 == 0) holder.transform().localScale = {-1, 1, 1};
        b.holders.push_back(&holder);
        // The collider stands half the spring travel above the wheel's centre, 0.095 m for a
        // travel of 0.19 m, so changing the travel moves the collider too.
        GameObject& w = Child(wheels, std::string("Collider") + names[i], p + Vec3(0, travel * 0.5f, 0));
        auto& col = w.AddComponent<WheelCollider>();
        col.radiusM = kBaseTyreRadius;
        col.suspensionDistanceM = travel;
        // 18 kg at size 14 and 2 kg more for each size above it: size 17 gives 24 kg.
        col.massKg = 18 + 2.0f * (s.Size - 14);
        b.colliders.push_back(&col);
        // A driven car has a VehicleWheel on each collider. On a stand, one WheelAux on the root
        // is given all the holders and colliders instead.
        if (use != CarUse::Display) {
            auto& vw = w.AddComponent<VehicleWheel>();
            vw.wheelModel = &holder;
            vw.CodCar = m.car->packParts.nameCar;
            vw.Size = s.Size;
            vw.camber = 0;
        }
    }
}

void AddBodyPhysics(GameObject& root, const CarModel& m, bool display) {
    const BodyShape& s = m.shape;
    auto& body = root.AddComponent<Rigidbody>();
    body.massKg = m.car->packParts.drive.massKg;
    // A car on a stand is held where it is put; its wheels still settle.
    if (display) body.SetConstraints(kFreezeAll);
    auto& box = root.AddComponent<BoxCollider>();
    // The box reaches from 5 cm above the clearance to the higher of cowl and deck, leaving the
    // cabin out. With a clearance of 0.15, a cowl at 0.95 and a deck at 1.0, h is 0.80, the centre
    // is at 0.60 and the top at 1.0.
    float h = std::max(s.cowlY, s.deckY) - s.clearance - 0.05f;
    box.size = {s.width - 0.04f, h, s.length - 0.06f};
    // The origin is the middle of the wheelbase, not of the body, so unequal overhangs shift the
    // box: bumpers at 2.15 and -2.35 put its centre at z = -0.1.
    box.center = {0, s.clearance + 0.05f + h * 0.5f, (s.zFront + s.zRear) * 0.5f};
}

// The match is exact and case-sensitive; other text, an empty string included, gives rear-wheel
// drive.
DriveType DriveOf(const std::string& traction) {
    if (traction == "FWD") return DriveType::FWD;
    if (traction == "AWD" || traction == "4WD") return DriveType::AWD;
    return DriveType::RWD;
}

}  // namespace

void BuildCar(GameObject& root, const CarModel& m, CarUse use) {
    const Cars& car = *m.car;
    const PackParts& pack = car.packParts;
    const BodyShape& s = m.shape;
    root.name = pack.nameCar;  // the part root: keys and the loader go by this name
    // Every car is tagged "Player": the stands and the drag race clear cars by that tag.
    root.tag = "Player";
    Built b;
    b.lamps = &root.AddComponent<CarLamps>();
    GameObject& body = Child(root, "Body");
    b.paint.push_back(&Show(body, m.body, m));
    BuildOpenings(root, m, b);
    BuildLamps(root, m, b);
    BuildInterior(root, m, b);
    BuildWheels(root, m, b, use);
    // Everything built so far is the full-detail model; the cheaper levels
    // stand in for it at a distance and take the same paint.
    CarLodRenderers lods = AddCarLods(root, m, root.GetComponentsInChildren<MeshRenderer>(true), b.holders);
    b.paint.push_back(lods.merged);
    b.paint.push_back(lods.far);
    // A car on a stand is looked at closely: always the full model.
    if (use == CarUse::Display) root.GetComponent<LodGroup>()->PinFullDetail(true);
    if (use != CarUse::Display) BuildNitrousFlames(root, m, b);
    GameObject& exitPos = Child(root, "ExitPos", {-(s.halfWidth() + 0.7f), 0, s.zBPillar + 0.3f});
    GameObject& com = Child(root, "CenterOfMass", {0, pack.drive.centerOfMassHeightM, pack.drive.centerOfMassForwardM});

    auto& extras = root.AddComponent<Extras>();
    extras.Doors = b.doors;
    extras.Trunk = b.trunk;
    extras.DoorExtra = b.extra;

    AddBodyPhysics(root, m, use == CarUse::Display);
    VehicleController* vc = nullptr;
    if (use == CarUse::Display) {
        auto& aux = root.AddComponent<WheelAux>();
        aux.parentParts = &root;
        aux.WheelsMesh = b.holders;
        aux.WheelsCol = b.colliders;
        aux.Size = s.Size;
    } else {
        vc = &root.AddComponent<VehicleController>();
        vc->frontLeft = b.colliders[0];
        vc->frontRight = b.colliders[1];
        vc->rearLeft = b.colliders[2];
        vc->rearRight = b.colliders[3];
        vc->driveType = DriveOf(car.traction);
        vc->drive = pack.drive;
        vc->gearCount = car.gearbox;
        vc->fuelCapacityLitres = static_cast<float>(car.capacity);
        vc->fuelKmPerLitre = static_cast<float>(car.consumption);
        vc->centerOfMass = &com.transform();
        vc->isOpponent = use == CarUse::Opponent;
        // The controller feeds it: engine note, tyre squeal and horn.
        root.AddComponent<EngineSound>();
        auto& cc = root.AddComponent<CarController>();
        cc.id = car.ID;
        cc.Trunk = b.trunk;
        cc.Doors = b.doors;
        cc.DoorExtra = b.extra;
        cc.MirrorParent = b.mirrorParent;
        cc.FPSCam = pack.Interior;
        cc.needleRotateAround = CarController::NeedleRotateAround::ZAxis;
        cc.KMHNeedle = b.kmh;
        cc.RPMNeedle = b.rpm;
        cc.KMHMultiplier = 1;
        cc.RPMMultiplier = 1;
        cc.exitPos = &exitPos.transform();
        b.lamps->vehicle = vc;
        b.lamps->tailLampBodies = {b.paint.front()};
        b.lamps->tailLampSlot = kTailLamp;
    }
    auto& loader = root.AddComponent<LoadParts>();
    loader.Engine = vc;
    loader.packParts = &pack;
    loader.SpoilerParent = b.spoilerParent;
    loader.WheelsMesh = b.holders;
    loader.headLightsLens = b.flares;
    loader.headLights = b.lights;
    // Every driven car can be a race's opponent: the flag, set by whichever
    // race places it before its first frame, decides the random paint.
    if (vc) {
        auto& rc = root.AddComponent<RandomColor>();
        rc.Engine = vc;
        rc.CarMesh = b.paint;
        rc.MirrorMesh = b.mirrors;
    }
}

void BuildCarMeshes(CarModel& m) {
    const BodyShape& s = m.shape;
    m.body = BuildBodyMesh(s);
    m.doors = BuildDoorLeaves(s);
    m.trunk = BuildTrunkLeaf(s);
    m.sliding = BuildSlidingDoor(s);
    m.mirror[0] = BuildMirrorMesh(s, -1);
    m.mirror[1] = BuildMirrorMesh(s, 1);
    if (m.car->packParts.Interior) {
        m.interior = BuildInteriorMesh(s);
        m.steering = BuildSteeringWheelMesh();
        m.needle = BuildNeedleMesh();
        MeshBuilder mb;
        mb.SetSubMesh(kTrim);
        mb.AddBevelBox({0.24f, 0.07f, 0.03f}, 0.01f);
        mb.SetSubMesh(kChrome);
        mb.AddBox({0.21f, 0.05f, 0.005f}, Translate({0, 0, -0.017f}));
        m.rearViewMirror = mb.Build("rear-view mirror");
    }
    // The detail levels wait for the model's first car (EnsureCarLods): most
    // models are never shown in a run, and the menu's first frame waits for none.
}

}  // namespace tt::cars
