// The drift challenge's scene: open asphalt pads ringed by tyre walls, with cone circles
// to drift around and, on the yard, walls to slide between.
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/ui/builder.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera.h"
#include "races/drift_challenge.h"
#include "races/race_screens.h"
#include "races/track_content.h"
#include "races/track_meshes.h"
#include "shell/activities.h"

namespace tt {

namespace {
using namespace track;

// Makes one straight wall from a to b twice over: a box added to the shared wall mesh for drawing,
// and a BoxCollider object under the pad for hitting. Both use the same midpoint, yaw and size, so
// a change to one must be made to the other or cars will hit something other than what they see.
void AddWall(MeshBuilder& mb, Scene& scene, GameObject& parent, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    // Vec2 is the ground plan, its y being world z. The box is long along z, so yaw is measured
    // from +z: a = (-50, 0), b = (50, 0) gives d = (100, 0), len 100 and yaw 90 degrees, which
    // lays the box along x.
    float len = glm::length(d), yaw = std::atan2(d.x, d.y);
    // Half of the 0.9 m height, so the wall stands on y = 0.
    Mat4 at = glm::translate(Mat4(1), Vec3((a.x + b.x) / 2, 0.45f, (a.y + b.y) / 2)) * glm::rotate(Mat4(1), yaw, Vec3(0, 1, 0));
    mb.AddBox({1.0f, 0.9f, len}, at);
    GameObject& c = scene.CreateObject("Barrier", &parent);
    c.transform().localPosition = {(a.x + b.x) / 2, 0.45f, (a.y + b.y) / 2};
    // The glm rotation above takes radians, this call takes degrees.
    c.transform().SetLocalEulerAngles({0, glm::degrees(yaw), 0});
    c.AddComponent<BoxCollider>().size = {1.0f, 0.9f, len};
}

// Builds one pad under its own root object. Geometry that shares a material is gathered into one
// MeshBuilder and becomes one mesh at the end, while every wall still gets a collider of its own.
// The root's name counts from 1, the mesh names from 0: index 0 gives "Track1" and "Drift Walls
// 0".
GameObject& BuildPad(Scene& scene, const DriftTrackDesc& t, int index) {
    GameObject& root = scene.CreateObject("Track" + std::to_string(index + 1));
    MaterialRef asphalt = Mat("Drift Asphalt", Color(0.2f, 0.2f, 0.22f, 1), 0.25f);
    MaterialRef tyres = Mat("Drift Tyres", Color(0.08f, 0.08f, 0.09f, 1), 0.2f);
    MaterialRef paint = Mat("Drift Paint", Color(0.95f, 0.85f, 0.2f, 1), 0.3f);
    MaterialRef cone = Mat("Drift Cone", Color::FromHex(0xFF6A00), 0.5f);
    // Raised 4 mm. The painted boxes further down are 10 mm high and centred at 6 mm, so their
    // tops lie at 11 mm, clear of the asphalt.
    Static(scene, "Pad", Shapes::Plane(t.padSizeM.x, t.padSizeM.y), asphalt, {0, 0.004f, 0}, 0, false, &root);
    MeshBuilder walls, cones, marks;
    float hx = t.padSizeM.x / 2, hz = t.padSizeM.y / 2;
    // Listed in order round the rim, so each neighbouring pair is one side; the modulo joins
    // corner 3 back to corner 0.
    Vec2 corners[4] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
    for (int i = 0; i < 4; ++i) AddWall(walls, scene, root, corners[i], corners[(i + 1) % 4]);
    // One Vec4 holds both ends of a barrier: x, y is the first and z, w the second.
    for (const Vec4& b : t.barriers) AddWall(walls, scene, root, {b.x, b.y}, {b.z, b.w});
    for (const DriftTrackDesc::Ring& r : t.rings) {
        for (int k = 0; k < r.cones; ++k) {
            // Spreads the cones evenly: 8 cones stand 45 degrees apart. A ring with 0 cones skips
            // this loop, so the division never meets a zero.
            float a = 6.2831853f * k / r.cones;
            cones.AddCylinder(0.2f, 0.75f, 10, true, false,
                              glm::translate(Mat4(1), Vec3(r.center.x + std::cos(a) * r.radiusM, 0.375f, r.center.y + std::sin(a) * r.radiusM)));
        }
        // A painted circle to aim the slide around.
        for (int k = 0; k < 48; ++k) {
            float a = 6.2831853f * k / 48;
            // Dashes 4 m outside the cones. A dash is 0.13 of the cone radius long, against a
            // spacing of about 0.131 × (radius + 4): at radius 10 that is 1.3 m of paint every
            // 1.83 m. Turning by -a keeps the long side along the circle.
            marks.AddBox({0.3f, 0.01f, r.radiusM * 0.13f},
                         glm::translate(Mat4(1), Vec3(r.center.x + std::cos(a) * (r.radiusM + 4), 0.006f, r.center.y + std::sin(a) * (r.radiusM + 4))) *
                             glm::rotate(Mat4(1), -a, Vec3(0, 1, 0)));
        }
    }
    for (Vec2 c : t.cones) cones.AddCylinder(0.2f, 0.75f, 10, true, false, glm::translate(Mat4(1), Vec3(c.x, 0.375f, c.y)));
    Static(scene, "Walls", walls.Build("Drift Walls " + std::to_string(index)), tyres, {0, 0, 0}, 0, false, &root);
    // A pad may have neither rings nor loose cones, so empty builders make no object. The walls
    // need no such test, as the four sides are there on every pad.
    if (cones.vertexCount()) Static(scene, "Cones", cones.Build("Drift Cones " + std::to_string(index)), cone, {0, 0, 0}, 0, false, &root);
    if (marks.vertexCount()) Static(scene, "Marks", marks.Build("Drift Marks " + std::to_string(index)), paint, {0, 0, 0}, 0, false, &root);
    return root;
}

// Creates the run's texts on the dashboard and hands their pointers to the race and the score.
// They start empty. The race's ScoreText is no new widget but the first line of the results
// screen, which must exist by now.
void BuildHud(RaceSceneBase& b, DriftChallenge& race, Score& score) {
    GameObject& dash = *b.screens.Dashboard;
    ui::TextStyle big{.size = 64, .bold = true, .shadow = true};
    race.TimeText = &ui::MakeText(dash, "", ui::TopLeft({360, 90}, {60, 40}), big, "TimeText");
    score.recordText = &ui::MakeText(dash, "", ui::TopLeft({500, 80}, {60, 130}), {.size = 48, .bold = true, .align = TextAlign::MiddleLeft, .shadow = true}, "recordText");
    // The combo and its multiplier sit under the row of buttons along the top.
    score.scoreText = &ui::MakeText(dash, "", ui::Top({700, 120}, 150), {.size = 96, .bold = true, .color = ui::theme().warning, .shadow = true}, "scoreText");
    score.scoreText->outline = true;
    score.multiplyText = &ui::MakeText(dash, "", ui::Top({300, 100}, 265), {.size = 80, .bold = true, .color = ui::theme().accent, .shadow = true}, "multiplyText");
    score.multiplyText->outline = true;
    race.ScoreText = b.screens.resultLines[0];
}
}  // namespace

// Puts the scene together: the shared race base first, since its screens, registry and camera are
// used below, then light and ground, the controller with its pads, and the score with its HUD.
void BuildDriftScene(Scene& scene) {
    const auto& tracks = Tracks().drift;
    const char* name = ActivityOf(ActivityKind::Drift).zoneScene;  // the title's text key, the controller's name
    RaceSceneBase b = BuildRaceSceneBase(scene, name, TypeCanvas::Drift, {.handlingPreset = 2, .raceEffects = true});
    Daylight(scene, 60);
    Ground(scene, 2000, Mat("Drift Ground", Color(0.45f, 0.43f, 0.38f, 1), 0.05f));
    GameObject& controller = scene.CreateObject(name);
    auto& race = controller.AddComponent<DriftChallenge>();
    race.screens = b.screens;
    race.sceneController = b.registry;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        race.tracks.push_back(&BuildPad(scene, tracks[i], (int)i));
        // Pushed together with the pad, so starts[i] belongs to tracks[i]. The ground position
        // comes from start.x and start.y, with 0.1 as the height; start.z goes into the fourth
        // component.
        race.starts.push_back({tracks[i].start.x, 0.1f, tracks[i].start.y, tracks[i].start.z});
    }
    auto& score = b.screens.Dashboard->AddComponent<Score>();
    race.score = &score;
    BuildHud(b, race, score);
    b.camera->transform().localPosition = {-30, 12, -90};
    b.camera->transform().SetLocalEulerAngles({15, 20, 0});
    // Comes last, when the race already holds its screens, registry, pads and score.
    BindRaceButtons(race);
}

}  // namespace tt
