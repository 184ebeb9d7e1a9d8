// The edge of the time-race tracks, built whole as the game builds them: a
// city track is walled with no opening onto the open ground, and a car that
// leaves the road's surroundings anyway is put back on the road.
#include <cmath>

#include "platform/physics/physics.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "races/time_race.h"
#include "races/track_edge.h"
#include "races/track_meshes.h"
#include "shell/translator.h"
#include "tests/races/race_scene_fixture.h"

namespace tt::test {
namespace {

class TrackEdge : public RaceSceneFixture {
protected:
    TimeRace& OpenTrack(int number) {
        store().SetInt("TimeRace", number);
        return Open<TimeRace>("TimeRace", 0);
    }
};

// From the middle of the road, every few metres along it, a look to each side
// (and ahead of the finish, behind the start) meets something solid before the
// open ground: a tower or the wall between them. (The road's start and its
// stretches up to the caps count too.)
TEST_F(TrackEdge, EveryCityTrackIsClosedOnBothSidesAndAtBothEnds) {
    const auto& tracks = Tracks().timeRace;
    for (int k = 0; k < static_cast<int>(tracks.size()); ++k) {
        const TimeTrackDesc& t = tracks[k];
        if (!t.city) continue;
        SCOPED_TRACE(t.name);
        OpenTrack(k + 1);
        const float reach = t.roadWidthM * 0.5f + 7.0f;
        std::vector<Vec2> line = WallLine(t);
        int open = 0;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            Vec2 a = line[i], b = line[i + 1], d = glm::normalize(b - a);
            // Near a bend the walls of the two legs meet at their corner,
            // which a look square to one leg passes on the inside.
            const float corner = t.roadWidthM + 8;
            for (float s = corner; s < glm::length(b - a) - corner; s += 4) {
                Vec2 p = a + d * s;
                for (float side : {-1.0f, 1.0f}) {
                    Vec3 dir{d.y * side, 0, -d.x * side};
                    if (!Physics::Raycast({p.x, 0.6f, p.y}, dir, nullptr, reach) && ++open <= 3)
                        ADD_FAILURE() << "open to the side at (" << p.x << ", " << p.y << ")";
                }
            }
        }
        EXPECT_EQ(open, 0);
        if (IsLoop(t)) continue;
        Vec2 first = glm::normalize(t.path[1] - t.path[0]);
        Vec2 last = glm::normalize(t.path.back() - t.path[t.path.size() - 2]);
        EXPECT_TRUE(Physics::Raycast({t.path[0].x, 0.6f, t.path[0].y}, {-first.x, 0, -first.y}, nullptr, 40))
            << "closed behind the start";
        EXPECT_TRUE(Physics::Raycast({t.path.back().x, 0.6f, t.path.back().y}, {last.x, 0, last.y}, nullptr, 120))
            << "closed past the finish";
    }
}

TEST_F(TrackEdge, ACarThatLeftTheTrackIsPutBackOnTheRoadAndTold) {
    TimeRace& race = OpenTrack(1);
    StartRun(race);
    VehicleController* car = race.PlayerCar();
    ASSERT_NE(car, nullptr);
    const TimeTrackDesc& t = Tracks().timeRace[0];
    struct Case {
        const char* what;
        Vec3 at;
    } cases[] = {
        // Both beside the first leg, before its gate, so no gate is missed.
        {"far out on the open ground", {-900, 0.6f, 60}},
        {"fallen through the ground", {2, -8, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->transform().SetPosition(c.at);
        car->transform().SetRotation(Euler(0, 30, 170));  // on its roof
        Frames(60);
        Vec3 p = car->transform().position();
        EXPECT_LT(track::DistanceToPath(t.path, {p.x, p.z}), t.roadWidthM * 0.5f) << p.x << ", " << p.z;
        EXPECT_NEAR(p.y, 0.4f, 0.6f);
        EXPECT_GT(car->transform().up().y, 0.98f) << "upright";
        ASSERT_NE(race.screens.notice, nullptr);
        EXPECT_EQ(race.screens.notice->text, Translator::Text("carRescued"));
    }
}

}  // namespace
}  // namespace tt::test
