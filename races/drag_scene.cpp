// The drag race's scene: a straight strip between concrete walls with stands at the
// start, a light tree between the lanes, a board at every distance the drag
// zones offer and a finish gantry that moves to the chosen distance.
#include "cars/catalogue.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/builder.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "races/drag_race.h"
#include "races/menu_lineup.h"
#include "races/race_screens.h"
#include "races/track_content.h"
#include "races/track_meshes.h"
#include "shell/activities.h"

namespace tt {

namespace {
using namespace track;

// Half the strip's width in metres, measured from x = 0. The walls, stands, boards, gantry and
// finish trigger take their x positions from it and move together when it changes; the car lanes
// come from DragStripDesc and do not follow.
constexpr float kStripHalfWidthM = 8;

void BuildStrip(Scene& scene, const DragStripDesc& d) {
    Daylight(scene, 20);
    Ground(scene, 3200, Mat("Drag Grass", Color(0.3f, 0.45f, 0.22f, 1), 0.05f), {0, -0.01f, 600});
    MaterialRef asphalt = Mat("Drag Asphalt", Color(0.17f, 0.175f, 0.19f, 1), 0.2f);
    MaterialRef paint = Mat("Drag Paint", Color(0.93f, 0.93f, 0.9f, 1), 0.3f);
    MaterialRef concrete = Mat("Drag Concrete", Color(0.66f, 0.65f, 0.62f, 1), 0.15f);
    MaterialRef stripe = Mat("Drag Wall Stripe", Color(0.85f, 0.2f, 0.15f, 1), 0.3f);
    // Together with mid, this runs the strip from z = -60, behind the cars, to z = stripLengthM. A
    // 1000 m strip gives len 1060 and mid 470, so the ends are 470 - 530 = -60 and 470 + 530 =
    // 1000.
    float len = d.stripLengthM + 60;
    float mid = d.stripLengthM * 0.5f - 30;
    // The flat surfaces are layered by height so they do not flicker through one another: ground
    // at -0.01, asphalt at 0.004, paint from 0.005 to 0.015.
    Static(scene, "Strip", Shapes::Plane(kStripHalfWidthM * 2, len), asphalt, {0, 0.004f, mid});
    MeshBuilder lines;
    lines.AddBox({0.25f, 0.01f, len}, glm::translate(Mat4(1), Vec3(0, 0, 0)));
    for (float x : {-kStripHalfWidthM + 0.5f, kStripHalfWidthM - 0.5f})
        lines.AddBox({0.2f, 0.01f, len}, glm::translate(Mat4(1), Vec3(x, 0, 0)));
    // The mesh is built around its own centre and then placed at z = mid, so -mid + 1.5 puts the
    // start line at world z = 1.5, just ahead of the cars at z = 0.
    lines.AddBox({kStripHalfWidthM * 2, 0.01f, 0.6f}, glm::translate(Mat4(1), Vec3(0, 0, -mid + 1.5f)));
    Static(scene, "Lines", lines.Build("Drag Lines"), paint, {0, 0.01f, mid});
    MeshBuilder walls, stripes;
    for (float side : {-1.0f, 1.0f}) {
        walls.AddBox({0.6f, 1.0f, len}, glm::translate(Mat4(1), Vec3(side * (kStripHalfWidthM + 0.5f), 0.5f, 0)));
        // A 4 m stripe every 8 m leaves equal gaps. At 0.62 m wide against the wall's 0.6 m, the
        // stripes stand out 1 cm on both faces and are not hidden inside the concrete.
        for (float z = -len * 0.5f; z < len * 0.5f; z += 8)
            stripes.AddBox({0.62f, 0.25f, 4}, glm::translate(Mat4(1), Vec3(side * (kStripHalfWidthM + 0.5f), 0.85f, z)));
    }
    Static(scene, "Walls", walls.Build("Drag Walls"), concrete, {0, 0, mid}, 0, false);
    // One box per side with the centre and size of the drawn wall. Change both together, or cars
    // will hit something other than what the player sees.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& w = scene.CreateObject("WallCollider");
        w.transform().localPosition = {side * (kStripHalfWidthM + 0.5f), 0.5f, mid};
        w.AddComponent<BoxCollider>().size = {0.6f, 1, len};
    }
    Static(scene, "WallStripes", stripes.Build("Drag Wall Stripes"), stripe, {0, 0, mid});

    // Stands at the start, stepped seats under a roof.
    MaterialRef seats = Mat("Drag Seats", Color(0.2f, 0.35f, 0.7f, 1), 0.3f);
    // Each row is a box centred at half its height, so it stands on y = 0: row 5 is 3.6 m tall and
    // centred at 1.8. Rows are 2.2 m apart but 4 m deep, so they overlap without gaps.
    MeshBuilder stand, roof;
    for (float side : {-1.0f, 1.0f})
        for (int row = 0; row < 6; ++row)
            stand.AddBox({4, 0.6f + row * 0.6f, 90},
                         glm::translate(Mat4(1), Vec3(side * (kStripHalfWidthM + 6 + row * 2.2f), 0.3f + row * 0.3f, 20)));
    for (float side : {-1.0f, 1.0f})
        roof.AddBox({14, 0.3f, 92}, glm::translate(Mat4(1), Vec3(side * (kStripHalfWidthM + 11.5f), 7.5f, 20)));
    Static(scene, "Stands", stand.Build("Drag Stands"), seats);
    Static(scene, "StandRoof", roof.Build("Drag Stand Roof"), concrete);

    // A board at each distance: the number in lit segments on a dark plate.
    MaterialRef board = Mat("Drag Board", Color(0.08f, 0.09f, 0.11f, 1), 0.4f);
    MaterialRef digits = Mat("Drag Digits", Color(1, 0.8f, 0.2f, 1), 0.5f, 0, Color(1.4f, 1.0f, 0.25f, 1));
    // The boards for all distances go into two meshes, one per material, rather than into objects
    // of their own.
    MeshBuilder plates, numbers;
    for (int m : d.distancesM)
        for (float side : {-1.0f, 1.0f}) {
            // The cars start at z = 0, so a board's z is simply its distance in metres.
            Mat4 at = glm::translate(Mat4(1), Vec3(side * (kStripHalfWidthM + 4), 0, (float)m));
            plates.AddBox({0.3f, 5, 0.3f}, at * glm::translate(Mat4(1), Vec3(0, 2.5f, 0)));
            plates.AddBox({5.4f, 2.4f, 0.25f}, at * glm::translate(Mat4(1), Vec3(0, 5.6f, 0)));
            // The digits sit 0.2 m towards the start, clear of the plate's 0.125 m half depth,
            // with a half turn about the vertical axis for cars driving in +z. The height 4.85
            // plus half of the 1.5 passed to AddDigits is 5.6, the plate's centre.
            Mat4 face = at * glm::translate(Mat4(1), Vec3(0, 4.85f, -0.2f)) * glm::rotate(Mat4(1), 3.14159265f, Vec3(0, 1, 0));
            AddDigits(numbers, std::to_string(m) + "m", 1.5f, face);
        }
    Static(scene, "DistanceBoards", plates.Build("Drag Boards"), board);
    Static(scene, "DistanceNumbers", numbers.Build("Drag Numbers"), digits);
}

// The light tree between the lanes: three ambers, then green, on each side.
void BuildLightTree(Scene& scene, DragRace& race) {
    MaterialRef frame = Mat("Drag Tree Frame", Color(0.1f, 0.1f, 0.11f, 1), 0.4f, 0.6f);
    MaterialRef lamp = Mat("Drag Tree Lamp", Color(1, 1, 1, 1), 0.6f, 0, Color(0.6f, 0.6f, 0.6f, 1));
    GameObject& tree = scene.CreateObject("LightTree");
    // The post, head and lamps are children placed relative to this point, so the tree can be
    // moved here alone.
    tree.transform().localPosition = {0, 0, 6};
    Static(scene, "Post", Shapes::Box({0.3f, 4.2f, 0.3f}), frame, {0, 2.1f, 0}, 0, true, &tree);
    Static(scene, "Head", Shapes::Box({1.6f, 2.6f, 0.4f}), frame, {0, 4.4f, 0}, 0, false, &tree);
    MeshRef disc = Shapes::Cylinder(0.25f, 0.1f, 16);
    // Lamps are added from the top down, left before right. Ambers therefore holds six entries,
    // with row r at 2r and 2r + 1, and greens holds the two of row 3; swapping the loops would
    // change that order.
    for (int row = 0; row < 4; ++row)
        for (float side : {-0.4f, 0.4f}) {
            GameObject& l = scene.CreateObject("Lamp", &tree);
            // The head's face towards the cars is at z = -0.2, so the lamps stand slightly proud
            // of it. Their heights run from 5.3 down to 3.5, within the head's 3.1 to 5.7.
            l.transform().localPosition = {side, 5.3f - row * 0.6f, -0.22f};
            l.transform().SetLocalEulerAngles({90, 0, 0});
            auto& r = l.AddComponent<MeshRenderer>(disc, lamp);
            r.castShadows = false;
            (row < 3 ? race.ambers : race.greens).push_back(&r);
        }
}

// The finish: a trigger across the strip with a chequered gantry over it.
FinishLine& BuildFinish(Scene& scene) {
    GameObject& f = scene.CreateObject("FinishLine");
    // The z matches the default of DragRace::distance. At y = 1.5 the 3 m tall trigger reaches
    // from the road up to 3 m.
    f.transform().localPosition = {0, 1.5f, 500};
    auto& trigger = f.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {kStripHalfWidthM * 2, 3, 1};
    MaterialRef steel = Mat("Drag Gantry", Color(0.75f, 0.76f, 0.78f, 1), 0.6f, 0.8f);
    MaterialRef black = Mat("Drag Chequer Black", Color(0.05f, 0.05f, 0.05f, 1), 0.3f);
    MaterialRef white = Mat("Drag Chequer White", Color(0.95f, 0.95f, 0.95f, 1), 0.3f);
    MeshBuilder towers, darks, lights, road;
    // Heights here are relative to the finish object at 1.5 m: a centre at 2.5 is 4 m above the
    // road, so the 8 m towers stand on the ground.
    for (float side : {-1.0f, 1.0f}) towers.AddBox({0.7f, 8, 0.7f}, glm::translate(Mat4(1), Vec3(side * (kStripHalfWidthM + 1.2f), 2.5f, 0)));
    for (int i = 0; i < 18; ++i)
        for (int row = 0; row < 2; ++row) {
            // The banner is 2 m wider than the strip, 18 m in 18 columns, so x runs from -8.5 to
            // 8.5 in 1 m steps. The chequers on the road divide the 16 m strip instead, about 0.89
            // m each.
            float x = -kStripHalfWidthM - 1 + (i + 0.5f) * (2 * kStripHalfWidthM + 2) / 18;
            ((i + row) % 2 ? darks : lights).AddBox({1.0f, 0.6f, 0.3f}, glm::translate(Mat4(1), Vec3(x, 5.6f + row * 0.6f, 0)));
            ((i + row) % 2 ? darks : lights).AddBox({0.88f, 0.01f, 0.88f}, glm::translate(Mat4(1), Vec3(-kStripHalfWidthM + (i + 0.5f) * kStripHalfWidthM * 2 / 18, -1.49f, row * 0.89f - 0.45f)));
        }
    Static(scene, "Towers", towers.Build("Drag Towers"), steel, {0, 0, 0}, 0, false, &f);
    Static(scene, "ChequerDark", darks.Build("Drag Chequer Dark"), black, {0, 0, 0}, 0, false, &f);
    Static(scene, "ChequerLight", lights.Build("Drag Chequer Light"), white, {0, 0, 0}, 0, false, &f);
    // The gantry moves with the line at scene start, so it is not merged with the static scenery.
    for (MeshRenderer* r : f.GetComponentsInChildren<MeshRenderer>()) r->isStatic = false;
    // The component shares its object with the trigger box, which is how OnTriggerEnter hears of
    // cars crossing it.
    return f.AddComponent<FinishLine>();
}

constexpr float kChartRoomY = 90;

// Creates the drag race's own texts and pictures on the shared screens and hands their pointers to
// race. The screens must already be built, with at least three entries in resultLines.
void BuildMenuLines(DragRace& race, RaceSceneBase& b) {
    GameObject& counterRow = ui::MakeRect(*b.screens.CounterCanvas, ui::Center({900, 140}, {0, -40}), "Stakes");
    race.difficultyText = &ui::MakeText(counterRow, "", ui::Top({900, 70}), {.size = 54, .bold = true, .shadow = true}, "difficultyText");
    race.difficultyText->outline = true;
    race.rewardText = &ui::MakeText(counterRow, "", ui::Bottom({900, 60}), {.size = 44, .bold = true, .shadow = true}, "rewardText");
    race.rewardText->outline = true;
    // The start lights again on the countdown's own screen, beside the count:
    // the tree on the strip stands behind the row of buttons along the top.
    Image& tree = ui::MakePanel(*b.screens.CounterCanvas, ui::Center({130, 470}, {-340, 170}),
                                Color(0.05f, 0.06f, 0.09f, 0.8f), "StartLights");
    // Index 0 to 2 are the ambers and 3 the green, the order hudLights promises. Offsets of 22,
    // 132, 242 and 352 leave 20 between the 90-high lamps, and the last ends at 442 of the panel's
    // 470.
    for (int i = 0; i < 4; ++i)
        race.hudLights.push_back(&ui::MakeImage(tree, ui::Top({90, 90}, 22.0f + i * 110), ui::Circle(),
                                                Color(0.12f, 0.12f, 0.12f, 1), i < 3 ? "Amber" : "Green"));
    race.shiftCue = &ui::MakeImage(*b.screens.Dashboard, ui::Bottom({170, 170}, 320), ui::IconPicture(ui::Icon::ArrowUp, 160),
                                   Color(1, 1, 1, 1), "ShiftCue");
    // Hidden from the start, since no upshift is due before a race runs.
    race.shiftCue->gameObject().SetActive(false);
    race.WinnerText = b.screens.resultLines[0];
    race.FirstPlaceText = b.screens.resultLines[1];
    race.LastPlaceText = b.screens.resultLines[2];
    // The results grow downwards to hold the chart under their three lines.
    if (auto* rt = b.screens.PanelResults->GetComponent<RectTransform>()) {
        rt->sizeDelta.y += kChartRoomY;
        // Growing a rect with a centred pivot by 90 adds 45 above and below; moving it down by 45
        // keeps the top edge where it was.
        rt->anchoredPosition.y -= kChartRoomY * 0.5f;
    }
    race.chart = SpeedChartView::Build(*b.screens.resultExtra, kResultExtraSize);
}
}  // namespace

// Builds the shared race base first, because the controller, the menu lines and the camera framing
// all use what it returns. The DragRace component must exist before the tree and menu lines, which
// store their pointers in it.
void BuildDragScene(Scene& scene) {
    const DragStripDesc& d = Tracks().drag;
    const char* name = ActivityOf(ActivityKind::Drag).zoneScene;  // the title's text key, the controller's name
    RaceSceneBase b = BuildRaceSceneBase(scene, name, TypeCanvas::Drag, {.handlingPreset = 0, .raceEffects = true});
    BuildStrip(scene, d);
    GameObject& controller = scene.CreateObject(name);
    auto& race = controller.AddComponent<DragRace>();
    race.screens = b.screens;
    race.sceneController = b.registry;
    // The player takes the lane at negative x and the opponent the one at positive x, both 0.1 m
    // above the ground.
    race.InstaPlayer = {-d.laneOffsetM, 0.1f, 0};
    race.InstaEnemy = {d.laneOffsetM, 0.1f, 0};
    // Makes the whole catalogue eligible for the opponent draw; an ID is the car's index in the
    // catalogue.
    for (int id = 0; id < (int)Catalogue().size(); ++id) race.enemys.push_back(id);
    race.finishLine = &BuildFinish(scene);
    BuildLightTree(scene, race);
    BuildMenuLines(race, b);
    // Both cars on the start, right of the menu; the results come back here too.
    FrameMenuCars(b.camera->transform(), {0, 0, 0}, 0, {.aheadM = -12, .rightM = -7, .heightM = 2.4f, .aimRightM = -3.2f, .aimHeightM = 1});
    // Comes last, once the screens and the other pointers in race are filled in.
    BindRaceButtons(race);
}

}  // namespace tt
