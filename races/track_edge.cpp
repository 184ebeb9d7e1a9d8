/*
 * Shapes a time-race path into boundary walls and sets up the rescue of cars that stray from it.
 * WallLine closes or lengthens the centre line, Parallel moves it to both sides, and AddWall turns
 * each side into boxes that are drawn as one mesh and collide one by one. The rescue measures
 * distance from the same WallLine, so the stretches up to the caps count as road surroundings. Its
 * callbacks look up the race's current track at each call.
 */
#include "races/track_edge.h"

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "races/time_race.h"
#include "races/track_meshes.h"
#include "shell/translator.h"

namespace tt {

namespace {

// A wall of boxes along a polyline, each overlapping the next by its thickness
// so the corners close.
void AddWall(MeshBuilder& mesh, GameObject& colliders, Scene& scene, const std::vector<Vec2>& line,
             const TrackEdgeDesc& d) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Vec2 a = line[i], b = line[i + 1];
        float length = glm::length(b - a);
        // Coinciding points have no direction, and dividing by their length would spoil the yaw.
        if (length < 1e-3f) continue;
        Vec2 mid = (a + b) * 0.5f, dir = (b - a) / length;
        // The box's long side is Z, so yaw is measured from +Z: a segment along +X gives 90
        // degrees.
        float yaw = std::atan2(dir.x, dir.y);
        Vec3 size{d.wallThickM, d.wallHighM, length + d.wallThickM};
        Vec3 at{mid.x, d.wallHighM * 0.5f, mid.y};
        mesh.AddBox(size, glm::rotate(glm::translate(Mat4(1), at), yaw, Vec3(0, 1, 0)));
        GameObject& o = scene.CreateObject("Wall", &colliders);
        o.transform().localPosition = at;
        // The mesh took the yaw in radians; the transform wants degrees.
        o.transform().SetLocalEulerAngles({0, yaw * kRad2Deg, 0});
        o.AddComponent<BoxCollider>().size = size;
    }
}

// The line moved sideways by `by` (to the right of travel, negative: left),
// mitred at the corners so it keeps that distance from every segment: the
// plain offset of the scenery cuts in on the inside of a bend.
std::vector<Vec2> Parallel(const std::vector<Vec2>& line, float by) {
    std::vector<Vec2> out;
    auto right = [](Vec2 a, Vec2 b) {
        Vec2 d = glm::normalize(b - a);
        return Vec2(d.y, -d.x);
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Needs two or more points, with neighbours apart. An end point uses its only segment for
        // both normals.
        Vec2 n1 = right(line[i == 0 ? 0 : i - 1], line[i == 0 ? 1 : i]);
        Vec2 n2 = right(line[i + 1 < line.size() ? i : i - 1], line[i + 1 < line.size() ? i + 1 : i]);
        Vec2 m = glm::normalize(n1 + n2);
        // Dividing by the cosine of half the bend keeps the distance: 12 m at a right angle moves
        // the corner 12 / 0.707 = 17 m. The floor of 0.3 limits a sharp bend's spike to 3.3 times
        // `by`.
        out.push_back(line[i] + m * (by / std::max(0.3f, glm::dot(m, n1))));
    }
    return out;
}

float ReachOf(const TimeTrackDesc& t, const TrackEdgeDesc& d) {
    // Measured from the centre line, hence the half width: a 12 m city road gives 6 + 40 = 46 m.
    return t.roadWidthM * 0.5f + (t.city ? d.cityReachM : d.countryReachM);
}

}  // namespace

bool IsLoop(const TimeTrackDesc& t, const TrackEdgeDesc& d) {
    return t.path.size() > 2 && glm::length(t.path.back() - t.path.front()) < d.loopGapM;
}

std::vector<Vec2> WallLine(const TimeTrackDesc& t, const TrackEdgeDesc& d) {
    std::vector<Vec2> line = t.path;
    if (line.size() < 2) return line;
    if (IsLoop(t, d)) {
        line.push_back(line.front());
        return line;
    }
    // Both directions are taken before the insert, which shifts the indices. A road from z = 0 to
    // z = 100 becomes -20 to 190 with the default caps.
    Vec2 first = glm::normalize(line[1] - line[0]), last = glm::normalize(line.back() - line[line.size() - 2]);
    line.insert(line.begin(), line.front() - first * d.startCapM);
    line.push_back(line.back() + last * d.finishCapM);
    return line;
}

void BuildTrackWalls(Scene& scene, GameObject& root, const TimeTrackDesc& t, const TrackEdgeDesc& d) {
    if (!t.city || t.path.size() < 2) return;
    std::vector<Vec2> line = WallLine(t, d);
    float by = t.roadWidthM * 0.5f + d.wallBeyondRoadM;
    MeshBuilder mesh;
    GameObject& colliders = scene.CreateObject("Walls", &root);
    std::vector<Vec2> left = Parallel(line, -by), right = Parallel(line, by);
    AddWall(mesh, colliders, scene, left, d);
    AddWall(mesh, colliders, scene, right, d);
    if (!IsLoop(t, d)) {
        // An open road's two sides are joined at each end; a loop has no ends to cap.
        AddWall(mesh, colliders, scene, {left.front(), right.front()}, d);
        AddWall(mesh, colliders, scene, {left.back(), right.back()}, d);
    }
    // In the kerbs' stone, so the walls draw with them.
    track::Static(scene, "Walls", mesh.Build("TimeRace Walls " + t.name),
                  track::Mat("TimeRace Kerb", Color(0.85f, 0.85f, 0.82f, 1), 0.15f), {0, 0, 0}, 0, false, &root);
}

CarRescue& BuildTrackRescue(Scene& scene, TimeRace& race, const std::vector<TimeTrackDesc>& tracks,
                            const TrackEdgeDesc& d) {
    auto& rescue = scene.CreateObject("CarRescue").AddComponent<CarRescue>();
    rescue.registry = race.sceneController;
    rescue.belowGroundM = d.belowGroundM;
    // `race` and `tracks` are held by reference and must outlive the rescue, while `d` is copied
    // below because it may be a default temporary.
    auto desc = [&race, &tracks]() -> const TimeTrackDesc* {
        // Track numbers count from 1; 0 or a number past the list gives null, and then no car
        // counts as outside.
        int k = race.currentTrackN - 1;
        return k >= 0 && k < static_cast<int>(tracks.size()) ? &tracks[k] : nullptr;
    };
    rescue.outside = [desc, d](const Vec3& p) {
        const TimeTrackDesc* t = desc();
        return t && track::DistanceToPath(WallLine(*t, d), {p.x, p.z}) > ReachOf(*t, d);
    };
    rescue.nearestRoad = [desc](const Vec3& p) -> std::optional<RoadPose> {
        const TimeTrackDesc* t = desc();
        if (!t) return std::nullopt;
        std::vector<Vec3> road;
        // Takes the bare path, not WallLine, so the stretches beyond start and finish are not
        // offered as road.
        for (Vec2 q : t->path) road.push_back({q.x, 0, q.y});
        return NearestOnPath(road, p);
    };
    rescue.onRescued = [&race](VehicleController&) {
        race.ShowNotice(Translator::Text("carRescued"), race.BadColor, 4);
    };
    return rescue;
}

}  // namespace tt
