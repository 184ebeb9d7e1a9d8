// Scene "Parking": a walled lot of asphalt per layout, bays painted in white
// with the target bay in yellow, parked cars in the bays around it, cones
// along the way and, where a layout has them, walls and a kerb.
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/ui/builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera.h"
#include "races/parking_challenge.h"
#include "races/parking_sensors.h"
#include "races/race_screens.h"
#include "races/track_content.h"
#include "races/track_meshes.h"
#include "shell/activities.h"

namespace tt {

namespace {
using namespace track;

constexpr float kWallHeightM = 1.0f;
constexpr float kLineM = 0.15f;  // painted line width
// Width, height and length. The drawn body and the collider in `BuildCars` both take their size
// from this, so a change here moves the two together.
const Vec3 kParkedCarM{1.9f, 1.45f, 4.5f};

// `p.y` is the world's z. The turn is applied before the shift, so a piece spins about its own
// centre, and yaw 90 swings its +Z end round to +X.
Mat4 At(Vec2 p, float y, float yawDeg) {
    return glm::translate(Mat4(1), Vec3(p.x, y, p.y)) * glm::rotate(Mat4(1), yawDeg * kDeg2Rad, Vec3(0, 1, 0));
}

// A thing that counts a touch: solid unless `solid` is false (a cone the car
// rolls over), with a touch volume a few centimetres larger round it.
void Obstacle(Scene& scene, GameObject& parent, ParkingChallenge& race, const char* name, Vec3 at, Vec3 size,
              float yawDeg, bool solid) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.transform().localPosition = at;
    o.transform().SetLocalEulerAngles({0, yawDeg, 0});
    if (solid) o.AddComponent<BoxCollider>().size = size;
    // The touch volume is a child with no offset of its own, so it follows the place and yaw of
    // the obstacle.
    GameObject& touch = scene.CreateObject("Touch", &o);
    auto& box = touch.AddComponent<BoxCollider>();
    // 0.08 over the full size is 4 cm on each side. The solid box stops the car at its own face,
    // so without this margin a bump could end before the volume is entered.
    box.size = size + Vec3(0.08f);
    box.isTrigger = true;
    // The parking sensors skip trigger volumes unless this component sits on the same object as
    // the collider; that is how they see cones, which have no solid box.
    touch.AddComponent<ParkingObstacle>().race = &race;
}

void AddWall(MeshBuilder& mb, Scene& scene, GameObject& root, ParkingChallenge& race, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    // With x first, `atan2` measures from +Z as `At` does: a wall running along +X, d = (10, 0),
    // gets yaw 90.
    float len = glm::length(d), yaw = std::atan2(d.x, d.y) * kRad2Deg;
    Vec2 mid = (a + b) * 0.5f;
    // The extra 0.4 is the wall's thickness, 0.2 beyond each end, so two walls meeting at a right
    // angle fill their corner. The obstacle below repeats the same size and must change with it.
    mb.AddBox({0.4f, kWallHeightM, len + 0.4f}, At(mid, kWallHeightM / 2, yaw));
    Obstacle(scene, root, race, "Wall", {mid.x, kWallHeightM / 2, mid.y}, {0.4f, kWallHeightM, len + 0.4f}, yaw, true);
}

// The lines of a bay: both sides and both ends but the open one (-1: the
// end behind its heading, +1: the end ahead, 0: none open).
void PaintBay(MeshBuilder& mb, const BayDesc& bay, float openEnd) {
    Vec2 h = bay.sizeM * 0.5f;
    // The strips are 0.01 thick and centred at 0.012, so they span 0.007 to 0.017 and lie clear of
    // the asphalt at 0.004.
    Mat4 at = At(bay.centerM, 0.012f, bay.headingDeg);
    for (float s : {-1.0f, 1.0f})
        mb.AddBox({kLineM, 0.01f, bay.sizeM.y}, at * glm::translate(Mat4(1), Vec3(s * h.x, 0, 0)));
    // The exact float comparison holds because callers pass just -1, 0 or 1; 0 equals neither end,
    // so both get drawn. The end lines are one line width longer than the bay to cover the outer
    // corners of the side lines.
    for (float s : {-1.0f, 1.0f})
        if (s != openEnd)
            mb.AddBox({bay.sizeM.x + kLineM, 0.01f, kLineM}, at * glm::translate(Mat4(1), Vec3(0, 0, s * h.y)));
}

// A low-poly parked car: body, cabin, glass band and wheels.
void AddParkedCar(MeshBuilder& body, MeshBuilder& glass, MeshBuilder& tyres, Vec3 car) {
    // `car` packs x and z in its first two values and the heading in degrees in the third.
    Mat4 at = At({car.x, car.y}, 0, car.z);
    const Vec3 s = kParkedCarM;
    body.AddBevelBox({s.x, 0.7f, s.z}, 0.12f, 1, at * glm::translate(Mat4(1), Vec3(0, 0.62f, 0)));
    // The cabin starts at 0.925, a little below the body's top at 0.97, so no gap shows between
    // them.
    body.AddBevelBox({s.x - 0.2f, 0.55f, s.z * 0.5f}, 0.12f, 1, at * glm::translate(Mat4(1), Vec3(0, 1.2f, -0.2f)));
    // 4 cm wider and longer than the cabin, so the band stands 2 cm proud of it instead of being
    // hidden inside.
    glass.AddBox({s.x - 0.16f, 0.36f, s.z * 0.5f + 0.04f}, at * glm::translate(Mat4(1), Vec3(0, 1.22f, -0.2f)));
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            tyres.AddCylinder(0.34f, 0.26f, 14, true, false,
                              at * glm::translate(Mat4(1), Vec3(x * (s.x / 2 - 0.12f), 0.34f, z * 1.4f)) *
                                  glm::rotate(Mat4(1), glm::half_pi<float>(), Vec3(0, 0, 1)));
}

void AddCone(MeshBuilder& orange, MeshBuilder& white, Vec2 c) {
    Mat4 at = At(c, 0, 0);
    orange.AddBox({0.5f, 0.04f, 0.5f}, at * glm::translate(Mat4(1), Vec3(0, 0.02f, 0)));
    // Profile points are radius, then height; the last one, at radius 0, closes the flat top.
    orange.AddLathe({{0.2f, 0.04f}, {0.05f, 0.72f}, {0, 0.72f}}, 12, false, false, at);
    white.AddLathe({{0.135f, 0.34f}, {0.1f, 0.48f}}, 12, false, false, at * glm::translate(Mat4(1), Vec3(0, 0.003f, 0)));
}

void Piece(Scene& scene, GameObject& root, const char* name, const MeshBuilder& mb, const std::string& id, MaterialRef m) {
    // A lot without cones or parked cars leaves those builders empty, and then no object is made
    // for them.
    if (mb.vertexCount())
        Static(scene, name, mb.Build("Parking " + std::string(name) + " " + id), std::move(m), {0, 0, 0}, 0, false, &root);
}

void BuildCars(Scene& scene, GameObject& root, ParkingChallenge& race, const ParkingLayoutDesc& d,
               const std::string& id, MeshBuilder& lines) {
    // Cars of one lot share three meshes, one for each material, while each car still gets its own
    // obstacle, so touching two cars counts as two touches.
    MeshBuilder body, glass, tyres;
    for (const Vec3& c : d.cars) {
        AddParkedCar(body, glass, tyres, c);
        Obstacle(scene, root, race, "ParkedCar", {c.x, kParkedCarM.y / 2 + 0.05f, c.y}, kParkedCarM, c.z, true);
        // Its own bay, in the target's row, open to the lane.
        if (d.kind != ParkingKind::Parallel)
            PaintBay(lines, {{c.x, c.y}, d.bay.headingDeg, d.bay.sizeM}, d.kind == ParkingKind::Reverse ? 1.0f : -1.0f);
    }
    Piece(scene, root, "ParkedCars", body, id, Mat("Parking Car Paint", Color(0.55f, 0.6f, 0.68f, 1), 0.6f, 0.3f));
    Piece(scene, root, "ParkedGlass", glass, id, Mat("Parking Car Glass", Color(0.08f, 0.1f, 0.13f, 1), 0.9f));
    Piece(scene, root, "ParkedTyres", tyres, id, Mat("Parking Tyres", Color(0.06f, 0.06f, 0.07f, 1), 0.2f));
}

GameObject& BuildLot(Scene& scene, ParkingChallenge& race, const ParkingLayoutDesc& d, int index) {
    std::string id = std::to_string(index + 1);
    // The pieces and obstacles below are made under this root, so it stands for the whole lot.
    GameObject& root = scene.CreateObject("Lot" + id);
    Static(scene, "Asphalt", Shapes::Plane(d.lotSizeM.x, d.lotSizeM.y),
           Mat("Parking Asphalt", Color(0.2f, 0.2f, 0.22f, 1), 0.25f), {0, 0.004f, 0}, 0, false, &root);
    MeshBuilder walls, lines, target, cones, coneBands;
    Vec2 h = d.lotSizeM * 0.5f;
    Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // The corners run round the lot in order and the modulo joins the last to the first: i = 3
    // builds the wall from corner 3 to corner 0.
    for (int i = 0; i < 4; ++i) AddWall(walls, scene, root, race, corners[i], corners[(i + 1) % 4]);
    for (const Vec4& w : d.walls) AddWall(walls, scene, root, race, {w.x, w.y}, {w.z, w.w});
    PaintBay(target, d.bay, 0);
    // An arrow in the bay pointing the way the car must end up facing.
    Mat4 bay = At(d.bay.centerM, 0.013f, d.bay.headingDeg);
    // The shaft runs from -1.2 to 0.4 along the bay's heading.
    target.AddBox({0.3f, 0.01f, 1.6f}, bay * glm::translate(Mat4(1), Vec3(0, 0, -0.4f)));
    // The two strokes lean towards each other and meet near 0.89 ahead of the bay's centre,
    // forming the arrow's tip.
    for (float s : {-1.0f, 1.0f})
        target.AddBox({0.25f, 0.01f, 0.9f}, bay * glm::translate(Mat4(1), Vec3(s * 0.27f, 0, 0.55f)) *
                                                glm::rotate(Mat4(1), -s * 0.7f, Vec3(0, 1, 0)));
    for (Vec2 c : d.cones) {
        AddCone(cones, coneBands, c);
        Obstacle(scene, root, race, "Cone", {c.x, 0.4f, c.y}, {0.45f, 0.8f, 0.45f}, 0, false);
    }
    // Adds the parked cars' bays to `lines`, so it has to run before the "Lines" piece is built
    // from them.
    BuildCars(scene, root, race, d, id, lines);
    Piece(scene, root, "Walls", walls, id, Mat("Parking Walls", Color(0.62f, 0.61f, 0.58f, 1), 0.15f));
    Piece(scene, root, "Lines", lines, id, Mat("Parking Paint", Color(0.93f, 0.93f, 0.9f, 1), 0.3f));
    Piece(scene, root, "Target", target, id,
          Mat("Parking Target", Color(1, 0.82f, 0.15f, 1), 0.3f, 0, Color(0.45f, 0.35f, 0.02f, 1)));
    Piece(scene, root, "Cones", cones, id, Mat("Parking Cone", Color::FromHex(0xFF6A00), 0.5f));
    Piece(scene, root, "ConeBands", coneBands, id, Mat("Parking Cone Band", Color(0.95f, 0.95f, 0.95f, 1), 0.5f));
    return root;
}

// Makes the dashboard widgets and hands their pointers to the race and its sensors. `race.sensors`
// must already be set, and `resultLines` must hold at least three texts.
void BuildHud(RaceSceneBase& b, ParkingChallenge& race) {
    GameObject& dash = *b.screens.Dashboard;
    race.clockText = &ui::MakeText(dash, "", ui::TopLeft({360, 90}, {60, 40}),
                                   {.size = 64, .bold = true, .align = TextAlign::MiddleLeft, .shadow = true},
                                   "clockText");
    Image& plate = ui::MakePanel(dash, ui::TopLeft({420, 84}, {50, 136}), Color(0.05f, 0.06f, 0.09f, 0.72f),
                                 "TouchPlate");
    race.touchesText = &ui::MakeText(plate, "", ui::Fill(24, 0, 16, 0),
                                     {.size = 46, .bold = true, .align = TextAlign::MiddleLeft, .shadow = true},
                                     "touchesText");
    // Fills while the car stands parked: the player sees the win coming.
    Image& bar = ui::MakePanel(dash, ui::TopLeft({420, 18}, {50, 232}), Color(1, 1, 1, 0.15f), "HoldBar");
    race.holdBar = &ui::MakeFillBar(bar, ui::Fill(), 0, ui::theme().success);
    // The sensors' bars: how near the nearest thing is ahead and behind.
    Image& panel = ui::MakePanel(dash, ui::TopLeft({420, 118}, {50, 270}), Color(0.05f, 0.06f, 0.09f, 0.72f),
                                 "SensorPanel");
    // Addresses of the sensors' own fields, so the loop can fill them in place: 0 is front, 1 is
    // rear.
    Image** bars[2] = {&race.sensors->frontBar, &race.sensors->rearBar};
    Text** labels[2] = {&race.sensors->frontLabel, &race.sensors->rearLabel};
    for (int i = 0; i < 2; ++i) {
        // Rows start at 12 and 64. The 26 high slot sits 9 lower than its 44 high label, which
        // centres it: (44 - 26) / 2.
        float top = 12.0f + i * 52;
        *labels[i] = &ui::MakeText(panel, "", ui::TopLeft({150, 44}, {20, top}),
                                   {.size = 30, .bold = true, .align = TextAlign::MiddleLeft, .shadow = true});
        Image& slot = ui::MakePanel(panel, ui::TopLeft({230, 26}, {170, top + 9}), Color(1, 1, 1, 0.15f),
                                    i == 0 ? "FrontSensor" : "RearSensor");
        *bars[i] = &ui::MakeFillBar(slot, ui::Fill(), 0, ui::theme().success);
    }
    race.verdictText = b.screens.resultLines[0];
    race.timeText = b.screens.resultLines[1];
    race.formulaText = b.screens.resultLines[2];
}
}  // namespace

void BuildParkingScene(Scene& scene) {
    // Kept as a reference because `lots` stores pointers to these layouts; the list must not be
    // resized or replaced while the scene lives.
    const auto& layouts = Tracks().parking;
    const char* name = ActivityOf(ActivityKind::Parking).zoneScene;  // the title's text key, the controller's name
    RaceSceneBase b = BuildRaceSceneBase(scene, name, TypeCanvas::Basic, {.handlingPreset = 0, .raceEffects = false});
    Daylight(scene, 40);
    Ground(scene, 600, Mat("Parking Ground", Color(0.42f, 0.42f, 0.4f, 1), 0.05f));
    GameObject& controller = scene.CreateObject(name);
    // Made before the lots, since each obstacle keeps a pointer to it.
    auto& race = controller.AddComponent<ParkingChallenge>();
    race.screens = b.screens;
    race.sceneController = b.registry;
    for (std::size_t i = 0; i < layouts.size(); ++i)
        race.lots.push_back({&BuildLot(scene, race, layouts[i], (int)i), &layouts[i]});
    // Must come before `BuildHud`, which writes the bars and labels through this pointer.
    race.sensors = &controller.AddComponent<ParkingSensors>();
    BuildHud(b, race);
    b.camera->offersTopDown = true;
    b.camera->transform().localPosition = {-14, 9, -34};
    b.camera->transform().SetLocalEulerAngles({18, 25, 0});
    BindRaceButtons(race);
}

}  // namespace tt
