/*
 * Builds the play layer of the city and wires its parts together through a CityPlay that is filled
 * step by step. The driving rig comes first, since walking takes its camera and canvas; walking
 * comes before the map rig, which stores the CanvasPlayer; the controller then takes all three.
 * The screens, the rescue and the pause panel follow because they work on those objects.
 */
#include "world/player/city_play.h"

#include "cars/body_shape.h"
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/load_colors.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "shell/button_clicks.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/driving_rig.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_registry.h"
#include "world/player/canvas_player.h"
#include "world/player/city_rescue.h"
#include "world/player/city_screens.h"
#include "world/player/driving_screens.h"
#include "world/player/game_controller.h"
#include "world/player/gps.h"
#include "world/player/icon_car.h"
#include "world/player/map_layer.h"
#include "world/player/mini_map.h"
#include "shell/pause.h"
#include "world/player/player_controller.h"

namespace tt {

namespace {

// A chevron floating over the car that points along the GPS route.
GameObject& BuildGuideArrow(Scene& scene) {
    // Built on the first call and shared by later ones. The outline is drawn in x and y with its
    // tip at (0, 1.1); the 90 degree turn about x lays it flat and moves the tip to z = 1.1, so an
    // unturned arrow points along +z.
    static MeshRef mesh = [] {
        MeshBuilder b;
        b.SetColor(Color::FromHex(0x39C0FF));
        std::vector<Vec2> chevron = {{0, 1.1f}, {0.9f, -0.2f}, {0.45f, -0.2f}, {0, 0.45f}, {-0.45f, -0.2f}, {-0.9f, -0.2f}};
        b.AddExtrusion(chevron, 0.12f, 0.02f, glm::rotate(Mat4(1), 90 * kDeg2Rad, Vec3(1, 0, 0)));
        return b.Build("GPS Arrow");
    }();
    MaterialRef mat = Material::Create("GPS Arrow", [](Material& m) {
        m.unlit = true;
        m.color = Color(1, 1, 1, 1);
        m.emission = Color::FromHex(0x39C0FF);
    });
    GameObject& arrow = scene.CreateObject("GPSArrow");
    GameObject& shape = scene.CreateObject("Shape", &arrow);
    // The scale sits on the child, which leaves the outer object's transform free for placing and
    // turning the arrow.
    shape.transform().localScale = Vec3(1.4f);
    auto& r = shape.AddComponent<MeshRenderer>(mesh, mat);
    r.castShadows = false;
    arrow.SetActive(false);
    return arrow;
}


// Adds one entry per catalogue car and skips none, so an index into gc.cars is also the car's
// place in the catalogue. A body that does not parse leaves the entry's size at its default.
// Without a catalogue nothing is added.
void FillCars(GameController& gc) {
    if (!HasCatalogue()) return;
    for (const Cars& car : Catalogue()) {
        GameController::Car entry{DrivableCarTemplate(car.ID), !car.BlockGarage};
        cars::BodyShape shape;
        std::string error;
        if (cars::ParseBody(car.packParts.body, shape, error)) entry.sizeM = {shape.width, shape.length};
        gc.cars.push_back(entry);
    }
}


// The map rig: the camera is the pivot's first child, the GPS on it.
void BuildMapRig(Scene& scene, const city::CityPlan& plan, CityPlay& play, GameObject& markers) {
    GameObject& pivot = scene.CreateObject("MapPivot");
    GameObject& mapCam = scene.CreateObject("MapCamera", &pivot);
    mapCam.transform().localRotation = Euler(90, 0, 0);
    auto& gps = mapCam.AddComponent<GPS>();
    gps.plan = &plan;
    gps.Arrow = &BuildGuideArrow(scene);
    GameObject& route = scene.CreateObject("MapRoute");
    // The driving rig's mask leaves this layer out and the map camera draws nothing else, so the
    // route line shows on the map and not on the road.
    route.layer = kMapLayer;
    auto& routeRenderer = route.AddComponent<MeshRenderer>(nullptr, map::MapMaterial());
    routeRenderer.castShadows = false;
    route.SetActive(false);
    gps.routeRenderer = &routeRenderer;
    auto& miniMap = scene.CreateObject("MiniMap").AddComponent<MiniMap>();
    miniMap.pivot = &pivot;
    miniMap.canvasPlayer = play.canvasPlayer;
    miniMap.markers = &markers;
    miniMap.min = {plan.boundsM.x, plan.boundsM.y};
    miniMap.max = {plan.boundsM.z, plan.boundsM.w};
    gps.miniMap = &miniMap;
    play.miniMap = &miniMap;
    play.gps = &gps;
}

void BuildOnFoot(Scene& scene, const city::CityPlan& plan, CityPlay& play) {
    // The controls come before the figure, so the figure moves on this frame's input.
    auto& canvasPlayer = scene.CreateObject("OnFoot").AddComponent<CanvasPlayer>();
    // The walking figure waits, hidden, at the start until the player gets out.
    const city::PlaceDesc* start = plan.SpawnPoint(0);
    // A plan without a first spawn point puts the figure at the origin. CanvasPlayer::Exit moves
    // it beside the car before showing it, so this spot is just a waiting place.
    play.walker = &BuildWalker(scene, start ? start->positionM : Vec3(0));
    canvasPlayer.player = &play.walker->gameObject();
    canvasPlayer.playerController = play.walker;
    canvasPlayer.carCam = &play.registry->activeCamera->gameObject();
    canvasPlayer.CarCanvas = play.registry->mainCanvas;
    play.canvasPlayer = &canvasPlayer;
    BuildOnFootScreens(scene, canvasPlayer);
}

// Reads play.registry, play.canvasPlayer and play.miniMap, so it has to run after the steps that
// fill them; called earlier it would store nulls.
GameController& BuildController(Scene& scene, const city::CityPlan& plan, const CityPlayDesc& desc, CityPlay& play,
                                GameObject& markers) {
    auto& gc = scene.CreateObject("GameController").AddComponent<GameController>();
    FillCars(gc);
    gc.plan = &plan;
    gc.SpawnPos = GameController::SpawnPointsOf(plan);
    // A plan with no spawn points still gets one default entry, because the fallback for
    // spawnOther below reads SpawnPos[0].
    if (gc.SpawnPos.empty()) gc.SpawnPos.push_back({});
    const auto changes = plan.PlacesOf(city::PlaceKind::CarChange);
    gc.spawnOther = changes.empty() ? gc.SpawnPos[0] : GameController::PointOf(*changes[0]);
    gc.sceneController = play.registry;
    gc.canvasPlayer = play.canvasPlayer;
    gc.TowTruckPrice = desc.towTruckPrice;
    gc.miniMap = play.miniMap;
    gc.iconCar = IconCarTemplate();
    gc.pointsParent = &markers;
    return gc;
}

}  // namespace

CityPlay BuildCityPlay(Scene& scene, const city::CityPlan& plan, const CityPlayDesc& desc) {
    CityPlay play;
    scene.CreateObject("Translator").AddComponent<Translator>();  // a second one in the scene removes itself
    // The interface's clicks and the fuel station's pump and till.
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    // The player's cars wear their stored paint, also when the city is the first scene of a run.
    LoadColors::AddToScene(scene);
    play.registry = BuildDrivingRig(scene, {.cullingMask = ~LayerBit(kMapLayer)}).registry;
    if (desc.drivingControls) {
        // play.controls stays null when the description turns the driving buttons off, so users of
        // the result have to check it.
        play.controls = &BuildDrivingControls(scene, play.registry);
        // The car's buttons click like the menus' do; the pedals and gears are driving.
        AddButtonClicks(*play.controls->buttonRow);
    }
    map::BuildMapLayer(scene, plan);
    GameObject& markers = scene.CreateObject("CarMarkers");
    BuildOnFoot(scene, plan, play);
    BuildMapRig(scene, plan, play, markers);
    GameController& gc = BuildController(scene, plan, desc, play, markers);
    play.controller = &gc;
    BuildMapScreens(scene, *play.miniMap, *play.gps, gc);
    BuildDrivingScreens(scene, gc, *play.registry);
    BuildCityRescue(scene, plan, *play.registry);
    play.pause = &BuildPause(scene, {.towTruck = true});
    // The city's own offers on the pause panel: its full map closes before
    // it pauses, and its tow.
    MiniMap* map = play.miniMap;
    // The lambdas copy the pointer rather than refer to play, a local of this function. With no
    // map the last one gives the largest 64-bit value, a frame number that no real run reaches.
    play.pause->map = {[map] { return map && map->bigMap; }, [map] { if (map) map->BigMap(false); },
                       [map] { return map ? map->toggledFrame : ~std::uint64_t(0); }};
    // Looks the controller up at the time of the call, so the panel offers no tow when there is
    // none.
    play.pause->towAvailable = [] { return GameController::instance && GameController::instance->TowableCar(); };
    play.pause->tow = [] {
        if (GameController::instance) GameController::instance->PayTowTruck(false);
    };
    // The tow's price label lives on the pause panel; if that path is not found, TowPriceButton
    // keeps the value it had.
    if (GameObject* price = play.pause->CanvasPause->Find("PausePanel/towTruckBtn/TowPrice"))
        gc.TowPriceButton = price->GetComponent<Text>();
    return play;
}

}  // namespace tt
