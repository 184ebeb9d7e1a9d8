// The time race's scene: roads through a block of city (towers on both sides,
// street lamps, pavements) or through open country (trees, rocks, hills),
// with a gate at each checkpoint: posts and a lit banner under two light
// beams that can be seen from far, the finish chequered.
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/builder.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/vehicle_camera.h"
#include "races/gate_arrow.h"
#include "races/race_screens.h"
#include "races/time_race.h"
#include "races/track_edge.h"
#include "races/track_content.h"
#include "races/track_meshes.h"
#include "shell/activities.h"
#include "shell/sound_manager.h"

namespace tt {

namespace {
using namespace track;

// A small repeatable generator: the scenery is the same on every start.
struct Dice {
    std::uint32_t s;
    float Next() {
        // The wrap at 2^32 is well defined for unsigned numbers, so one seed always gives the same
        // draws. One more draw anywhere shifts the scenery that comes after it.
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Points every `stepM` along the road with the side direction there.
template <class Fn>
void Along(const std::vector<Vec2>& path, float stepM, Fn&& fn) {
    // Each segment starts afresh at its own first point, so steps do not carry over a bend: with a
    // step of 16, a 40 m segment gives 0, 16 and 32 m, and the next segment's first call comes
    // only 8 m later. Writing i + 1 < size keeps an empty path from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        Vec2 a = path[i], b = path[i + 1];
        // Never zero, as the loader refuses neighbouring points less than 1 m apart.
        float len = glm::length(b - a);
        // side is d turned a quarter in the ground plane: a road running along +z gives +x.
        // Callers multiply it by -1 and 1 to reach both sides.
        Vec2 d = (b - a) / len, side(d.y, -d.x);
        for (float s = 0; s < len; s += stepM) fn(a + d * s, d, side);
    }
}

void AddBoxCollider(Scene& scene, GameObject& parent, Vec3 at, Vec3 size, float yawDeg) {
    GameObject& c = scene.CreateObject("Block", &parent);
    c.transform().localPosition = at;
    c.transform().SetLocalEulerAngles({0, yawDeg, 0});
    c.AddComponent<BoxCollider>().size = size;
}

void BuildRoad(Scene& scene, GameObject& root, const TimeTrackDesc& t) {
    float w = t.roadWidthM;
    // The flat layers lie a few millimetres apart so that they do not flicker through each other:
    // ground at 0, verge at 0.006, asphalt at 0.012, paint at 0.02.
    Static(scene, "Road", Ribbon(t.path, w, 0.012f), Mat("TimeRace Asphalt", Color(0.19f, 0.19f, 0.21f, 1), 0.25f),
           {0, 0, 0}, 0, false, &root);
    MeshBuilder lines;
    for (float side : {-1.0f, 1.0f}) lines.Append(*Ribbon(Offset(t.path, side * (w * 0.5f - 0.5f)), 0.25f, 0.02f));
    Along(t.path, 9, [&](Vec2 p, Vec2 d, Vec2) {
        // The box is long in z, and atan2(d.x, d.y) is the yaw that turns +z onto the road's
        // direction. The towers and the start heading use the same formula.
        lines.AddBox({0.2f, 0.01f, 3}, glm::translate(Mat4(1), Vec3(p.x, 0.02f, p.y)) *
                                           glm::rotate(Mat4(1), std::atan2(d.x, d.y), Vec3(0, 1, 0)));
    });
    Vec2 d0 = glm::normalize(t.path[1] - t.path[0]);
    // The start line lies 3 m ahead of the first path point, because that point is the track's
    // start position.
    lines.AddBox({w, 0.01f, 0.8f}, glm::translate(Mat4(1), Vec3(t.path[0].x + d0.x * 3, 0.02f, t.path[0].y + d0.y * 3)) *
                                       glm::rotate(Mat4(1), std::atan2(d0.x, d0.y), Vec3(0, 1, 0)));
    Static(scene, "Lines", lines.Build("TimeRace Lines " + t.name), Mat("TimeRace Paint", Color(0.92f, 0.92f, 0.88f, 1), 0.3f),
           {0, 0, 0}, 0, false, &root);
}

// Towers are tried at each step on both sides and dropped when they would crowd the road or
// another tower, so tight bends get fewer. The shapes are gathered by material into a handful of
// meshes, while each tower keeps a collider of its own.
void BuildCity(Scene& scene, GameObject& root, const TimeTrackDesc& t, Dice& dice) {
    float w = t.roadWidthM;
    // Pavements with a kerb on both sides of the road.
    MeshBuilder walks, kerbs;
    for (float side : {-1.0f, 1.0f}) {
        // The pavement covers 0.2 to 4.2 m beyond the road's edge and the kerb 0 to 0.3 m. The
        // kerb is 2 cm higher, so it hides the strip where they overlap.
        walks.Append(*Ribbon(Offset(t.path, side * (w * 0.5f + 2.2f)), 4, 0.1f));
        kerbs.Append(*Ribbon(Offset(t.path, side * (w * 0.5f + 0.15f)), 0.3f, 0.12f));
    }
    Static(scene, "Pavement", walks.Build("TimeRace Pavement " + t.name), Mat("TimeRace Pavement", Color(0.6f, 0.59f, 0.56f, 1), 0.1f),
           {0, 0, 0}, 0, false, &root);
    Static(scene, "Kerbs", kerbs.Build("TimeRace Kerbs " + t.name), Mat("TimeRace Kerb", Color(0.85f, 0.85f, 0.82f, 1), 0.15f),
           {0, 0, 0}, 0, false, &root);
    MeshBuilder blocks[3], windows, lamps;
    std::vector<Vec3> placed;  // x, z, radius
    Along(t.path, 16, [&](Vec2 p, Vec2 d, Vec2 side) {
        for (float s : {-1.0f, 1.0f}) {
            Vec3 size(dice.Range(10, 15), dice.Range(12, 60), dice.Range(10, 15));
            Vec2 c = p + side * s * (w * 0.5f + 6 + size.x * 0.5f);
            float r = glm::length(Vec2(size.x, size.z)) * 0.5f;
            // The offset above minds only the segment at hand; this test takes the whole path, so
            // a tower cannot land on a stretch that curves back. On a 10 m road a 12 by 12 m tower
            // has its centre 17 m out and r = 8.49, so it just clears the limit of 5 + 5 + 6.79 =
            // 16.79 m.
            if (DistanceToPath(t.path, c) < w * 0.5f + 5 + r * 0.8f) continue;
            bool clear = true;
            // Towers are compared as circles round their corners, shrunk to 0.8 because a box does
            // not fill its circle: two of radius 8.49 must stand about 13.6 m apart.
            for (const Vec3& o : placed) clear = clear && glm::length(Vec2(o.x, o.y) - c) > (o.z + r) * 0.8f;
            if (!clear) continue;
            placed.push_back({c.x, c.y, r});
            float yaw = std::atan2(d.x, d.y);
            // The box is built round its middle, so it is raised by half its height. The window
            // bands reuse this matrix and take that half off again: in a 20 m tower the band at 4
            // m is placed at -6.
            Mat4 at = glm::translate(Mat4(1), Vec3(c.x, size.y * 0.5f, c.y)) * glm::rotate(Mat4(1), yaw, Vec3(0, 1, 0));
            // Next stays below 1, so the product gives 0, 1 or 2. Each tone gathers in its own
            // mesh, with its own material.
            blocks[(int)(dice.Next() * 3) % 3].AddBox(size, at);
            // Bands of windows on every face.
            for (float y = 4; y < size.y - 2; y += 4)
                windows.AddBox({size.x + 0.1f, 1.4f, size.z + 0.1f}, at * glm::translate(Mat4(1), Vec3(0, y - size.y * 0.5f, 0)));
            AddBoxCollider(scene, root, {c.x, size.y * 0.5f, c.y}, size, glm::degrees(yaw));
        }
    });
    Along(t.path, 30, [&](Vec2 p, Vec2, Vec2 side) {
        for (float s : {-1.0f, 1.0f}) {
            Vec2 c = p + side * s * (w * 0.5f + 2);
            // Drops a lamp whose place, 2 m beyond this edge, comes within 1 m of another stretch
            // of road, as can happen inside a bend.
            if (DistanceToPath(t.path, c) < w * 0.5f + 1) continue;
            lamps.AddCylinder(0.12f, 7, 8, true, false, glm::translate(Mat4(1), Vec3(c.x, 3.5f, c.y)));
            lamps.AddBox({0.5f, 0.25f, 0.5f}, glm::translate(Mat4(1), Vec3(c.x, 7.1f, c.y)));
        }
    });
    const Color tones[3] = {Color(0.72f, 0.7f, 0.66f, 1), Color(0.62f, 0.36f, 0.28f, 1), Color(0.36f, 0.45f, 0.55f, 1)};
    for (int i = 0; i < 3; ++i)
        if (blocks[i].vertexCount())
            Static(scene, "Buildings", blocks[i].Build("TimeRace Buildings " + t.name + std::to_string(i)),
                   Mat("TimeRace Building " + std::to_string(i), tones[i], 0.2f), {0, 0, 0}, 0, false, &root);
    if (windows.vertexCount())
        Static(scene, "Windows", windows.Build("TimeRace Windows " + t.name),
               Mat("TimeRace Windows", Color(0.2f, 0.26f, 0.34f, 1), 0.9f, 0.3f), {0, 0, 0}, 0, false, &root);
    Static(scene, "Lamps", lamps.Build("TimeRace Lamps " + t.name), Mat("TimeRace Steel", Color(0.4f, 0.42f, 0.45f, 1), 0.5f, 0.6f),
           {0, 0, 0}, 0, false, &root);
}

void BuildCountry(Scene& scene, GameObject& root, const TimeTrackDesc& t, Dice& dice) {
    float w = t.roadWidthM;
    Static(scene, "Verge", Ribbon(t.path, w + 4, 0.006f), Mat("TimeRace Verge", Color(0.5f, 0.45f, 0.34f, 1), 0.05f),
           {0, 0, 0}, 0, false, &root);
    MeshBuilder trunks, leaves, rocks, hills;
    Along(t.path, 11, [&](Vec2 p, Vec2, Vec2 side) {
        for (float s : {-1.0f, 1.0f}) {
            if (dice.Next() < 0.35f) continue;
            Vec2 c = p + side * s * (w * 0.5f + dice.Range(6, 40));
            if (DistanceToPath(t.path, c) < w * 0.5f + 5) continue;
            float h = dice.Range(5, 10);
            trunks.AddCylinder(0.3f, h * 0.5f, 6, false, false, glm::translate(Mat4(1), Vec3(c.x, h * 0.25f, c.y)));
            leaves.AddSphere(1, 4, 7, false, glm::translate(Mat4(1), Vec3(c.x, h * 0.62f, c.y)) *
                                                   glm::scale(Mat4(1), Vec3(h * 0.3f, h * 0.45f, h * 0.3f)));
            // Only trees within 25 m of the road's edge get a collider; a tree may stand up to 40
            // m out, and the far ones are for the eye alone.
            if (DistanceToPath(t.path, c) < w * 0.5f + 25) AddBoxCollider(scene, root, {c.x, 2, c.y}, {0.8f, 4, 0.8f}, 0);
            if (dice.Next() < 0.25f) {
                Vec2 r = c + side * s * 4.0f;
                if (DistanceToPath(t.path, r) > w * 0.5f + 3)
                    rocks.AddSphere(1, 3, 6, false, glm::translate(Mat4(1), Vec3(r.x, 0.3f, r.y)) *
                                                         glm::scale(Mat4(1), Vec3(dice.Range(1, 2.5f), dice.Range(0.6f, 1.2f), dice.Range(1, 2))));
            }
        }
    });
    // Low hills on the horizon all around.
    for (int k = 0; k < 14; ++k) {
        // Fourteen hills stand about 0.45 rad apart, so a shift of up to 0.1 cannot swap
        // neighbours. They ring the middle of the ground, and even at 900 m their centres are
        // inside its 1200 m half width.
        float a = 6.2831853f * k / 14 + dice.Range(-0.1f, 0.1f), dist = dice.Range(700, 900);
        hills.AddSphere(1, 6, 12, true, glm::translate(Mat4(1), Vec3(300 + std::cos(a) * dist, -20, 150 + std::sin(a) * dist)) *
                                          glm::scale(Mat4(1), Vec3(dice.Range(150, 260), dice.Range(60, 130), dice.Range(150, 260))));
    }
    Static(scene, "Trunks", trunks.Build("TimeRace Trunks " + t.name), Mat("TimeRace Bark", Color(0.35f, 0.24f, 0.15f, 1), 0.05f),
           {0, 0, 0}, 0, false, &root);
    Static(scene, "Leaves", leaves.Build("TimeRace Leaves " + t.name), Mat("TimeRace Leaves", Color(0.22f, 0.46f, 0.2f, 1), 0.1f),
           {0, 0, 0}, 0, false, &root);
    if (rocks.vertexCount())
        Static(scene, "Rocks", rocks.Build("TimeRace Rocks " + t.name), Mat("TimeRace Rock", Color(0.5f, 0.5f, 0.48f, 1), 0.1f),
               {0, 0, 0}, 0, false, &root);
    Static(scene, "Hills", hills.Build("TimeRace Hills " + t.name), Mat("TimeRace Hill", Color(0.3f, 0.42f, 0.25f, 1), 0.02f),
           {0, 0, 0}, 0, false, &root);
}

// A gate across the road at path point `g`: posts, a banner and two light beams.
Checkpoint& BuildGate(Scene& scene, GameObject& root, const TimeTrackDesc& t, int gate, bool finish) {
    int g = t.gates[gate];
    Vec2 p = t.path[g], side = Side(t.path, g);
    // Posts stand 1.2 m outside the asphalt: a 10 m road gives half = 6.2 and a trigger 12.4 m
    // across, so a car slightly off the asphalt still passes.
    float half = t.roadWidthM * 0.5f + 1.2f;
    GameObject& o = scene.CreateObject(finish ? "Finish" : "Checkpoint" + std::to_string(gate + 1), &root);
    o.transform().localPosition = {p.x, 0, p.y};
    // A yaw turns local +x into (cos, -sin) in x and z, hence the minus sign: this lays the gate's
    // width along side. The pieces below are placed in the gate's own axes.
    o.transform().SetLocalEulerAngles({0, glm::degrees(std::atan2(-side.y, side.x)), 0});
    auto& trigger = o.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {half * 2, 5, 3};
    trigger.center = {0, 2.5f, 0};
    MeshBuilder frame, dark, light, beams;
    for (float s : {-1.0f, 1.0f}) {
        frame.AddBox({0.6f, 6.2f, 0.6f}, glm::translate(Mat4(1), Vec3(s * half, 3.1f, 0)));
        beams.AddCylinder(0.45f, 40, 10, false, true, glm::translate(Mat4(1), Vec3(s * half, 26, 0)));
    }
    if (finish) {
        // Sixteen columns in two rows, coloured by the parity of i + row. With half = 6.2 a square
        // is 0.775 m wide and the first is centred at -5.81.
        for (int i = 0; i < 16; ++i)
            for (int row = 0; row < 2; ++row)
                ((i + row) % 2 ? dark : light)
                    .AddBox({half * 2 / 16, 0.6f, 0.3f}, glm::translate(Mat4(1), Vec3(-half + (i + 0.5f) * half * 2 / 16, 5.5f + row * 0.6f, 0)));
    } else {
        frame.AddBox({half * 2 + 0.6f, 1.1f, 0.35f}, glm::translate(Mat4(1), Vec3(0, 5.8f, 0)));
        // Arrows on the banner, pointing the way through.
        for (float x = -half + 2; x < half - 1; x += 3)
            light.AddBox({1.4f, 0.25f, 0.4f}, glm::translate(Mat4(1), Vec3(x, 5.8f, 0)));
    }
    Color glow = finish ? Color(1, 1, 1, 1) : Color(1, 0.55f, 0.1f, 1);
    auto piece = [&](const char* name, MeshBuilder& mb, MaterialRef m) {
        // An ordinary gate puts nothing in dark, so that piece is skipped.
        if (!mb.vertexCount()) return;
        GameObject& c = scene.CreateObject(name, &o);
        c.AddComponent<MeshRenderer>(mb.Build(std::string("TimeRace ") + name), std::move(m));
    };
    piece("GatePosts", frame, finish ? Mat("TimeRace Finish Steel", Color(0.8f, 0.8f, 0.82f, 1), 0.6f, 0.8f)
                                     : Mat("TimeRace Gate", Color(0.95f, 0.45f, 0.08f, 1), 0.4f, 0, Color(0.5f, 0.2f, 0.02f, 1)));
    piece("GateDark", dark, Mat("TimeRace Chequer Dark", Color(0.05f, 0.05f, 0.05f, 1), 0.3f));
    piece("GateLight", light, Mat("TimeRace Gate Light", Color(1, 1, 1, 1), 0.3f, 0, finish ? Color(0.4f, 0.4f, 0.4f, 1) : Color(1.2f, 1.0f, 0.6f, 1)));
    MaterialRef beam = Mat(finish ? "TimeRace Finish Beam" : "TimeRace Gate Beam", Color(glow.r, glow.g, glow.b, 0.22f), 0, 0,
                           Color(glow.r * 0.8f, glow.g * 0.8f, glow.b * 0.8f, 1));
    beam->transparent = true;
    beam->unlit = true;
    GameObject& b = scene.CreateObject("GateBeams", &o);
    b.AddComponent<MeshRenderer>(beams.Build("TimeRace Beams"), beam).castShadows = false;
    // The checkpoint's manager is not set here; BuildTrack fills it in before it lists the gate.
    auto& cp = o.AddComponent<Checkpoint>();
    cp.Finish = finish;
    cp.index = gate;
    // Posts, beams and trigger hang on this object, so switching it off hides the gate and keeps
    // it from noticing the car.
    o.SetActive(false);
    return cp;
}

// Everything of one track hangs under one root, kept in TrackObj, so a whole track can be switched
// on or off at once. The Track returned holds plain pointers to objects that belong to the scene.
Track BuildTrack(Scene& scene, const TimeTrackDesc& t, int index, TimeRace& race) {
    GameObject& root = scene.CreateObject("Track" + std::to_string(index + 1));
    // The seed depends on the track's place in the list and not on its name, so putting the tracks
    // in another order gives them different scenery.
    Dice dice{0x9E3779B9u * (index + 1)};
    // Each track has its own ground so the city ones sit on concrete and the open ones on grass.
    GameObject& ground = scene.CreateObject("Ground", &root);
    // With sides of 2400 m the ground runs from -900 to 1500 in x and from -1050 to 1350 in z; a
    // road has to stay within that.
    ground.transform().localPosition = {300, 0, 150};
    MaterialRef g = t.city ? Mat("TimeRace City Ground", Color(0.4f, 0.4f, 0.4f, 1), 0.05f)
                           : Mat("TimeRace Grass", Color(0.33f, 0.5f, 0.24f, 1), 0.03f);
    ground.AddComponent<MeshRenderer>(Shapes::Plane(2400, 2400), g).isStatic = true;
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {2400, 1, 2400};
    // Half a metre down, so the top of the 1 m thick box lies level with the visible plane.
    box.center = {0, -0.5f, 0};
    box.friction = 0.9f;
    BuildRoad(scene, root, t);
    if (t.city) BuildCity(scene, root, t, dice);
    else BuildCountry(scene, root, t, dice);
    BuildTrackWalls(scene, root, t);
    GameObject& gates = scene.CreateObject("Checkpoints", &root);
    auto& manager = gates.AddComponent<CheckpointManager>();
    manager.timeRace = &race;
    auto& sound = gates.AddComponent<AudioSource>();
    for (const AudioClipPtr& clip : GameSoundEffects())
        if (clip && clip->name() == "Checkpoint") sound.clip = clip;
    for (int i = 0; i < (int)t.gates.size(); ++i) {
        // The last gate is the finish. The loader refuses a track without gates, so each track
        // gets exactly one.
        Checkpoint& cp = BuildGate(scene, gates, t, i, i + 1 == (int)t.gates.size());
        cp.manager = &manager;
        // Pushed in path order, so a gate's place in this list equals its index.
        manager.checkpoints.push_back(&cp);
    }
    Track track;
    track.TrackObj = &root;
    track.defaultTime = t.defaultTime;
    track.manager = &manager;
    Vec2 d = glm::normalize(t.path[1] - t.path[0]);
    track.start = {t.path[0].x, 0.1f, t.path[0].y};
    track.startYawDeg = glm::degrees(std::atan2(d.x, d.y));
    track.road = t.path;
    track.gatePoints = t.gates;
    track.layoutHash = t.layoutHash;
    return track;
}

void BuildHud(RaceSceneBase& b, TimeRace& race) {
    GameObject& dash = *b.screens.Dashboard;
    race.clockText = &ui::MakeText(dash, "", ui::TopLeft({360, 90}, {60, 40}),
                                   {.size = 64, .bold = true, .align = TextAlign::MiddleLeft, .shadow = true}, "clockText");
    // The gates passed, large and on a plate of its own, read at a glance.
    Image& plate = ui::MakePanel(dash, ui::TopLeft({520, 84}, {50, 136}), Color(0.05f, 0.06f, 0.09f, 0.72f), "GatePlate");
    race.gateText = &ui::MakeText(plate, "", ui::Fill(24, 0, 16, 0),
                                  {.size = 52, .bold = true, .align = TextAlign::MiddleLeft, .shadow = true}, "gateText");
    race.DefaultTimeText = b.screens.infoText;
    race.verdictText = b.screens.resultLines[0];
    race.ScoreText = b.screens.resultLines[1];
    race.limitText = b.screens.resultLines[2];
    race.recordDeltaText = &ui::MakeText(*b.screens.resultExtra, "", ui::Top({820, 64}, 0),
                                         {.size = 44, .align = TextAlign::MiddleLeft, .shadow = true}, "recordDeltaText");
    GameObject& lines = *b.screens.menuExtra;
    race.ghostToggle = &ui::MakeToggle(lines, "ghost", ui::Top({680, 80}, 10), true, "ghostToggle");
    // The listener keeps a reference to race, so race has to outlive the toggle.
    race.ghostToggle->onValueChanged.AddListener([&race](bool on) { race.SetGhostShown(on); });
    race.ghostInfo = &ui::MakeText(lines, "", ui::Top({680, 64}, 84),
                                   {.size = 28, .align = TextAlign::MiddleLeft, .color = ui::theme().textDim, .shadow = true}, "ghostInfo");
}
}  // namespace

// The race component is made before its tracks, because each track's manager stores its address.
// The HUD, arrow, rescue and buttons follow once the tracks are there.
void BuildTimeRaceScene(Scene& scene) {
    const auto& descs = Tracks().timeRace;
    const char* name = ActivityOf(ActivityKind::TimeRace).zoneScene;  // the title's text key, the controller's name
    RaceSceneBase b = BuildRaceSceneBase(scene, name, TypeCanvas::Basic, {.handlingPreset = 0, .raceEffects = true});
    Daylight(scene, 35);
    GameObject& controller = scene.CreateObject(name);
    auto& race = controller.AddComponent<TimeRace>();
    race.screens = b.screens;
    race.sceneController = b.registry;
    // Filled in content order, so entry i becomes track number i + 1, which currentTrack turns
    // back into an index.
    for (std::size_t i = 0; i < descs.size(); ++i) race.tracks.push_back(BuildTrack(scene, descs[i], (int)i, race));
    BuildHud(b, race);
    BuildGateArrow(scene, race);
    BuildTrackRescue(scene, race, descs);
    b.camera->transform().localPosition = {5, 4.5f, -14};
    b.camera->transform().SetLocalEulerAngles({10, -12, 0});
    BindRaceButtons(race);
}

}  // namespace tt
