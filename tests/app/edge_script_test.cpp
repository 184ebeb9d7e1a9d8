// The edge of the city played by scripts on the real program: full throttle
// at the old edge east of the Dock Street T-junction, and off the quay into
// the harbour. Either way the car ends inside the city, on its wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

// The plan's bounds (content/city/plan.json): x −300…300, z −260…240.
bool InsidePlan(const Vec3& p) { return p.x > -300 && p.x < 300 && p.z > -260 && p.z < 240; }

// Plays `script` in the city from the car standing at `from`, facing `yawDeg`,
// without traffic; false (with the output) when the program failed.
bool Drive(const SaveDir& dir, Vec3 from, float yawDeg, const std::string& script) {
    {
        auto s = dir.Open();
        s->SetInt("traffic", 0);
        s->SetFloat("car0Fuel", 40);
        s->SetVector3("car0Pos", from);
        s->SetRotation("car0Rot", glm::angleAxis(glm::radians(yawDeg), Vec3(0, 1, 0)));
    }
    std::string out;
    int status = RunProgram("--headless --seed 1 --scene Game --frames 3000 --save-dir " + dir.path.string() +
                                " --input " + std::string(TT_SCRIPTS) + "/" + script,
                            out);
    EXPECT_EQ(status, 0) << out;
    return status == 0;
}

TEST(EdgeScript, ACarDrivenAtTheEdgeEndsInsideTheCityUpright) {
    struct Case {
        const char* name;
        const char* script;
        Vec3 from;
        float yawDeg;
        // Where it must end: x and z ranges.
        Vec2 xRange, zRange;
    } cases[] = {
        // Market Street into the yards east of Dock Street: the edge wall stops it.
        {"east-yard", "edge_east_yard.txt", {200, 0.6f, -61.75f}, 90, {246, 300}, {-70, -50}},
        // Harbour Road, south over the quay into the water: back on the nearest road.
        {"harbour", "edge_harbour.txt", {60, 0.6f, -178.25f}, 180, {40, 80}, {-183.5f, -176.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDir dir(std::string("edge-") + c.name);
        ASSERT_TRUE(Drive(dir, c.from, c.yawDeg, c.script));
        auto s = dir.Read();
        ASSERT_TRUE(s);
        Vec3 p = s->GetVector3("car0Pos", Vec3(NAN));
        Quat q = s->GetRotation("car0Rot", Quat(1, 0, 0, 0));
        EXPECT_TRUE(InsidePlan(p)) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_GT(p.y, -0.5f) << "on the ground, not below it";
        EXPECT_LT(p.y, 1.0f);
        EXPECT_TRUE(p.x >= c.xRange.x && p.x <= c.xRange.y && p.z >= c.zRange.x && p.z <= c.zRange.y)
            << p.x << ", " << p.z;
        EXPECT_GT((q * Vec3(0, 1, 0)).y, 0.95f) << "upright";
    }
}

// A one-second press of a steering key at town speed on a two-lane street,
// towards the other lane, then a moment's steer back and the brakes: the car
// stops with its whole body still on the street (Harbour Road: z −183.5…−176.5).
TEST(EdgeScript, AOneSecondKeySteerAtTownSpeedKeepsTheCarOnTheStreet) {
    SaveDir dir("key-steer");
    ASSERT_TRUE(Drive(dir, {-200, 0.6f, -181.75f}, 90, "key_steer_60.txt"));
    auto s = dir.Read();
    ASSERT_TRUE(s);
    Vec3 p = s->GetVector3("car0Pos", Vec3(NAN));
    const float halfWidthM = 0.9f;
    EXPECT_GT(p.x, -160) << "it drove on";
    EXPECT_GT(p.z, -183.5f + halfWidthM) << p.z;
    EXPECT_LT(p.z, -176.5f - halfWidthM) << p.z << ": over the far edge";
    EXPECT_NEAR(p.y, 0, 0.3f) << "on the asphalt, not up on the pavement";
    EXPECT_GT((s->GetRotation("car0Rot", Quat(1, 0, 0, 0)) * Vec3(0, 1, 0)).y, 0.95f);
}

}  // namespace
}  // namespace tt::test
