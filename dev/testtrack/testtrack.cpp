/*
 * Lays out a drivable scene from primitive shapes and registers its builder under the name
 * "TestTrack". The scenery comes first, then the driving rig, whose vehicle registry is shared by
 * the controls, the read-out and the start-up step. The car, the pause panel and the tyre effects
 * follow. On each update the read-out turns the dashboard inputs into two lines of text. The car
 * is handed to the registry only in a component's Start, once the pointers it needs have been
 * filled in.
 */
#include "dev/testtrack/testtrack.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/builder.h"
#include "platform/vehicle/driving_rig.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/tyre_effects.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_settings.h"
#include "dev/testtrack/test_car.h"
#include "shell/translator.h"
#include "shell/pause.h"

namespace tt {

namespace {

// The name decides: colour, gloss and metallic count only on the call that creates the material. A
// later call with the same name and other values gets the existing material unchanged, so a
// different look needs a different name.
MaterialRef Mat(const std::string& name, Color c, float gloss = 0.2f, float metallic = 0) {
    MaterialRef m = Material::Find(name);
    if (m) return m;
    m = Material::Create(name);
    m->color = c;
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_Metallic", metallic);
    return m;
}

// The mesh and the collider take the same size, so the car hits what the player sees. The position
// is the middle of the box: a wall 1.2 high has to sit at y 0.6 to stand on the ground at y 0.
GameObject& Solid(Scene& scene, const char* name, const Vec3& size, const Vec3& at, const Vec3& euler, MaterialRef mat) {
    GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = at;
    o.transform().SetLocalEulerAngles(euler);
    o.AddComponent<MeshRenderer>(Shapes::Box(size), std::move(mat)).isStatic = true;
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

// Speed, gear and rpm in the top left, from the dashboard inputs.
class TrackHud : public Component {
public:
    DashboardInputs* inputs = nullptr;
    Text* speed = nullptr;
    Text* detail = nullptr;
    void Update() override {
        // The builder sets these pointers one by one after adding the component, so an update with
        // a part still unset has to do nothing.
        if (!inputs || !speed || !detail) return;
        // Any unit setting other than KMH reads as MPH. The cast drops the fraction: 90 km/h gives
        // 55.8 and shows 55.
        bool mph = VehicleSettings::Get().units != DisplayUnits::KMH;
        char buf[96];
        std::snprintf(buf, sizeof buf, "%d %s", (int)(inputs->KMH * (mph ? 0.62f : 1)), mph ? "MPH" : "KMH");
        speed->text = buf;
        const char* gear = nullptr;
        // `gear` may point into this buffer, so it has to live until the detail line is formatted,
        // outside the branch that fills it.
        char g[16];
        // Neutral is tested before direction, so a gear change shows N even while reversing.
        if (inputs->NGear || inputs->changingGear) gear = "N";
        else if (inputs->direction < 0) gear = "R";
        else {
            // Gear counts from 0 here, so first gear is stored as 0 and shown as 1.
            std::snprintf(g, sizeof g, "%d", (int)inputs->Gear + 1);
            gear = g;
        }
        std::snprintf(buf, sizeof buf, "Gear %s   %d rpm   %.0f L%s%s", gear, (int)inputs->RPM, inputs->Fuel,
                      inputs->ABS ? "   ABS" : "", inputs->ESP ? "   ESP" : "");
        detail->text = buf;
    }
};

void BuildTrack(Scene& scene) {
    MaterialRef asphalt = Mat("Track Asphalt", Color(0.2f, 0.21f, 0.22f, 1), 0.15f);
    MaterialRef paint = Mat("Track Paint", Color(0.92f, 0.92f, 0.88f, 1), 0.3f);
    MaterialRef grass = Mat("Track Grass", Color(0.26f, 0.42f, 0.2f, 1), 0.05f);
    MaterialRef concrete = Mat("Track Concrete", Color(0.62f, 0.6f, 0.57f, 1), 0.2f);
    MaterialRef cone = Mat("Track Cone", Color::FromHex(0xFF6A00), 0.5f);
    MaterialRef band = Mat("Track Cone Band", Color(0.95f, 0.95f, 0.95f, 1), 0.5f);

    // Ground: a grass field with an asphalt pad and painted lanes.
    GameObject& field = scene.CreateObject("Field");
    // One centimetre below the asphalt, so the two planes don't flicker where they overlap.
    field.transform().localPosition = {0, -0.01f, 0};
    field.AddComponent<MeshRenderer>(Shapes::Plane(1200, 1200), grass).isStatic = true;
    GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<MeshRenderer>(Shapes::Plane(300, 300), asphalt).isStatic = true;
    auto& gc = ground.AddComponent<BoxCollider>();
    // One collider carries both the pad and the grass around it, hence the field's 1200 rather
    // than the pad's 300. It is 1 thick and centred at -0.5, which puts its top exactly at y 0.
    gc.size = {1200, 1, 1200};
    gc.center = {0, -0.5f, 0};
    gc.friction = 0.9f;
    // Eleven lines, 12 apart, from x -60 to x 60.
    for (int i = -5; i <= 5; ++i) {
        GameObject& line = scene.CreateObject("Lane");
        line.transform().localPosition = {i * 12.0f, 0.005f, 0};
        line.AddComponent<MeshRenderer>(Shapes::Plane(0.2f, 280), paint).isStatic = true;
    }
    GameObject& start = scene.CreateObject("StartLine");
    // A millimetre above the lane lines at 0.005, so the start line stays on top where they cross.
    start.transform().localPosition = {0, 0.006f, -100};
    start.AddComponent<MeshRenderer>(Shapes::Plane(130, 0.8f), paint).isStatic = true;

    // A jump ramp ahead and a low wall around the pad.
    Solid(scene, "Ramp", {8, 0.6f, 14}, {0, 0.9f, 40}, {-11, 0, 0}, concrete);
    // The block spans z 46.5 to 50.5 and the tilted ramp reaches to about z 46.9, so the two
    // overlap and leave no gap for a wheel.
    Solid(scene, "RampTop", {8, 2.2f, 4}, {0, 1.1f, 48.5f}, {0, 0, 0}, concrete);
    for (int side : {-1, 1}) {
        // A wall 1 thick centred at 150.5 has its inner face at 150, flush with the edge of the
        // 300 wide pad.
        Solid(scene, "WallX", {1, 1.2f, 300}, {side * 150.5f, 0.6f, 0}, {0, 0, 0}, concrete);
        Solid(scene, "WallZ", {300, 1.2f, 1}, {0, 0.6f, side * 150.5f}, {0, 0, 0}, concrete);
    }

    // A slalom of cones that scatter when hit.
    MeshRef coneBody = Shapes::Cylinder(0.16f, 0.7f, 16);
    // Slightly wider than the body's 0.16, so the band shows outside the cone instead of vanishing
    // in its surface.
    MeshRef coneBand = Shapes::Cylinder(0.165f, 0.12f, 16);
    MeshRef coneBase = Shapes::Box({0.42f, 0.05f, 0.42f});
    for (int i = 0; i < 12; ++i) {
        GameObject& c = scene.CreateObject("Cone");
        // Even cones stand at x -27 and odd ones at x -21, with z running from -60 to 72 in steps
        // of 12. The height of 0.36 is half the collider's 0.72, so each cone starts resting on
        // the ground.
        c.transform().localPosition = {(i % 2 == 0 ? -3.0f : 3.0f) - 24, 0.36f, -60.0f + i * 12};
        auto& rb = c.AddComponent<Rigidbody>();
        rb.massKg = 4;
        // A centre of mass below the middle keeps the cone upright until something hits it.
        rb.SetCenterOfMass({0, -0.2f, 0});
        // This single box collides for the whole cone. The three children only carry meshes and
        // follow the body as it tumbles.
        c.AddComponent<BoxCollider>().size = {0.36f, 0.72f, 0.36f};
        GameObject& body = scene.CreateObject("ConeBody", &c);
        body.AddComponent<MeshRenderer>(coneBody, cone);
        GameObject& b = scene.CreateObject("ConeBand", &c);
        b.transform().localPosition = {0, 0.1f, 0};
        b.AddComponent<MeshRenderer>(coneBand, band);
        GameObject& base = scene.CreateObject("ConeBase", &c);
        base.transform().localPosition = {0, -0.33f, 0};
        base.AddComponent<MeshRenderer>(coneBase, cone);
    }

    SceneLook look = kDaylightLook;
    look.sun.rotation = Euler(48, 35, 0);
    RenderSettings::Apply(look, scene.CreateObject("Sun").AddComponent<Light>());
}

void BuildTestTrack(Scene& scene) {
    BuildTrack(scene);
    VehicleRegistry& registry = *BuildDrivingRig(scene).registry;

    // The same z as the start line, so the car begins on it.
    VehicleController& car = BuildTestCar(scene, {0, 0.05f, -100}, 0);
    DrivingControls& controls = BuildDrivingControls(scene, &registry);
    (void)controls;
    scene.CreateObject("Translator").AddComponent<Translator>();  // the pause panel's words
    BuildPause(scene);
    GameObject& effects = scene.CreateObject("TyreEffects");
    effects.AddComponent<TyreEffects>().car = &car;

    // The dashboard inputs with a small read-out.
    Canvas& hudCanvas = ui::MakeCanvas(scene, "HudCanvas", 5);
    auto& inputs = hudCanvas.gameObject().AddComponent<DashboardInputs>();
    inputs.registry = &registry;
    auto& hud = hudCanvas.gameObject().AddComponent<TrackHud>();
    hud.inputs = &inputs;
    Image& plate = ui::MakePanel(hudCanvas, ui::TopLeft({620, 150}, {30, 30}), Color(0.05f, 0.06f, 0.08f, 0.55f));
    hud.speed = &ui::MakeText(plate, "0 KMH", ui::Fill(24, 60, 24, 8),
                              {.size = 64, .bold = true, .align = TextAlign::MiddleLeft, .color = Color(1, 1, 1, 1)});
    hud.detail = &ui::MakeText(plate, "", ui::Fill(24, 8, 24, 92),
                               {.size = 30, .align = TextAlign::MiddleLeft, .color = Color(0.85f, 0.88f, 0.92f, 1)});

    // The player drives it at once; the registry follows it with the camera.
    struct Starter : Component {
        VehicleRegistry* registry = nullptr;
        VehicleController* car = nullptr;
        // Registration waits for Start because both pointers are set only after AddComponent has
        // returned.
        void Start() override { registry->RegisterPlayerVehicle(car, true, true); }
    };
    auto& starter = registry.gameObject().AddComponent<Starter>();
    starter.registry = &registry;
    starter.car = &car;
}

}  // namespace

void RegisterTestTrackScene() { SceneRegistry::Register("TestTrack", BuildTestTrack); }

}  // namespace tt
