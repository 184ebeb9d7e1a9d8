/*
 * Builds the showroom scene from the catalogue: the hall with one stand and lamp per car, then the
 * camera and its buttons, and last the cars with their captions. The catalogue's size is the count
 * for both the hall and the car loop, so stand and car of the same id share one place in the row.
 * The camera component holds what the parts share: its captions, stands and cars are filled in id
 * order, and the arrow buttons call its Step.
 */
#include "dev/showroom/showroom.h"

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/load_colors.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/builder.h"
#include "platform/ui/key_navigation.h"
#include "shell/loader.h"
#include "dev/showroom/showroom_camera.h"

namespace tt {
namespace {

// Metres between neighbouring cars along x. Stands, lamps, car spots and the floor's size are all
// worked out from it, so they move together when it changes.
constexpr float kSpacing = 6.5f;

MaterialRef Floor(const char* name, Color c, float gloss) { return Material::Create(name, c, 0, gloss); }

// A dark floor under a soft grey gradient, so light grey cars stand out;
// the floor fades into the backdrop like a photo studio's cove.
const SceneLook kHallLook{.skyZenith = Color(0.07f, 0.08f, 0.1f, 1),
                          .skyHorizon = Color(0.3f, 0.32f, 0.36f, 1),
                          .skyGround = Color(0.12f, 0.12f, 0.13f, 1),
                          .sunSize = 0,
                          .sun = {.rotation = Euler(52, 150, 0), .color = Color(1, 0.97f, 0.93f, 1), .intensity = 1.1f},
                          .ambientSky = Color(0.55f, 0.57f, 0.62f, 1),
                          .ambientGround = Color(0.22f, 0.22f, 0.24f, 1),
                          .fog = true,
                          .fogColor = Color(0.27f, 0.29f, 0.33f, 1),
                          .fogStartDistance = 14,
                          .fogEndDistance = 90};

void BuildHall(Scene& scene, int cars) {
    // The floor runs 83.25 m past the first and the last car whatever their number. With 10 cars
    // it is 225 m long around x = 29.25, so it spans -83.25 to 141.75 while the cars stand from 0
    // to 58.5.
    float length = kSpacing * static_cast<float>(cars) + 160;
    GameObject& floor = scene.CreateObject("Floor");
    floor.transform().localPosition = {kSpacing * (cars - 1) * 0.5f, 0, 0};
    auto& r = floor.AddComponent<MeshRenderer>(Shapes::Plane(length, 160), Floor("Showroom Floor", Color(0.13f, 0.135f, 0.15f, 1), 0.6f));
    r.isStatic = true;
    auto& col = floor.AddComponent<BoxCollider>();
    col.size = {length, 0.2f, 160};
    // Half the box's thickness down, which puts its top at y = 0, level with the visible plane.
    col.center = {0, -0.1f, 0};

    // One mesh serves all the stands.
    MeshRef stand = Shapes::Cylinder(2.7f, 0.06f, 48);
    for (int i = 0; i < cars; ++i) {
        GameObject& s = scene.CreateObject("Stand" + std::to_string(i));
        s.transform().localPosition = {kSpacing * i, 0.03f, 0};
        s.AddComponent<MeshRenderer>(stand, Floor("Showroom Stand", Color(0.2f, 0.21f, 0.23f, 1), 0.8f)).isStatic = true;
        auto& top = s.AddComponent<BoxCollider>();
        // Centred on the stand at y = 0.03, the 0.06 m high box reaches from the floor to y =
        // 0.06, the height at which the cars are placed.
        top.size = {3.8f, 0.06f, 3.8f};
        // Lamps over each stand.
        AddStudioLight(scene, {.name = "StandLamp" + std::to_string(i),
                               .type = LightType::Spot,
                               .position = {kSpacing * i - 1.5f, 4.5f, -2.5f},
                               .lookAt = Vec3(kSpacing * i, 0.5f, 0),
                               .rangeM = 12,
                               .spotAngleDeg = 75});
    }
    RenderSettings::Apply(kHallLook, scene.CreateObject("Sun").AddComponent<Light>());
}

void BuildShowroom(Scene& scene) {
    // Without a catalogue the count is 0: the floor, camera and buttons are still built, but the
    // row stays empty and the camera's lists get no entries.
    int n = HasCatalogue() ? static_cast<int>(Catalogue().size()) : 0;
    BuildHall(scene, n);

    LoadColors::AddToScene(scene);

    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    auto& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = 45;
    cam.clearFlags = CameraClearFlags::Skybox;
    auto& orbit = camObj.AddComponent<ShowroomCamera>();
    Canvas& canvas = ui::MakeCanvas(scene, "ShowroomCanvas");
    ui::MakePanel(canvas, ui::Bottom({980, 150}, 36), Color(0.05f, 0.06f, 0.08f, 0.72f));
    orbit.caption = &ui::MakeText(canvas, "", ui::Bottom({900, 130}, 46),
                                  {.size = 40, .bold = true, .color = Color(1, 1, 1, 1), .wrap = true, .bestFit = true});
    auto& prev = ui::MakeButton(canvas, "<", ui::Left({120, 160}, 40), ui::ButtonStyle::Secondary);
    // The listener refers to the camera component itself, not to this function's local name for
    // it, so it stays usable after the build for as long as that component lives.
    prev.onClick.AddListener([&orbit] { orbit.Step(-1); });
    auto& next = ui::MakeButton(canvas, ">", ui::Right({120, 160}, 40), ui::ButtonStyle::Secondary);
    next.onClick.AddListener([&orbit] { orbit.Step(1); });
    auto& back = ui::MakeButton(canvas, "", ui::TopLeft({110, 110}, {40, 40}), ui::ButtonStyle::Round,
                                ui::IconPicture(ui::Icon::Back), "Back");
    back.onClick.AddListener([] { Loader::Load(Loader::Scene::Menu); });
    // Keyboard and gamepad: the arrows step through the cars and walk the
    // buttons, Enter or A presses the chosen one (the next car at first),
    // Escape or B goes back to the menu.
    auto& keys = canvas.gameObject().AddComponent<KeyNavigation>();
    keys.main = &next;
    keys.backs = {&back};
    // Each pass adds exactly one entry to captions, stands and cars, so one index fits all three
    // lists. Skipping a car here would shift the later ones against the stands built in BuildHall.
    for (int id = 0; id < n; ++id) {
        const Cars& c = CatalogueCar(id);
        std::string price = c.ownedFromStart ? "free, owned from the start" : std::to_string(c.price);
        orbit.captions.push_back(c.title + "  ·  " + c.carClass + "\n" + c.traction + "  ·  " + std::to_string(c.gearbox) +
                                 " gears  ·  " + price);
        GameObject& spot = scene.CreateObject("Spot" + std::to_string(id));
        spot.transform().localPosition = {kSpacing * id, 0.06f, 0};
        orbit.stands.push_back(&spot);
        TemplateRef t = DisplayCarTemplate(id);
        // A car without a display template still gets a null entry, which keeps the later cars at
        // their own index; whoever reads the list must expect null.
        orbit.cars.push_back(t ? &Instantiate(t, spot.transform().position(), Euler(0, -25, 0)) : nullptr);
    }
}

}  // namespace

void RegisterShowroomScene() { SceneRegistry::Register("Showroom", BuildShowroom); }

}  // namespace tt
